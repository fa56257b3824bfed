/*
 * Tests the float helpers whose exact results the game relies on. NewtonSqrt is checked against
 * fixed values and non-finite inputs. NewtonSqrtStart is compared with CountedStart, a brute-force
 * reference, over square boundaries and random inputs. Lerp, clamp, step, color and
 * saturating-conversion helpers are checked with small hand-traced cases.
 */
#include "engine/core/float_math.h"
#include "engine/core/rand.h"
#include "engine/core/vec2.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

namespace {

// The start value by its definition: counted up from 2.
float CountedStart(float x)
{
    // Written as !(x > 1) so that NaN also takes the start of 1, as x <= 1 does.
    if (!(x > 1))
        return 1;
    // The count runs in double: in float, adding 1 stops changing the value once it reaches
    // 16777216, so the loop for the largest inputs would never end.
    double start = 2;
    while (start * start < static_cast<double>(x))
        start += 1;
    return static_cast<float>(start);
}

}  // namespace

TEST(NewtonSqrt, GivesTheGameValues)
{
    EXPECT_EQ(NewtonSqrt(2), 1.4142135f);
    // At x = 0, a step of the form (s + x/s)/2 halves s, so 1/1024 is the start 1 halved ten
    // times.
    EXPECT_EQ(NewtonSqrt(0), 1.0f / 1024);
    EXPECT_EQ(NewtonSqrt(1), 1.0f);
    EXPECT_EQ(NewtonSqrt(4), 2.0f);
    EXPECT_EQ(NewtonSqrt(-1), 0.0f);  // the first step reaches 0
    EXPECT_EQ(NewtonSqrt(10000), 100.0f);
}

TEST(NewtonSqrt, StartsFromTheFirstWholeNumberWhoseSquareReachesX)
{
    std::vector<float> inputs = {1.0000001f, 1.5f, 3.99f, 4.0f, 4.0000005f, 1e9f, 16777216.0f,
        281474976710656.0f, 281474976710656.0f * 1.0000001f};
    // For each square n*n, the float just below still starts at n, and the float just above starts
    // at n + 1.
    for (float n = 2; n < 3000; n += 7) {
        float square = n * n;
        inputs.push_back(square);
        inputs.push_back(std::nextafter(square, 0.0f));
        inputs.push_back(std::nextafter(square, FLT_MAX));
    }
    // A default-constructed XORRand starts from a fixed state, so the random inputs are the same
    // on every run.
    Tov::XORRand rand;
    for (int i = 0; i < 500; ++i)
        inputs.push_back(rand.Range(0, 1e8f));
    for (float x : inputs)
        ASSERT_EQ(NewtonSqrtStart(x), CountedStart(x)) << x;
    EXPECT_EQ(NewtonSqrtStart(0.5f), 1.0f);
    EXPECT_EQ(NewtonSqrtStart(4.0f), 2.0f);
    // The start for 4.0000005 is 3 because 2 * 2 = 4 falls short of x.
    EXPECT_EQ(NewtonSqrtStart(4.0000005f), 3.0f);
}

TEST(NewtonSqrt, EndsOnHugeAndNonFiniteInputs)
{
    EXPECT_EQ(NewtonSqrt(std::numeric_limits<float>::infinity()), 0.0f);
    EXPECT_EQ(NewtonSqrt(std::numeric_limits<float>::quiet_NaN()), 0.0f);
    // FLT_MAX must give a finite root within a relative 1e-6 of std::sqrt, not overflow.
    EXPECT_NEAR(NewtonSqrt(FLT_MAX), std::sqrt(FLT_MAX), std::sqrt(FLT_MAX) * 1e-6);
    EXPECT_NEAR(NewtonSqrt(1e30f), 1e15f, 1e9f);
}

TEST(Vec2, NormalizeUsesNewtonSqrtAndKeepsZero)
{
    Vec2 zero;
    // Normalizing the zero vector must leave it zero rather than produce NaN from 0/0.
    zero.Normalize();
    EXPECT_EQ(zero, Vec2(0, 0));
    // (3, 4) has length 5, giving (0.6, 0.8).
    Vec2 v = Vec2(3, 4).Normalized();
    EXPECT_NEAR(v.x, 0.6f, 1e-6);
    EXPECT_NEAR(v.y, 0.8f, 1e-6);
}

TEST(CatmullRom, PassesThroughTheInnerPoints)
{
    EXPECT_EQ(CatmullRom(5, 1, 2, 9, 0), 1.0f);
    EXPECT_EQ(CatmullRom(5, 1, 2, 9, 1), 2.0f);
    EXPECT_EQ(CatmullRom(0, 1, 2, 3, 0.5f), 1.5f);
    // With evenly spaced or flat-ended control points, the curve's midpoint is the linear one.
    EXPECT_EQ(CatmullRom(0, 0, 1, 1, 0.5f), 0.5f);
}

TEST(FloatHelpers, LerpClampAndStep)
{
    EXPECT_EQ(LerpFloat(2, 4, 0.5f), 3.0f);
    // t outside 0..1 extrapolates: 2 + (4 - 2) * -1 = 0.
    EXPECT_EQ(LerpFloat(2, 4, -1), 0.0f);
    EXPECT_EQ(InverseLerp(5, 0, 10), 0.5f);
    // Equal ends give 0 instead of dividing by zero.
    EXPECT_EQ(InverseLerp(5, 3, 3), 0.0f);
    EXPECT_EQ(InverseLerp(20, 0, 10), 2.0f);
    float value = 8;
    // The arguments are value, cap, step: 8 + 5 = 13 is capped to 10, then 10 + 1.5 = 11.5 stays
    // under the cap of 20.
    IncreaseCapped(value, 10, 5);
    EXPECT_EQ(value, 10.0f);
    IncreaseCapped(value, 20, 1.5f);
    EXPECT_EQ(value, 11.5f);
    DecreaseToZero(value, 1.5f);
    EXPECT_EQ(value, 10.0f);
    // 10 - 15 stops at 0 instead of going negative.
    DecreaseToZero(value, 15);
    EXPECT_EQ(value, 0.0f);
    EXPECT_EQ(CeilFloat(1.2f), 2.0f);
    EXPECT_EQ(CeilFloat(-1.2f), -1.0f);
    EXPECT_EQ(AbsFloat(-3.5f), 3.5f);
}

TEST(LerpColor, MovesEachChannelAndStaysBetweenTheEnds)
{
    const std::uint32_t from = 0x80FF0010;
    const std::uint32_t to = 0xFF0080F0;
    EXPECT_EQ(LerpColor(from, to, 0), Color::FromArgb(from));
    EXPECT_EQ(LerpColor(from, to, 1), Color::FromArgb(to));
    EXPECT_EQ(LerpColor(from, to, 0.5f), Color(0x80, 0x40, 0x80, 0xBF));
    // Halfway from 0 to 255 is 127.5, which is truncated to 127, not rounded.
    EXPECT_EQ(LerpColor(0, 0x000000FF, 0.5f).b, 127);
    // t is clamped: above 1 gives the end color; below 0 and NaN give the start color.
    EXPECT_EQ(LerpColor(from, to, 2.0f), Color::FromArgb(to));
    EXPECT_EQ(LerpColor(from, to, -1.0f), Color::FromArgb(from));
    EXPECT_EQ(LerpColor(from, to, std::numeric_limits<float>::quiet_NaN()), Color::FromArgb(from));
}

TEST(SaturateToInt, TruncatesLikeACastAndSaturatesOutsideTheRange)
{
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    struct Case {
        float in;
        int out;
    };
    const Case cases[] = {
        {0.0f, 0},          {-0.0f, 0},          {7.9f, 7},           {-7.9f, -7},
        {2147483520.0f, 2147483520},              {-2147483648.0f, kMin},
        {2147483648.0f, kMax},                    {3e9f, kMax},        {-3e9f, kMin},
        {FLT_MAX, kMax},    {-FLT_MAX, kMin},    {kInf, kMax},        {-kInf, kMin},
        {std::nanf(""), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SaturateToInt(c.in), c.out) << c.in;
}
