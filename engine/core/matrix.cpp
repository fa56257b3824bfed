/*
 * Out-of-line Matrix parts: point and vector transforms and the placement along a segment.
 */
#include "engine/core/matrix.h"

#include "engine/core/angle.h"

const Matrix Matrix::kIdentity{};

Vec2 Matrix::TransformPoint(const Vec2& point) const
{
    float x = m[0] * point.x + m[3] * point.y + m[6];
    float y = m[1] * point.x + m[4] * point.y + m[7];
    return Vec2(x, y);
}

Vec2 Matrix::TransformVector(const Vec2& vector) const
{
    // A vector takes no translation, so m6 and m7 are left out.
    float x = m[0] * vector.x + m[3] * vector.y;
    float y = m[1] * vector.x + m[4] * vector.y;
    return Vec2(x, y);
}

void Matrix::SetFromSegment(float x0, float y0, float x1, float y1)
{
    SetRotation(VectorAngleXY(x1 - x0, y1 - y0));
    m[6] = x0;
    m[7] = y0;
}
