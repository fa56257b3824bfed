#pragma once

#include <string>

// A float pair: positions and sizes in screen pixels, y growing downward. Text form "x,y";
// numbers that are missing or do not parse read as 0.
struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float x_value, float y_value) : x(x_value), y(y_value) {}

    bool IsZero() const { return x == 0 && y == 0; }

    // Per component a + (b - a) * t; t is not clamped.
    static Vec2 Lerp(const Vec2& a, const Vec2& b, float t);

    // Rotation by an angle in radians with the table sine and cosine.
    Vec2 Rotated(float angle) const;
    // Scales to length 1 with the game's square root; a zero vector stays zero.
    void Normalize();
    Vec2 Normalized() const;

    friend constexpr bool operator==(const Vec2&, const Vec2&) = default;
};

Vec2 ParseVec2(const std::string& text);
