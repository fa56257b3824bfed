/*
 * Builds the sine and arc tables and holds the angle arithmetic that is not inline.
 */
#include "engine/core/angle.h"

#include <cmath>
#include <cstdint>

namespace {

// Fills the tables at start-up, before main, so the first frame does not pay for them.
const TrigTable& built_at_start_up = TrigTable::Get();

// Beyond this size, the 2π-stepping loop below would take more than 4096 steps, so fmod shortens
// it first.
constexpr float kFmodLimit = kTwoPi * 4096.0f;

}  // namespace

TrigTable::TrigTable()
{
    // The sine step of 2π/65536 matches IndexOf's scale. The arc ratio divides by 65535, so the
    // last entry has a ratio of exactly 1.
    const float step = kTwoPi / 65536.0f;
    for (int i = 0; i < kSize; ++i) {
        float angle = static_cast<float>(i) * step;
        sine_[i] = static_cast<float>(std::sin(static_cast<double>(angle)));
        float ratio = static_cast<float>(i) / 65535.0f;
        arc_[i] = static_cast<float>(std::atan2(1.0, static_cast<double>(ratio)));
    }
}

float NormalizeOutsideAngle(float a)
{
    if (!std::isfinite(a))
        return 0;
    if (std::fabs(a) > kFmodLimit)
        a = std::fmod(a, kTwoPi);
    // Each step moves toward the range; after fmod, one step is enough.
    const float step = a < 0 ? kTwoPi : -kTwoPi;
    while (a < 0 || a > kTwoPi)
        a = a + step;
    return a;
}

float AngleDiff(float from, float to)
{
    float d = to - from;
    // For example, from 0.1 to 6.2 gives d = 6.1, which is over π, so d becomes 6.1 - 2π ≈ -0.18.
    if (std::fabs(d) > kPi)
        d = d < 0 ? d + kTwoPi : d - kTwoPi;
    return d;
}

float LerpAngle(float from, float to, float t)
{
    float turned = AngleDiff(from, to) * t;
    return NormalizeAngle(from + turned);
}

float TurnAngleToward(float from, float to, float step)
{
    float d = AngleDiff(from, to);
    // Turning from 0.1 toward 6.2 by 0.5: d = -0.18, so the step becomes -0.5. Since 0.5 > 0.18,
    // the result is 6.2 itself.
    if (d < 0) {
        step = -step;
        d = -d;
    }
    if (std::fabs(step) > d)
        return to;
    return NormalizeAngle(NormalizeAngle(from) + step);
}
