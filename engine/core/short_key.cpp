/*
 * Turns a key back into text, and finds a key in an array by a linear search.
 */
#include "engine/core/short_key.h"

std::string ShortKey::Text() const
{
    std::string text;
    for (int i = 0; i < 8; ++i) {
        std::uint32_t word = i < 4 ? first_ : second_;
        // Byte i sits at bits 8*(i%4) of its word: for "Hero", i=4 reads the low byte of second_,
        // which is 0, and stops.
        char byte = static_cast<char>((word >> (8 * (i % 4))) & 0xFF);
        if (byte == '\0')
            break;
        text += byte;
    }
    return text;
}

ShortKey ParseShortKey(const std::string& text)
{
    return ShortKey(text.c_str());
}

int FindKeyIndex(const ShortKey& key, const ShortKey* keys, int count, int fallback)
{
    for (int i = 0; i < count; ++i)
        if (keys[i] == key)
            return i;
    return fallback;
}
