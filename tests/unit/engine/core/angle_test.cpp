/*
 * Pins the angle helpers to exact results: NormalizeAngle wrapping into the range 0 to 2π, the
 * sine and arc table with the functions that read it, the heading VectorAngleXY measures from
 * straight down, and the short-arc arithmetic of AngleDiff, LerpAngle, TurnAngleToward and Angle.
 * Most checks compare floats with EXPECT_EQ or compare raw bits, so any change in how those
 * functions round shows up here; only the sweeps use tolerances.
 */
#include "engine/core/angle.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>

TEST(NormalizeAngle, StepsIntoZeroToTwoPi)
{
    struct Case {
        float input;
        float expected;
    };
    // 2π itself stays 2π; 7 loses one turn and 20 loses three (20 - 18.849556 ≈ 1.1504431); -1e-10
    // plus 2π rounds back to 2π in float, which is why it does not land near 0.
    const Case cases[] = {
        {-0.1f, 6.1831856f},
        {7.0f, 0.7168145f},
        {kTwoPi, kTwoPi},
        {0.0f, 0.0f},
        {kPi, kPi},
        {-kTwoPi, 0.0f},
        {-1e-10f, kTwoPi},
        {20.0f, 1.1504431f},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NormalizeAngle(c.input), c.expected) << c.input;
}

TEST(NormalizeAngle, EndsInRangeOnEveryInput)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Infinity and NaN cannot be wrapped, so they come out as 0, and TableSin reads that 0.
    for (float input : {inf, -inf, nan}) {
        EXPECT_EQ(NormalizeAngle(input), 0.0f) << input;
        EXPECT_EQ(TableSin(input), 0.0f) << input;
    }
    // Huge finite values must still land inside the range, even where a float has no fractional
    // bits left.
    for (float input : {1e30f, -1e30f, FLT_MAX, -FLT_MAX, 1e6f, -123456.7f}) {
        float angle = NormalizeAngle(input);
        EXPECT_GE(angle, 0.0f) << input;
        EXPECT_LE(angle, kTwoPi) << input;
    }
}

TEST(TrigTable, HoldsSineAndArcOfTheirIndices)
{
    const TrigTable& table = TrigTable::Get();
    // Index 16384 and the one before it both hold exactly 1, and 49152, three times 16384, holds
    // -1.
    EXPECT_EQ(table.Sine(0), 0.0f);
    EXPECT_EQ(table.Sine(16383), 1.0f);
    EXPECT_EQ(table.Sine(16384), 1.0f);
    EXPECT_EQ(table.Sine(49152), -1.0f);
    EXPECT_EQ(table.Arc(0), kHalfPi);
    EXPECT_EQ(table.Arc(65535), static_cast<float>(std::atan(1.0)));
}

TEST(TableSin, ReadsTheTablesAtQuarterTurns)
{
    EXPECT_EQ(TableSin(kHalfPi), 1.0f);
    EXPECT_EQ(TableCos(0), 1.0f);
    EXPECT_EQ(TableSin(kTwoPi), 0.0f);
    EXPECT_EQ(TableSin(0), 0.0f);
    EXPECT_EQ(TableSin(kPi + kHalfPi), -1.0f);
    EXPECT_EQ(TableCos(kPi), -1.0f);
    // ASSERT stops at the first angle out of tolerance, rather than reporting thousands of
    // failures over the sweep from -20 to 20.
    for (int i = 0; i < 10000; ++i) {
        float angle = -20.0f + 40.0f * static_cast<float>(i) / 10000.0f;
        ASSERT_NEAR(TableSin(angle), std::sin(angle), 2e-4) << angle;
        ASSERT_NEAR(TableCos(angle), std::cos(angle), 2e-4) << angle;
    }
}

TEST(VectorAngle, MeasuresFromStraightDownTowardMinusX)
{
    struct Case {
        float x, y, expected;
    };
    // (-1, 0) is a quarter turn from (0, 1), so angles grow toward -x; the zero vector, of either
    // sign, gives 0.
    const Case cases[] = {
        {0, 1, 0},
        {-1, 0, kHalfPi},
        {0, -1, kPi},
        {1, 0, 3 * kHalfPi},
        {1, 1, 7 * kPi / 4},
        {-1, -1, 3 * kPi / 4},
        {-1, 1, kPi / 4},
        {1, -1, 5 * kPi / 4},
        {0, 0, 0},
        {-0.0f, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(VectorAngleXY(c.x, c.y), c.expected, 1e-5) << c.x << "," << c.y;
}

// Replays repeat headings bit for bit, so each quadrant, each axis and the sign of zero are
// pinned to their exact bits: straight down is -0, and only a vector leaning left of it by
// less than one table step is +0.
TEST(VectorAngle, GivesTheSameBitsOnEveryAxisAndInEveryQuadrant)
{
    struct Case {
        float x, y;
        std::uint32_t expected_bits;
    };
    const Case cases[] = {
        {0.0f, 1.0f, 0x80000000u},       // -0
        {-0.0f, 1.0f, 0x80000000u},      // -0
        {-1e-30f, 1.0f, 0x00000000u},    // +0
        {1e-30f, 1.0f, 0x80000000u},     // -0
        {-1.0f, 0.0f, 0x3fc90fdcu},      // π/2
        {-1.0f, -0.0f, 0x3fc90fdcu},     // π/2
        {0.0f, -1.0f, 0x40490fdbu},      // π
        {-0.0f, -1.0f, 0x40490fdbu},     // π
        {1.0f, 0.0f, 0x4096cbe4u},       // 3π/2
        {1.0f, -0.0f, 0x4096cbe4u},      // 3π/2
        {1.0f, 1.0f, 0x40afede0u},       // 5.49778748
        {-1.0f, -1.0f, 0x4016cbe4u},     // 2.3561945
        {-1.0f, 1.0f, 0x3f490fd8u},      // 0.785398006
        {1.0f, -1.0f, 0x407b53d2u},      // 3.92699099
        {0.6f, -0.8f, 0x40723ef0u},      // 3.7850914
        {-0.8f, 0.6f, 0x3f6d6360u},      // 0.927297592
        {3.0f, -4.0f, 0x40723ef0u},      // 3.7850914
        {-4.0f, -3.0f, 0x400db702u},     // 2.21429491
        {1e-40f, 0.0f, 0x4096cbe4u},     // 3π/2 from a subnormal
        {-1e-40f, -1e-40f, 0x4016cbe4u}, // 2.3561945 from subnormals
    };
    // The comparison is on the bits because -0 and +0 compare equal as floats.
    for (const Case& c : cases)
        EXPECT_EQ(std::bit_cast<std::uint32_t>(VectorAngleXY(c.x, c.y)), c.expected_bits)
            << "(" << c.x << ", " << c.y << ") gave " << VectorAngleXY(c.x, c.y);
}

TEST(VectorAngle, GivesZeroForVectorsThatAreNotFinite)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(VectorAngleXY(nan, 1), 0.0f);
    EXPECT_EQ(VectorAngleXY(1, nan), 0.0f);
    EXPECT_EQ(VectorAngleXY(inf, 1), 0.0f);
    EXPECT_EQ(VectorAngleXY(-inf, -inf), 0.0f);
    // Finite extremes keep their direction: (FLT_MAX, -FLT_MAX) gives the same 5π/4 as (1, -1).
    float huge = VectorAngle(Vec2(FLT_MAX, -FLT_MAX));
    EXPECT_NEAR(huge, 5 * kPi / 4, 1e-5);
    EXPECT_NEAR(VectorAngleXY(1e-40f, 0), 3 * kHalfPi, 1e-5);
}

TEST(VectorAngle, InvertsRotationOfTheDownVector)
{
    for (int i = 0; i < 10000; ++i) {
        float angle = kTwoPi * static_cast<float>(i) / 10000.0f;
        float back = VectorAngle(Vec2(0, 1).Rotated(angle));
        // Measured with AngleDiff, so a result of 2π for an input near 0 still counts as a match.
        ASSERT_NEAR(std::fabs(AngleDiff(angle, back)), 0.0f, 3e-4) << angle;
    }
}

TEST(AngleDiff, TakesTheShortWay)
{
    // 6.2 - 0.1 = 6.1 is longer than half a turn, so the short way is 6.1 - 2π ≈ -0.1831856, and
    // swapping the arguments flips the sign; exactly half a turn stays +π.
    EXPECT_EQ(AngleDiff(0.1f, 6.2f), -0.18318558f);
    EXPECT_EQ(AngleDiff(6.2f, 0.1f), 0.18318558f);
    EXPECT_EQ(AngleDiff(0, kPi), kPi);
    EXPECT_EQ(AngleDiff(1, 2), 1.0f);
}

TEST(LerpAngle, MovesAlongTheShorterArc)
{
    EXPECT_NEAR(LerpAngle(0.1f, 6.2f, 0.5f), 0.1f - 0.18318558f / 2, 1e-6);
    // Going forward from 6.2 passes 2π and is wrapped, giving the same point as going back from
    // 0.1.
    EXPECT_NEAR(LerpAngle(6.2f, 0.1f, 0.5f), 0.1f - 0.18318558f / 2, 1e-6);
    EXPECT_NEAR(LerpAngle(0.1f, 6.2f, 1.0f), 6.2f, 1e-6);
    EXPECT_EQ(LerpAngle(1, 2, 0), 1.0f);
}

TEST(TurnAngleToward, StepsTowardTheTargetAndStopsOnIt)
{
    EXPECT_EQ(TurnAngleToward(0.1f, 0.5f, 1.0f), 0.5f);
    // A step at least as long as the remaining arc returns the target itself.
    EXPECT_EQ(TurnAngleToward(0.1f, 6.2f, 1.0f), 6.2f);
    EXPECT_EQ(TurnAngleToward(0.0f, 8.0f, 100.0f), 8.0f);  // the target itself, not normalised
    EXPECT_NEAR(TurnAngleToward(0.1f, 0.5f, 0.1f), 0.2f, 1e-6);
    // From 0.1 the short way to 6.2 runs backward, so a step of 0.05 gives 0.05; from 0.02 the
    // same step goes below zero and wraps to 0.02 - 0.05 + 2π.
    EXPECT_NEAR(TurnAngleToward(0.1f, 6.2f, 0.05f), 0.05f, 1e-6);
    EXPECT_NEAR(TurnAngleToward(0.02f, 6.2f, 0.05f), 0.02f - 0.05f + kTwoPi, 1e-6);
}

TEST(Angle, IsKeptInRange)
{
    // -0.1 is stored wrapped as -0.1 + 2π ≈ 6.1831856.
    Angle angle = -0.1f;
    EXPECT_EQ(angle.Radians(), 6.1831856f);
    EXPECT_EQ(static_cast<float>(Angle(7.0f)), 0.7168145f);
}
