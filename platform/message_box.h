#pragma once

#include <optional>
#include <string>

namespace platform {

// A modal error box with an OK button. Returns false when no box could be shown (no
// display); the caller has logged the message already. The text is UTF-8 and is shown as
// such whatever locale the environment names (see Utf8LocaleEnvironment).
bool ShowErrorBox(const std::string& caption, const std::string& text);

// SDL's X11 box takes its locale from the environment (setlocale(LC_ALL, "") in the child
// process it draws in) and draws with Xutf8DrawString, which converts the UTF-8 text into
// that locale's character set: under "C", "POSIX" or any locale that is not UTF-8 the
// Japanese of the out-of-memory message comes out garbled. While one of these lives, the
// environment names a UTF-8 locale: when the locale it named was not UTF-8, LC_ALL is set to
// one the system has (C.UTF-8 first); at its end LC_ALL is put back as it was. The game's
// own locale is never changed.
class Utf8LocaleEnvironment {
public:
    Utf8LocaleEnvironment();
    ~Utf8LocaleEnvironment();

    Utf8LocaleEnvironment(const Utf8LocaleEnvironment&) = delete;
    Utf8LocaleEnvironment& operator=(const Utf8LocaleEnvironment&) = delete;

    // Whether LC_ALL was changed.
    bool Changed() const { return changed_; }

    // Whether the locale the environment names (LC_ALL, LC_CTYPE, LANG, or else "C") has the
    // character set UTF-8.
    static bool EnvironmentIsUtf8();

private:
    bool changed_ = false;
    std::optional<std::string> previous_;  // LC_ALL before, when it was set
};

}  // namespace platform
