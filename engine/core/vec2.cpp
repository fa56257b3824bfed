/*
 * Implements Vec2 interpolation, rotation, normalization and parsing, using the engine's table
 * sine and cosine and its square root.
 */
#include "engine/core/vec2.h"

#include "engine/core/angle.h"
#include "engine/core/float_math.h"
#include "engine/core/text_parse.h"

Vec2 Vec2::Lerp(const Vec2& a, const Vec2& b, float t)
{
    return Vec2(LerpFloat(a.x, b.x, t), LerpFloat(a.y, b.y, t));
}

Vec2 Vec2::Rotated(float angle) const
{
    float cosine = TableCos(angle);
    float sine = TableSin(angle);
    // With y pointing down, a positive angle turns clockwise on screen: (1,0) turned by a quarter
    // turn goes to about (0,1).
    float rotated_x = x * cosine - y * sine;
    float rotated_y = x * sine + y * cosine;
    return Vec2(rotated_x, rotated_y);
}

void Vec2::Normalize()
{
    float length = NewtonSqrt(x * x + y * y);
    if (length > 0) {
        float inverse = 1.0f / length;
        x *= inverse;
        y *= inverse;
    }
}

Vec2 Vec2::Normalized() const
{
    Vec2 copy = *this;
    copy.Normalize();
    return copy;
}

Vec2 ParseVec2(const std::string& text)
{
    // Both values start at 0, so "5" gives (5,0).
    float values[2] = {0, 0};
    ScanFloatList(text.c_str(), values, 2);
    return Vec2(values[0], values[1]);
}
