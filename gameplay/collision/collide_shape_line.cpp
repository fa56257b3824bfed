/*
 * Keeps a capsule as a local extent from start to end along its matrix's y axis, plus a radius.
 * Place turns these into world end points P1 and P2 and a broad-phase box whenever the matrix,
 * radius or extent changes. As a probe the capsule is handed out as a ray from P1 to P2. As a body
 * it is handed out as segments for the kernels: TestPoint widens the segment by the radius, and
 * TestLine tries the flat sides first, then the end circles.
 */
#include "gameplay/collision/collide_shape_line.h"

#include <algorithm>

#include "gameplay/collision/collide_hit.h"
#include "gameplay/collision/collide_shape_point.h"
#include "gameplay/collision/collide_vector.h"

using namespace collide_vector;

CollideShapeLine::CollideShapeLine(float length, float radius) : CollideShapeLine(0, length, radius)
{
}

CollideShapeLine::CollideShapeLine(float start, float end, float radius)
    : CollideShape(COLLIDE_SHAPE_LINE), start_(start), end_(end), radius_(radius)
{
}

void CollideShapeLine::SetMatrix(const Matrix* matrix)
{
    // A null matrix leaves the last placement as it was.
    if (!matrix)
        return;
    matrix_ = *matrix;
    Place();
}

void CollideShapeLine::SetRadius(float radius)
{
    radius_ = radius;
    Place();
}

void CollideShapeLine::SetExtent(float start, float end)
{
    start_ = start;
    end_ = end;
    Place();
}

void CollideShapeLine::SetLength(float length)
{
    SetExtent(0, length);
}

void CollideShapeLine::Place()
{
    const float* m = matrix_.m;
    // The translation is m[6], m[7] and the axis is m[3], m[4], used unnormalised, so a scaled
    // matrix scales the extent too. For translation (10, 20), axis (0, 1), start 0, end 5 and
    // radius 2, P1 = (10, 20), P2 = (10, 25) and the box is (8, 18, 12, 27).
    p1_ = Vec2(m[6] + m[3] * start_, m[7] + m[4] * start_);
    p2_ = Vec2(m[6] + m[3] * end_, m[7] + m[4] * end_);
    SetBox(Rect(std::min(p1_.x, p2_.x) - radius_, std::min(p1_.y, p2_.y) - radius_,
        std::max(p1_.x, p2_.x) + radius_, std::max(p1_.y, p2_.y) + radius_));
}

void CollideShapeLine::DrawDebug(const Color& color)
{
    outline_.SetPriority(kDebugPriority);
    outline_.SetColor(color);
    outline_.QueueLine(p1_.x, p1_.y, p2_.x, p2_.y, radius_);
}

CollideRay CollideShapeLine::Ray() const
{
    // The length is the local extent end - start, not the world distance between the points.
    return CollideRay{p1_, p2_, end_ - start_, radius_, Direction(), Side()};
}

CollideSegment CollideShapeLine::Segment(const Vec2& offset, float radius) const
{
    return CollideSegment{Plus(p1_, offset), Plus(p2_, offset), end_ - start_, radius, Side()};
}

bool CollideShapeLine::TestPoint(CollideHit& hit, const CollideShapePoint& probe, int flags, Vec2* push) const
{
    return CollideCircleSegment(hit, probe.ProbeCircle(flags, push), Segment(Vec2(), radius_), flags, push);
}

bool CollideShapeLine::TestLine(CollideHit& hit, const CollideShapeLine& probe, int flags) const
{
    const CollideRay ray = probe.Ray();
    if (radius_ == 0)
        return CollideRaySegment(hit, ray, Segment(Vec2(), 0), flags, false);
    const Vec2 v = Direction();
    const Vec2 o = Times(Side(), radius_);
    const Vec2& q = ray.start;
    // o is the offset to one flat side. A start beyond that side's line is tested against that
    // side's zero-radius segment first, then against the caps.
    if (Dot(Minus(q, Plus(p1_, o)), o) > kEpsilon) {
        if (CollideRaySegment(hit, ray, Segment(o, 0), flags, false))
            return true;
    } else if (Dot(Minus(q, Minus(p1_, o)), Negated(o)) > kEpsilon) {
        if (CollideRaySegment(hit, ray, Segment(Negated(o), 0), flags, false))
            return true;
    } else if (Dot(Minus(q, p1_), v) > kEpsilon && Dot(Minus(q, p2_), Negated(v)) > kEpsilon) {
        // The start lies inside the straight part: it is already in, facing back out.
        hit.distance = 0;
        hit.contact = q;
        hit.normal = Negated(ray.direction);
        return true;
    }
    // A radius not above kEpsilon, negative or NaN included, gets no cap test.
    if (!(radius_ > kEpsilon))
        return false;
    // A start past P1 along the axis meets the P2 cap first; the other cap is tried only when the
    // near one misses.
    const bool end_first = Dot(Minus(q, p1_), v) >= kEpsilon;
    const CollideCircle near{end_first ? p2_ : p1_, radius_};
    const CollideCircle far{end_first ? p1_ : p2_, radius_};
    return CollideRayCircle(hit, ray, near, flags) || CollideRayCircle(hit, ray, far, flags);
}
