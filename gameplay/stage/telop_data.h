#pragma once

#include "engine/core/short_key.h"

// A caption a stage can show: which sprite-frame file of the stage it draws, the animations
// that open and close it, and when it closes by itself.
struct TelopData {
    ShortKey sprite;
    ShortKey anime;
    ShortKey close_anime;
    bool skip = false;    // a menu key closes it once SkipTime frames have passed
    int skip_time = 0;
    bool anime_end_close = true;  // it closes when its opening animation ends
    int time = 0;         // frames until it closes; 0 = no limit
};
