#pragma once

#include <string>

#include "engine/core/vec2.h"

// Four floats left, top, right, bottom. Text form "l,t,r,b"; missing numbers read as 0.
struct Rect {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;

    constexpr Rect() = default;
    constexpr Rect(float l, float t, float r, float b) : left(l), top(t), right(r), bottom(b) {}

    // Each value truncated toward zero to a whole number: texture pieces are whole pixels.
    void AssignTruncated(const Rect& source);
    // Tests top before bottom and left before right, so an inverted rectangle gives its top
    // to points above the top and its bottom to every other point.
    Vec2 ClampPoint(const Vec2& point) const;

    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

Rect ParseRect(const std::string& text);
