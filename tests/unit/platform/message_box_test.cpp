#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/message_box.h"

namespace {

// The three variables that name the locale, set or unset for one case and put back after.
class LocaleVariables {
public:
    LocaleVariables()
    {
        for (int i = 0; i < 3; ++i)
            if (const char* value = std::getenv(kNames[i]))
                saved_[i] = value;
    }
    ~LocaleVariables()
    {
        for (int i = 0; i < 3; ++i)
            Set(kNames[i], saved_[i] ? saved_[i]->c_str() : nullptr);
    }

    static void Set(const char* name, const char* value)
    {
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    static std::optional<std::string> Get(const char* name)
    {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    }

    static constexpr const char* kNames[3] = {"LC_ALL", "LC_CTYPE", "LANG"};

private:
    std::optional<std::string> saved_[3];
};

// The box draws in the locale the environment names; it must be a UTF-8 one for the
// Japanese text, and the environment is whole again once the box is gone.
TEST(ErrorBox, IsShownUnderAUtf8LocaleWhateverTheEnvironmentNames)
{
    struct Case {
        const char* lc_all;
        const char* lc_ctype;
        const char* lang;
        bool changed;
    };
    const Case cases[] = {
        {nullptr, nullptr, nullptr, true},          // nothing named: the C locale
        {"C", nullptr, "C.UTF-8", true},            // LC_ALL wins over LANG
        {"POSIX", nullptr, nullptr, true},
        {"no_SUCH.locale", nullptr, nullptr, true}, // a locale the system lacks is C
        {nullptr, "C", "C.UTF-8", true},            // the character type is what counts
        {nullptr, nullptr, "C.UTF-8", false},
        {"C.UTF-8", nullptr, "C", false},
        {nullptr, "C.UTF-8", "C", false},
    };
    for (const Case& c : cases) {
        LocaleVariables restore;
        LocaleVariables::Set("LC_ALL", c.lc_all);
        LocaleVariables::Set("LC_CTYPE", c.lc_ctype);
        LocaleVariables::Set("LANG", c.lang);
        const std::string what = std::string("LC_ALL ") + (c.lc_all ? c.lc_all : "unset") + ", LC_CTYPE " +
                                 (c.lc_ctype ? c.lc_ctype : "unset") + ", LANG " + (c.lang ? c.lang : "unset");
        EXPECT_EQ(platform::Utf8LocaleEnvironment::EnvironmentIsUtf8(), !c.changed) << what;
        const std::optional<std::string> before = LocaleVariables::Get("LC_ALL");
        {
            const platform::Utf8LocaleEnvironment utf8;
            EXPECT_EQ(utf8.Changed(), c.changed) << what;
            EXPECT_TRUE(platform::Utf8LocaleEnvironment::EnvironmentIsUtf8()) << what << ": while the box shows";
        }
        EXPECT_EQ(LocaleVariables::Get("LC_ALL"), before) << what << ": put back";
        EXPECT_EQ(LocaleVariables::Get("LANG"), c.lang ? std::optional<std::string>(c.lang) : std::nullopt) << what;
    }
}

}  // namespace
