/*
 * Float helpers: a Newton square root with a fixed step count, Catmull-Rom and linear
 * interpolation, capped steps, saturating conversion and colour blending.
 */
#include "engine/core/float_math.h"

#include <cmath>
#include <limits>

float NewtonSqrtStart(float x)
{
    // The square root in double, then a correction where the root was rounded, instead of
    // counting up from 2, which would take √x steps.
    if (!(x > 1) || !std::isfinite(x))
        return 1;
    constexpr double kExactLimit = 67108864.0;  // 2^26: squares below it are exact in double
    const double target = x;
    double start = std::ceil(std::sqrt(target));
    if (start < 2)
        start = 2;
    // Above 2^26 the squares used below would not be exact, so the rounded-up root is taken as is.
    if (start > kExactLimit)
        return static_cast<float>(start);
    // The two loops undo rounding in sqrt: start moves down while the number below it still
    // reaches x, then up until its own square does. Example: 10 gives ceil(3.16) = 4; 9 < 10 keeps
    // it, and 16 >= 10 returns 4.
    while (start > 2 && (start - 1) * (start - 1) >= target)
        start -= 1;
    while (start * start < target)
        start += 1;
    return static_cast<float>(start);
}

float NewtonSqrt(float x)
{
    if (!std::isfinite(x))
        return 0;
    float r = NewtonSqrtStart(x);
    for (int step = 0; step < 10; ++step) {
        // Negative x can reach zero: -1 gives r = (1 - 1) / 2 = 0 after one step, and the next
        // step would divide by it.
        if (r == 0)
            return 0;
        float quotient = x / r;
        float sum = r + quotient;
        r = sum * 0.5f;
    }
    return r;
}

float CatmullRom(float p0, float p1, float p2, float p3, float t)
{
    const float t2 = t * t;
    const float t3 = t2 * t;
    const float w0 = (-t3 + 2.0f * t2 - t) * 0.5f;
    const float w1 = (3.0f * t3 - 5.0f * t2 + 2.0f) * 0.5f;
    // At t = 0 the weights are 0, 1, 0, 0, and at t = 1 they are 0, 0, 1, 0.
    const float w2 = (-3.0f * t3 + 4.0f * t2 + t) * 0.5f;
    const float w3 = (t3 - t2) * 0.5f;
    return p0 * w0 + p1 * w1 + p2 * w2 + p3 * w3;
}

float LerpFloat(float a, float b, float t)
{
    float moved = (b - a) * t;
    return a + moved;
}

float InverseLerp(float x, float lo, float hi)
{
    if (lo == hi)
        return 0;
    return (x - lo) / (hi - lo);
}

void IncreaseCapped(float& value, float max, float amount)
{
    float raised = value + amount;
    value = raised < max ? raised : max;
}

void DecreaseToZero(float& value, float amount)
{
    float lowered = value - amount;
    value = lowered > 0 ? lowered : 0;
}

float CeilFloat(float x)
{
    return std::ceil(x);
}

int SaturateToInt(float x)
{
    // 2^31 is exact in float; every float below it truncates into int's range.
    constexpr float kIntEnd = 2147483648.0f;
    if (std::isnan(x))
        return 0;
    if (x >= kIntEnd)
        return std::numeric_limits<int>::max();
    if (x <= -kIntEnd)
        return std::numeric_limits<int>::min();
    return static_cast<int>(x);
}

float AbsFloat(float x)
{
    return std::fabs(x);
}

Color LerpColor(std::uint32_t from, std::uint32_t to, float t)
{
    // Outside [0, 1] a channel would wrap around; inside, clamping changes nothing.
    if (!(t >= 0))
        t = 0;
    if (t > 1)
        t = 1;
    auto channel = [&](int shift) {
        int a = static_cast<int>((from >> shift) & 0xFF);
        int b = static_cast<int>((to >> shift) & 0xFF);
        // Truncation is toward zero in either direction: 16 to 48 at t = 0.5 gives 32, and 0 to 3
        // at t = 0.5 gives 1.
        int moved = static_cast<int>(static_cast<float>(b - a) * t);
        return (a + moved) & 0xFF;
    };
    return Color(channel(16), channel(8), channel(0), channel(24));
}
