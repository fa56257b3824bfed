#pragma once

#include "engine/core/vec2.h"

// The vector arithmetic of the shape tests, one float operation at a time in the written
// order, so that every build computes the same bits.
namespace collide_vector {

constexpr float kEpsilon = 1.1920929e-7f;  // 2^-23

inline Vec2 Plus(const Vec2& a, const Vec2& b) { return Vec2(a.x + b.x, a.y + b.y); }
inline Vec2 Minus(const Vec2& a, const Vec2& b) { return Vec2(a.x - b.x, a.y - b.y); }
inline Vec2 Times(const Vec2& a, float k) { return Vec2(a.x * k, a.y * k); }
inline Vec2 Over(const Vec2& a, float k) { return Vec2(a.x / k, a.y / k); }
inline Vec2 Negated(const Vec2& a) { return Vec2(-a.x, -a.y); }
inline float Dot(const Vec2& a, const Vec2& b) { return a.x * b.x + a.y * b.y; }
inline float Cross(const Vec2& a, const Vec2& b) { return a.x * b.y - a.y * b.x; }

}  // namespace collide_vector
