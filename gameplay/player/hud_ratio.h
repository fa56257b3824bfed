#pragma once

#include <algorithm>

// A share shown on the HUD: value / divisor kept within 0 to 1; 0 for a divisor of 0 or
// less and for a value that is not a number, so neither a bad file nor a gauge beyond its
// range draws an infinite, mirrored or broken bar.
inline float HudRatio(float value, float divisor)
{
    if (!(divisor > 0) || !(value > 0))
        return 0;
    return std::min(value / divisor, 1.0f);
}
