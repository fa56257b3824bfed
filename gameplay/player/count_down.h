#pragma once

#include <limits>

// Frame counts come from the fighter's file, so any int may reach these: they saturate
// instead of overflowing.

// One frame off a timer that stops at 0; a negative timer is already run out.
inline int CountDown(int frames)
{
    return frames > 0 ? frames - 1 : 0;
}

// a + b, held at the ends of int.
inline int AddSaturated(int a, int b)
{
    int sum = 0;
    if (__builtin_add_overflow(a, b, &sum))
        return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
    return sum;
}
