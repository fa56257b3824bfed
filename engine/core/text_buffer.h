#pragma once

#include <cstddef>

// Texts in fixed 256-byte buffers: formatted texts, base names and placeholder expansions stay
// within 255 bytes and a terminator. A text that would grow past that is cut at the last whole
// UTF-8 character before byte 255.
inline constexpr std::size_t kTextBufferSize = 256;
using TextBuffer = char[kTextBufferSize];

// The file name of path without directories ('\' or '/') and without its last extension:
// "Data/Sound/Se.Shot.wav" gives "Se.Shot", ".ext" gives "". Fills all 256 bytes.
char* BaseName(TextBuffer& destination, const char* path);

// printf-style; returns the length stored.
std::size_t FormatText(TextBuffer& buffer, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Inserts at position (appends when position is at or past the end); a negative position
// does nothing.
void InsertText(TextBuffer& text, int position, const char* inserted);
// Removes count bytes at position, fewer when the text ends sooner.
void EraseText(TextBuffer& text, int position, int count);
// Replaces every occurrence of find by replacement, left to right. The search goes on after
// each replacement made, never inside it, so a replacement containing find does not loop.
void ReplaceInBuffer(TextBuffer& text, const char* find, const char* replacement);
