#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// One UTF-8 character read from a text. A malformed or truncated sequence, an overlong
// form, a surrogate or a code point above U+10FFFF reads as length 0: the text ends there.
struct Utf8Char {
    char32_t code = 0;
    std::size_t length = 0;
};

Utf8Char ReadUtf8Char(std::string_view text, std::size_t at);

// Appends the UTF-8 form of a code point (U+0000 to U+10FFFF, surrogates excluded).
void AppendUtf8(std::string& text, char32_t code);
