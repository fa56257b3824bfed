#pragma once

#include <array>

#include "engine/graphics/shape.h"
#include "gameplay/collision/collide_kernels.h"
#include "gameplay/collision/collide_shape.h"

// An oriented rectangle: a local rectangle placed by a matrix. Its corners C0 = (l, t),
// C1 = (r, t), C2 = (r, b), C3 = (l, b) run round it as the top, right, bottom and left
// edges. A local rectangle given right-to-left or bottom-to-top is taken in order; one of
// no width or no height hits nothing.
class CollideShapeRect : public CollideShape {
public:
    explicit CollideShapeRect(const Rect& rect);

    void SetMatrix(const Matrix* matrix) override;
    Vec2 GetPosition() const override { return Vec2(matrix_.m[6], matrix_.m[7]); }
    void SetRect(const Rect& rect) override;
    void DrawDebug(const Color& color) override;
    bool TestLine(CollideHit& hit, const CollideShapeLine& probe, int flags) const override;
    bool TestPoint(CollideHit& hit, const CollideShapePoint& probe, int flags, Vec2* push) const override;

    const Rect& GetRect() const { return rect_; }
    const std::array<Vec2, 4>& GetCorners() const { return corners_; }

private:
    enum Edge { kLeft, kRight, kTop, kBottom };
    // Inward distance of a point from each edge line, times that edge's length, by Edge.
    std::array<float, 4> InwardDistances(const Vec2& point) const;
    // What the inward distance of an edge is scaled by: the length of the edges across it.
    float DepthScale(Edge edge) const;
    CollideSegment EdgeSegment(Edge edge) const;
    Vec2 OutwardNormal(Edge edge) const;
    float Width() const { return rect_.right - rect_.left; }
    float Height() const { return rect_.bottom - rect_.top; }
    bool HasArea() const;
    void Place();

    Rect rect_;
    Matrix matrix_;
    std::array<Vec2, 4> corners_;
    Vec2 e1_;  // C1 - C0, along the top edge
    Vec2 e2_;  // C3 - C0, down the left edge
    Tov::ShapePolygon outline_{4};
};
