#include "platform/message_box.h"

#include <SDL.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <langinfo.h>
#include <locale.h>

namespace platform {

namespace {

// Whether the locale of that name exists and has the character set UTF-8; asked through a
// locale object of its own, so the process's locale stays as it is.
bool IsUtf8Locale(const char* name)
{
    locale_t locale = newlocale(LC_CTYPE_MASK, name, static_cast<locale_t>(0));
    if (locale == static_cast<locale_t>(0))
        return false;
    const char* codeset = nl_langinfo_l(CODESET, locale);
    const bool utf8 = codeset != nullptr && std::strcmp(codeset, "UTF-8") == 0;
    freelocale(locale);
    return utf8;
}

// The first UTF-8 locale the system has, or null.
const char* AnyUtf8Locale()
{
    static const char* const kCandidates[] = {"C.UTF-8", "C.utf8", "en_US.UTF-8", "ja_JP.UTF-8"};
    for (const char* name : kCandidates)
        if (IsUtf8Locale(name))
            return name;
    return nullptr;
}

}  // namespace

bool ShowErrorBox(const std::string& caption, const std::string& text)
{
    const Utf8LocaleEnvironment utf8;
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption.c_str(), text.c_str(), nullptr) == 0;
}

bool Utf8LocaleEnvironment::EnvironmentIsUtf8()
{
    // The empty name is the locale the environment gives, as setlocale(LC_ALL, "") reads it.
    return IsUtf8Locale("");
}

Utf8LocaleEnvironment::Utf8LocaleEnvironment()
{
    if (EnvironmentIsUtf8())
        return;
    const char* utf8 = AnyUtf8Locale();
    if (utf8 == nullptr)
        return;
    if (const char* all = std::getenv("LC_ALL"))
        previous_ = all;
    changed_ = setenv("LC_ALL", utf8, 1) == 0;
}

Utf8LocaleEnvironment::~Utf8LocaleEnvironment()
{
    if (!changed_)
        return;
    if (previous_)
        setenv("LC_ALL", previous_->c_str(), 1);
    else
        unsetenv("LC_ALL");
}

}  // namespace platform
