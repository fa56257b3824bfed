/*
 * An oriented rectangle. Place transforms the ordered local rectangle's four corners by the
 * matrix, takes the edge vectors e1 and e2 from corner 0, and builds a box from the corners'
 * extremes. Both tests reject a rectangle without area. TestPoint sorts the probe centre into one
 * of nine regions by its inward distances and calls the matching corner or edge kernel; when the
 * centre is inside, it pushes out through the nearest edge. TestLine reports a ray that starts
 * inside at distance 0, and otherwise sweeps it against the edges it starts outside of.
 */
#include "gameplay/collision/collide_shape_rect.h"

#include <algorithm>

#include "gameplay/collision/collide_hit.h"
#include "gameplay/collision/collide_shape_line.h"
#include "gameplay/collision/collide_shape_point.h"
#include "gameplay/collision/collide_vector.h"

using namespace collide_vector;

namespace {

Rect InOrder(const Rect& rect)
{
    // Example: Rect(10, 5, 0, 0) becomes (0, 0, 10, 5).
    return Rect(std::min(rect.left, rect.right), std::min(rect.top, rect.bottom), std::max(rect.left, rect.right),
        std::max(rect.top, rect.bottom));
}

}  // namespace

CollideShapeRect::CollideShapeRect(const Rect& rect) : CollideShape(COLLIDE_SHAPE_RECT), rect_(InOrder(rect))
{
}

void CollideShapeRect::SetMatrix(const Matrix* matrix)
{
    if (!matrix)
        return;
    matrix_ = *matrix;
    Place();
}

void CollideShapeRect::SetRect(const Rect& rect)
{
    rect_ = InOrder(rect);
    Place();
}

void CollideShapeRect::Place()
{
    corners_ = {matrix_.TransformPoint(Vec2(rect_.left, rect_.top)),
        matrix_.TransformPoint(Vec2(rect_.right, rect_.top)), matrix_.TransformPoint(Vec2(rect_.right, rect_.bottom)),
        matrix_.TransformPoint(Vec2(rect_.left, rect_.bottom))};
    // e1 and e2 carry the matrix's scale; the distances and normals below divide by the local
    // width or height.
    e1_ = Minus(corners_[1], corners_[0]);
    e2_ = Minus(corners_[3], corners_[0]);
    Rect box(corners_[0].x, corners_[0].y, corners_[0].x, corners_[0].y);
    for (const Vec2& corner : corners_) {
        box.left = std::min(box.left, corner.x);
        box.top = std::min(box.top, corner.y);
        box.right = std::max(box.right, corner.x);
        box.bottom = std::max(box.bottom, corner.y);
    }
    SetBox(box);
}

void CollideShapeRect::DrawDebug(const Color& color)
{
    outline_.SetPriority(kDebugPriority);
    outline_.SetColor(color);
    outline_.QueuePolygon(corners_);
}

bool CollideShapeRect::HasArea() const
{
    // Its sides would be divided by zero: the normals and the push point would be NaN.
    return Width() > 0 && Height() > 0;
}

float CollideShapeRect::DepthScale(Edge edge) const
{
    // Example with an unscaled matrix and width 10: a point 3 pixels inside the left edge has d =
    // 30, and 30 / 10 = 3.
    return edge == kLeft || edge == kRight ? Width() : Height();
}

std::array<float, 4> CollideShapeRect::InwardDistances(const Vec2& point) const
{
    std::array<float, 4> d{};
    d[kLeft] = Dot(e1_, Minus(point, corners_[0]));
    d[kRight] = Dot(Negated(e1_), Minus(point, corners_[1]));
    d[kTop] = Dot(e2_, Minus(point, corners_[0]));
    d[kBottom] = Dot(Negated(e2_), Minus(point, corners_[3]));
    return d;
}

Vec2 CollideShapeRect::OutwardNormal(Edge edge) const
{
    switch (edge) {
    case kLeft:
        // e1 divided by the local width is a unit vector when the matrix does not scale; the left
        // normal points against it.
        return Negated(Over(e1_, Width()));
    case kRight:
        return Over(e1_, Width());
    case kTop:
        return Negated(Over(e2_, Height()));
    case kBottom:
        return Over(e2_, Height());
    }
    return Vec2();
}

CollideSegment CollideShapeRect::EdgeSegment(Edge edge) const
{
    const Vec2& e1 = e1_;
    const Vec2& e2 = e2_;
    const float w = Width();
    const float h = Height();
    switch (edge) {
    case kTop:
        // Edges run C0 to C1, C1 to C2, C2 to C3 and C3 to C0 with zero radius; the last field is
        // the edge vector's perpendicular over its local length.
        return CollideSegment{corners_[0], corners_[1], w, 0, Over(Vec2(e1.y, -e1.x), w)};
    case kRight:
        return CollideSegment{corners_[1], corners_[2], h, 0, Over(Vec2(e2.y, -e2.x), h)};
    case kBottom:
        return CollideSegment{corners_[2], corners_[3], w, 0, Over(Vec2(-e1.y, e1.x), w)};
    case kLeft:
        return CollideSegment{corners_[3], corners_[0], h, 0, Over(Vec2(-e2.y, e2.x), h)};
    }
    return CollideSegment{};
}

bool CollideShapeRect::TestPoint(CollideHit& hit, const CollideShapePoint& probe, int flags, Vec2* push) const
{
    if (!HasArea())
        return false;
    const CollideCircle circle = probe.ProbeCircle(flags, push);
    const std::array<float, 4> d = InwardDistances(circle.centre);
    auto corner = [&](int index) {
        return CollideCircleCircle(hit, circle, CollideCircle{corners_[static_cast<std::size_t>(index)], 0}, flags, push);
    };
    auto edge = [&](Edge side) { return CollideCircleSegment(hit, circle, EdgeSegment(side), flags, push); };
    // Above the top line, a centre left of the left line goes to corner 0, one within the right
    // line to the top edge, and one past it to corner 1. The bottom row mirrors this with corners
    // 3 and 2.
    if (d[kTop] < -kEpsilon)
        return d[kLeft] < -kEpsilon ? corner(0) : d[kRight] >= -kEpsilon ? edge(kTop) : corner(1);
    if (d[kBottom] < -kEpsilon)
        return d[kLeft] < -kEpsilon ? corner(3) : d[kRight] >= -kEpsilon ? edge(kBottom) : corner(2);
    // Between the top and bottom lines but outside one side, only that side's edge can be nearest.
    if (d[kLeft] < -kEpsilon)
        return edge(kLeft);
    if (d[kRight] < -kEpsilon)
        return edge(kRight);
    if (!(d[kLeft] >= -kEpsilon && d[kRight] >= -kEpsilon && d[kTop] >= -kEpsilon && d[kBottom] >= -kEpsilon))
        return false;  // NaN
    // Inside: out through the nearest edge, measured in pixels; a tie goes to the later edge
    // of left, right, top, bottom.
    Edge nearest = kLeft;
    float nearest_depth = d[kLeft] / DepthScale(kLeft);
    for (Edge side : {kRight, kTop, kBottom}) {
        const float depth = d[side] / DepthScale(side);
        if (depth <= nearest_depth) {
            nearest = side;
            nearest_depth = depth;
        }
    }
    hit.distance = 0;
    hit.contact = circle.centre;
    hit.normal = OutwardNormal(nearest);
    // The push point leaves by the depth plus the radius along the normal: depth 3 and radius 2
    // put it 5 pixels out from the centre.
    if (push)
        *push = Plus(circle.centre, Times(hit.normal, nearest_depth + circle.radius));
    return true;
}

bool CollideShapeRect::TestLine(CollideHit& hit, const CollideShapeLine& probe, int flags) const
{
    if (!HasArea())
        return false;
    const CollideRay ray = probe.Ray();
    const std::array<float, 4> d = InwardDistances(ray.start);
    // Inside here needs a margin of kEpsilon, whereas TestPoint counts a point within -kEpsilon of
    // a line as in.
    auto inside = [&](Edge side) { return d[side] >= kEpsilon; };
    if (inside(kLeft) && inside(kRight) && inside(kTop) && inside(kBottom)) {
        hit.distance = 0;
        hit.contact = ray.start;
        hit.normal = Negated(ray.direction);
        return true;
    }
    auto edge = [&](Edge side) { return CollideRaySegment(hit, ray, EdgeSegment(side), flags, true); };
    // Outside the left line only the left edge is tried; otherwise, outside the right line, only
    // the right edge. Between them there is nothing left to hit.
    auto flank = [&] { return !inside(kLeft) ? edge(kLeft) : !inside(kRight) && edge(kRight); };
    if (inside(kTop) && inside(kBottom))
        return flank();
    // Above the top line or below the bottom line, that edge is tried first, then whichever side
    // edge the start is outside of.
    const Edge facing = !inside(kTop) ? kTop : kBottom;
    return edge(facing) || flank();
}
