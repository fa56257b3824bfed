#pragma once

#include "engine/graphics/line_sprite.h"
#include "engine/core/matrix.h"

namespace Tov {

// A ribbon around an arc between two radii: point i of N lies at angle i / (N - 1) x arc,
// (0, radius) turned by Vec2::Rotated, so angle 0 is the +y axis of the matrix's frame.
// The arc is clamped to [0, 2π].
class RingSprite : public LineSprite {
public:
    RingSprite(float radius_a, float radius_b, float arc, int points, int subdivisions);

    void SetRadii(float radius_a, float radius_b);
    void SetArc(float arc);
    float GetArc() const { return arc_; }

    void QueueTransformed(const Matrix& matrix);

private:
    float radius_a_;
    float radius_b_;
    float arc_ = 0;
};

}  // namespace Tov
