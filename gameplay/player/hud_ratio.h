#pragma once

#include <algorithm>

// A share shown on the HUD: value / divisor kept within 0 to 1, and 0 for a divisor of 0 or
// less, so neither a bad file nor a gauge beyond its range draws an infinite or mirrored bar.
inline float HudRatio(float value, float divisor)
{
    if (!(divisor > 0))
        return 0;
    return std::clamp(value / divisor, 0.0f, 1.0f);
}
