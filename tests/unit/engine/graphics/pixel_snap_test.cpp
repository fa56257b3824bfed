/*
 * Checks that Tov::SnapToPixel gives exactly floor(v + 0.5) + 0.1, as computed by Reference with
 * std::floor. It first tries chosen values: zeros, halves, the limit of exact float integers, huge
 * values and infinities. It then samples float bit patterns across the whole 32-bit range; NaN is
 * checked only for staying NaN.
 */
#include "engine/graphics/sprite.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace {

float Reference(float v)
{
    const float sum = v + 0.5f;
    return std::floor(sum) + 0.1f;
}

float FromBits(std::uint32_t bits)
{
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// The snap takes its own floor; across the whole float range it must give floor's result.
TEST(PixelSnap, EqualsFloorOfValuePlusAHalfPlusATenthEverywhere)
{
    constexpr float inf = std::numeric_limits<float>::infinity();
    for (float v : {0.0f, -0.0f, 0.5f, -0.5f, -0.50001f, 1e-30f, -1e-30f, 4194303.5f, -4194303.5f, 8388607.0f,
                    -8388607.0f, 8388608.0f, -8388609.0f, 3e9f, -3e9f, inf, -inf}) {
        EXPECT_EQ(Tov::SnapToPixel(v), Reference(v)) << v;
    }
    EXPECT_TRUE(std::isnan(Tov::SnapToPixel(std::numeric_limits<float>::quiet_NaN())));
    int differing = 0;
    // A 64-bit counter lets the loop step past 0xFFFFFFFF without wrapping. A stride of 4099
    // visits about 1,047,800 of the 2^32 patterns. Every mismatch is counted, but only the first
    // five are reported.
    for (std::uint64_t bits = 0; bits <= 0xFFFFFFFFu; bits += 4099) {
        const float v = FromBits(static_cast<std::uint32_t>(bits));
        if (std::isnan(v))
            continue;
        if (Tov::SnapToPixel(v) != Reference(v) && ++differing <= 5)
            ADD_FAILURE() << "differs at " << v;
    }
    EXPECT_EQ(differing, 0);
}

}  // namespace
