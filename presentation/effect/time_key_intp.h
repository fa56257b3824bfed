#pragma once

#include <string>

// How a time key's value is played: Fix applies it once when its frame is reached and then
// holds it; Lerp interpolates from it toward the next key of its channel.
enum TIME_KEY_INTP : int {
    TIME_KEY_INTP_FIX = 0,
    TIME_KEY_INTP_LERP = 1,
};

// The "Intp" attribute of a key: its first 7 characters compared exactly, case included.
// Only "Fix" is Fix; "Lerp", every other text and the empty text are Lerp.
TIME_KEY_INTP ParseIntp(const std::string& text);
