#pragma once

#include <string>

#include "engine/core/short_key.h"

// How a keyed value moves from its key to the next one: Fix holds the key's value, Lerp
// interpolates toward the next key.
enum TIME_KEY_INTP : int {
    TIME_KEY_INTP_FIX = 0,
    TIME_KEY_INTP_LERP = 1,
};

// The "Intp" attribute of a key: its first seven characters compared exactly, case
// included, with "Fix" and "Lerp". Every other text, the empty one included, is Lerp.
inline TIME_KEY_INTP ParseIntp(const std::string& text)
{
    return ParseShortKey(text) == ShortKey("Fix") ? TIME_KEY_INTP_FIX : TIME_KEY_INTP_LERP;
}
