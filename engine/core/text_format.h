#pragma once

#include <cstdarg>
#include <cstddef>

// Bounded formatting into fixed buffers. A text that does not fit is cut at the last whole
// UTF-8 character; the result is always terminated. Each returns the length stored.
std::size_t FormatTextCutV(char* buffer, std::size_t capacity, const char* format, va_list arguments)
    __attribute__((format(printf, 3, 0)));
std::size_t FormatTextCut(char* buffer, std::size_t capacity, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
std::size_t CopyTextCut(char* buffer, std::size_t capacity, const char* text);

// The longest prefix of text[0, length) that ends on a UTF-8 character boundary.
std::size_t Utf8CutLength(const char* text, std::size_t length);
