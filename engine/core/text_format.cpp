/*
 * Formats and copies text into fixed buffers, and trims a cut so that it never ends inside a UTF-8
 * character.
 */
#include "engine/core/text_format.h"

#include <cstdio>
#include <cstring>

std::size_t Utf8CutLength(const char* text, std::size_t length)
{
    auto byte = [text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    // Step back over continuation bytes to the lead byte of the last character.
    std::size_t start = length;
    // At most three continuation bytes are stepped over, the longest tail a character can have. A
    // text made only of them is returned uncut.
    while (start > 0 && (byte(start - 1) & 0xC0) == 0x80 && length - start < 3)
        --start;
    if (start == 0)
        return length;
    unsigned char lead = byte(start - 1);
    std::size_t needed = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    std::size_t have = length - (start - 1);
    // Example: "é" is C3 A9. With length 1 the lead C3 needs 2 bytes but has 1, so the result is
    // 0.
    return have >= needed ? length : start - 1;
}

std::size_t FormatTextCutV(char* buffer, std::size_t capacity, const char* format, va_list arguments)
{
    if (capacity == 0)
        return 0;
    int wanted = std::vsnprintf(buffer, capacity, format, arguments);
    if (wanted < 0) {
        buffer[0] = '\0';
        return 0;
    }
    std::size_t length = static_cast<std::size_t>(wanted);
    if (length < capacity)
        return length;
    // vsnprintf returned the full length it wanted but stored only capacity-1 bytes, so that
    // stored prefix is cut back to a character boundary.
    length = Utf8CutLength(buffer, capacity - 1);
    buffer[length] = '\0';
    return length;
}

std::size_t FormatTextCut(char* buffer, std::size_t capacity, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    std::size_t length = FormatTextCutV(buffer, capacity, format, arguments);
    va_end(arguments);
    return length;
}

std::size_t CopyTextCut(char* buffer, std::size_t capacity, const char* text)
{
    // Passing text through "%s" keeps any percent signs in it from being read as directives.
    return FormatTextCut(buffer, capacity, "%s", text);
}
