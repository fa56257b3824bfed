#pragma once

#include "engine/core/matrix.h"
#include "engine/core/vec2.h"

// A scale of s on both axes applied before the transform.
inline Matrix ScaledMatrix(float s, const Matrix& transform)
{
    Matrix scale;
    scale.m[0] = s;
    scale.m[4] = s;
    return scale.Multiplied(transform);
}

inline Vec2 MatrixPosition(const Matrix& transform)
{
    return Vec2(transform.m[6], transform.m[7]);
}
