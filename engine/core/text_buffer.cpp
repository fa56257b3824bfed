/*
 * Edits texts held in fixed TextBuffer arrays: base names of paths, printf formatting, insertion,
 * erasure and search-and-replace. Insertion goes through a std::string that StoreCut writes back
 * cut to 255 bytes at a UTF-8 boundary. Erasure shifts bytes in place, and ReplaceInBuffer pairs
 * one erase with one insert for each match.
 */
#include "engine/core/text_buffer.h"

#include "engine/core/text_format.h"

#include <algorithm>
#include <cstdarg>
#include <cstring>
#include <string>

namespace {

constexpr std::size_t kMaxLength = kTextBufferSize - 1;

std::size_t LengthOf(const TextBuffer& text)
{
    // strnlen stops at 255, so a buffer with no terminator still gives a length in range.
    return strnlen(text, kMaxLength);
}

// Keeps what follows the last separator, moved to the front.
void KeepAfterLast(TextBuffer& text, char separator)
{
    const char* found = std::strrchr(text, separator);
    if (found == nullptr)
        return;
    std::size_t start = static_cast<std::size_t>(found - text) + 1;
    std::size_t length = std::strlen(text) - start;
    std::memmove(text, text + start, length);
    // The freed tail is zeroed, so the buffer stays zero padded after the text.
    std::memset(text + length, 0, kTextBufferSize - length);
}

void StoreCut(TextBuffer& text, const std::string& value)
{
    // The text is first capped at 255 bytes, then cut back to a whole UTF-8 character.
    std::size_t length = Utf8CutLength(value.data(), std::min(value.size(), kMaxLength));
    std::memcpy(text, value.data(), length);
    text[length] = '\0';
}

}  // namespace

char* BaseName(TextBuffer& destination, const char* path)
{
    std::memset(destination, 0, kTextBufferSize);
    CopyTextCut(destination, kTextBufferSize, path != nullptr ? path : "");
    KeepAfterLast(destination, '\\');
    // Cutting at the last '\' and then at the last '/' leaves the final component, whatever mix of
    // separators the path uses.
    KeepAfterLast(destination, '/');
    if (char* dot = std::strrchr(destination, '.'))
        *dot = '\0';
    return destination;
}

std::size_t FormatText(TextBuffer& buffer, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    std::size_t length = FormatTextCutV(buffer, kTextBufferSize, format, arguments);
    va_end(arguments);
    return length;
}

void InsertText(TextBuffer& text, int position, const char* inserted)
{
    if (position < 0 || inserted == nullptr)
        return;
    std::string whole(text, LengthOf(text));
    std::size_t at = std::min(static_cast<std::size_t>(position), whole.size());
    whole.insert(at, inserted);
    StoreCut(text, whole);
}

void EraseText(TextBuffer& text, int position, int count)
{
    std::size_t length = LengthOf(text);
    if (position < 0 || count <= 0 || static_cast<std::size_t>(position) >= length)
        return;
    std::size_t at = static_cast<std::size_t>(position);
    std::size_t erased = std::min(static_cast<std::size_t>(count), length - at);
    // Shifts the tail left over the erased bytes: erasing 1 byte at 1 in "abcd" gives "acd".
    std::memmove(text + at, text + at + erased, length - at - erased);
    text[length - erased] = '\0';
}

void ReplaceInBuffer(TextBuffer& text, const char* find, const char* replacement)
{
    if (find == nullptr || replacement == nullptr || find[0] == '\0')
        return;
    const std::size_t find_length = std::strlen(find);
    const std::size_t replacement_length = std::strlen(replacement);
    std::size_t position = 0;
    while (true) {
        // Terminating at byte 255 keeps strstr inside the buffer.
        text[kMaxLength] = '\0';
        const char* found = std::strstr(text + position, find);
        if (found == nullptr)
            return;
        position = static_cast<std::size_t>(found - text);
        EraseText(text, static_cast<int>(position), static_cast<int>(find_length));
        InsertText(text, static_cast<int>(position), replacement);
        // The search resumes after the inserted text: replacing "%s" by "xy" in "a%sb" gives
        // "axyb" and resumes at 3, the 'b'.
        position += replacement_length;
        // This also stops when a cut insert left the text shorter than position.
        if (position >= LengthOf(text))
            return;
    }
}
