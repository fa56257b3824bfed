#pragma once

#include <cstdint>

#include "engine/core/color.h"

// Float helpers shared by gauges, fades and interpolations. Every intermediate is a float, so
// results are the same on every run and replays reproduce.

// Ten Newton steps from the first whole number (2 or more) whose square reaches x; 1 for
// x <= 1. Gameplay is defined on its small inaccuracy: 0 gives 1/1024, 2 gives 1.4142135.
// A value that is not finite gives 0.
float NewtonSqrt(float x);
// The value the ten steps start from: 1 for x <= 1 (and for x that is not finite), else the
// first whole number from 2 up whose square reaches x, found in closed form.
float NewtonSqrtStart(float x);
// Uniform Catmull-Rom: p1 at t = 0, p2 at t = 1.
float CatmullRom(float p0, float p1, float p2, float p3, float t);
// a + (b - a) * t, t not clamped.
float LerpFloat(float a, float b, float t);
// (x - lo) / (hi - lo), 0 when lo equals hi; not clamped.
float InverseLerp(float x, float lo, float hi);
void IncreaseCapped(float& value, float max, float amount);
void DecreaseToZero(float& value, float amount);
float CeilFloat(float x);
// x truncated toward zero to an int, as a cast does, but saturating: beyond int's range
// (infinities included) the nearest end, NaN 0. Every float read from a file that becomes an
// int goes through here, since a plain cast of such a value is undefined.
int SaturateToInt(float x);
float AbsFloat(float x);
// Per channel from + trunc((to - from) * t) of two ARGB words; t is clamped to [0, 1].
Color LerpColor(std::uint32_t from, std::uint32_t to, float t);
