#pragma once

#include <cmath>

#include "engine/core/vec2.h"

// Angles are radians in [0, 2π]. Sine, cosine and the direction of a vector come from two
// tables of 65,536 floats built before main, never from the C library at run time, so every
// run of a replay sees the same values. The turn is 65,536 steps: the index of an angle a is
// trunc(a * 10430.378), kept to its low 16 bits, so 2π reads the entry of 0.
inline constexpr float kPi = 3.1415927f;
inline constexpr float kHalfPi = 1.5707964f;
inline constexpr float kTwoPi = 6.2831855f;
inline constexpr float kAngleToIndex = 10430.378f;
inline constexpr float kDegreesToRadians = 0.017453292f;

class TrigTable {
public:
    static constexpr int kSize = 65536;
    static const TrigTable& Get()
    {
        static const TrigTable table;
        return table;
    }
    // The entry of an angle already in [0, 2π].
    static int IndexOf(float normalized)
    {
        return static_cast<int>(static_cast<unsigned>(normalized * kAngleToIndex) & 0xFFFFu);
    }

    // sine[i] = sin(i * 2π / 65536)
    float Sine(int index) const { return sine_[index]; }
    // arc[i] = atan2(1, i / 65535): π/2 at 0 down to π/4 at 65535
    float Arc(int index) const { return arc_[index]; }
    // The entries start loading: a hint for a lookup a little later.
    void PrefetchSine(int index) const { __builtin_prefetch(&sine_[index]); }
    void PrefetchArc(int index) const { __builtin_prefetch(&arc_[index]); }

private:
    TrigTable();
    float sine_[kSize];
    float arc_[kSize];
};

// Angles outside [0, 2π] (and values that are not numbers) for NormalizeAngle.
float NormalizeOutsideAngle(float a);

// The angle lookups are inline: a heavy frame asks for thousands of them.

// Brings a into [0, 2π] by steps of 2π; 0 and 2π stay as they are. A value that is not
// finite gives 0, and one beyond 4096 turns is first reduced with fmod so the steps end.
inline float NormalizeAngle(float a)
{
    if (a >= 0 && a <= kTwoPi)
        return a;
    return NormalizeOutsideAngle(a);
}

// The index of TableCos(a)'s entry; TableSin(a)'s is TrigTable::IndexOf(NormalizeAngle(a)).
inline int TableCosIndex(float a)
{
    return TrigTable::IndexOf(NormalizeAngle(NormalizeAngle(a) + kHalfPi));
}

inline float TableSin(float a)
{
    return TrigTable::Get().Sine(TrigTable::IndexOf(NormalizeAngle(a)));
}

inline float TableCos(float a)
{
    return TrigTable::Get().Sine(TableCosIndex(a));
}

// Brings an angle in [-2π, 2π] into [0, 2π] exactly as NormalizeAngle does (one step of 2π
// at most, -0 kept), without its checks: for the angle arithmetic that knows its range.
inline float NormalizeNearAngle(float a)
{
    return a < 0 ? a + kTwoPi : a;
}

// The arc table's entry for the octant of (x, y): the smaller of |x| and |y| over the larger;
// -1 for (0, 0) and for vectors that are not finite.
inline int ArcIndexXY(float x, float y)
{
    if (!std::isfinite(x) || !std::isfinite(y))
        return -1;
    const float ax = std::fabs(x);
    const float ay = std::fabs(y);
    const float larger = ax > ay ? ax : ay;
    if (larger == 0)
        return -1;
    const float ratio = (ax < ay ? ax : ay) / larger;
    return static_cast<int>(ratio * 65535.0f);
}

// The direction of (x, y) with (0, 1) as 0, growing toward -x: (-1, 0) is π/2, (0, -1) is
// π, (1, 0) is 3π/2. (0, 0) and vectors that are not finite give 0. Straight down gives -0.
// The angle is the octant's table entry carried into the quadrant of (x, y); every turning
// shot asks for its heading each frame, so the quadrant is picked by selects rather than a
// chain of tests, and the two normalisations take their one possible step inline.
inline float VectorAngleXY(float x, float y)
{
    const int index = ArcIndexXY(x, y);
    if (index < 0)
        return 0;
    const float arc = TrigTable::Get().Arc(index);
    const bool steep = std::fabs(y) > std::fabs(x);
    const float theta = steep ? kHalfPi - arc : arc;
    const bool left = x < 0;
    const bool down = y < 0;
    const float below = left ? theta + kPi : kPi - theta;
    const float above = left ? -theta : theta;
    // The chosen angle lies in [-π/2, 3π/2]: each normalisation is one step at most.
    return NormalizeNearAngle(-NormalizeNearAngle(down ? below : above));
}

// Start loading the table entry that VectorAngleXY(x, y) reads, and those that TableSin and
// TableCos of an angle read: for a walk over many headings, each asked for a few steps
// before it is looked up. Hints only; they change no result.
inline void PrefetchVectorAngleXY(float x, float y)
{
    const int index = ArcIndexXY(x, y);
    if (index >= 0)
        TrigTable::Get().PrefetchArc(index);
}

inline void PrefetchSinCos(float a)
{
    const TrigTable& table = TrigTable::Get();
    table.PrefetchSine(TrigTable::IndexOf(NormalizeAngle(a)));
    table.PrefetchSine(TableCosIndex(a));
}

inline float VectorAngle(const Vec2& v)
{
    return VectorAngleXY(v.x, v.y);
}

// to - from along the shorter way, in [-π, π]; exactly π when both ways are equal.
float AngleDiff(float from, float to);
float LerpAngle(float from, float to, float t);
// Turns from toward to by step; a step that would pass to gives to itself.
float TurnAngleToward(float from, float to, float step);

// An angle kept in [0, 2π]: made from a float through NormalizeAngle.
class Angle {
public:
    constexpr Angle() = default;
    Angle(float radians) : value_(NormalizeAngle(radians)) {}  // NOLINT: angles mix with floats
    operator float() const { return value_; }                   // NOLINT
    float Radians() const { return value_; }

private:
    float value_ = 0;
};
