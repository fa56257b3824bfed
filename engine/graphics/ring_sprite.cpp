/*
 * Computes the two edges of a ring's arc through a matrix and passes them to LineSprite's
 * QueueEdges.
 */
#include "engine/graphics/ring_sprite.h"

#include "engine/core/angle.h"

#include <algorithm>
#include <vector>

namespace Tov {

RingSprite::RingSprite(float radius_a, float radius_b, float arc, int points, int subdivisions)
    : LineSprite(points, subdivisions), radius_a_(radius_a), radius_b_(radius_b)
{
    // Going through SetArc clamps the constructor's arc too.
    SetArc(arc);
}

void RingSprite::SetRadii(float radius_a, float radius_b)
{
    radius_a_ = radius_a;
    radius_b_ = radius_b;
}

void RingSprite::SetArc(float arc)
{
    arc_ = std::clamp(arc, 0.0f, kTwoPi);
}

void RingSprite::QueueTransformed(const Matrix& matrix)
{
    const int count = GetPointCount();
    // Fewer than two points would make last zero; no vertices means LineSprite could not allocate.
    if (count < 2 || GetVertices().empty())
        return;
    std::vector<Vec2> edge_a(static_cast<std::size_t>(count));
    std::vector<Vec2> edge_b(static_cast<std::size_t>(count));
    const float last = static_cast<float>(count - 1);
    for (int i = 0; i < count; ++i) {
        // For example, 5 points over an arc of π give angles 0, π/4, π/2, 3π/4 and π.
        const float angle = static_cast<float>(i) / last * arc_;
        edge_a[static_cast<std::size_t>(i)] = matrix.TransformPoint(Vec2(0, radius_a_).Rotated(angle));
        edge_b[static_cast<std::size_t>(i)] = matrix.TransformPoint(Vec2(0, radius_b_).Rotated(angle));
    }
    QueueEdges(edge_a, edge_b);
}

}  // namespace Tov
