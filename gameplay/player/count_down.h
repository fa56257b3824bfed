#pragma once

#include <algorithm>

// One frame off a timer that stops at 0.
inline int CountDown(int frames)
{
    return std::max(frames - 1, 0);
}
