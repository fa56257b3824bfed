#pragma once

#include <algorithm>
#include <cstdint>

#include "engine/core/vec2.h"
#include "platform/image_file.h"
#include "tests/gl/screen_capture.h"

// How bright a pixel reads: its strongest channel, 0 to 255.
inline int Brightest(std::uint32_t rgb)
{
    return static_cast<int>(std::max({rgb & 0xFFu, (rgb >> 8) & 0xFFu, (rgb >> 16) & 0xFFu}));
}

// The brightest pixel within `reach` of the point, on the screen.
inline int BrightestNear(const platform::ImageArgb& screen, Vec2 at, int reach)
{
    int most = 0;
    const int cx = static_cast<int>(at.x), cy = static_cast<int>(at.y);
    for (int y = std::max(0, cy - reach); y <= std::min(screen.height - 1, cy + reach); ++y)
        for (int x = std::max(0, cx - reach); x <= std::min(screen.width - 1, cx + reach); ++x)
            most = std::max(most, Brightest(PixelRgb(screen, x, y)));
    return most;
}
