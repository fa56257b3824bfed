/*
 * A circle body or probe: only the translation of the matrix becomes its centre, and its box is
 * the centre plus or minus the radius. Both tests hand off to the circle kernels.
 */
#include "gameplay/collision/collide_shape_point.h"

#include "gameplay/collision/collide_shape_line.h"

CollideShapePoint::CollideShapePoint(float radius) : CollideShape(COLLIDE_SHAPE_POINT), radius_(radius)
{
}

void CollideShapePoint::SetMatrix(const Matrix* matrix)
{
    if (!matrix)
        return;
    centre_ = Vec2(matrix->m[6], matrix->m[7]);
    UpdateBox();
}

void CollideShapePoint::SetRadius(float radius)
{
    radius_ = radius;
    UpdateBox();
}

void CollideShapePoint::UpdateBox()
{
    SetBox(Rect(centre_.x - radius_, centre_.y - radius_, centre_.x + radius_, centre_.y + radius_));
}

void CollideShapePoint::DrawDebug(const Color& color)
{
    outline_.SetPriority(kDebugPriority);
    outline_.SetColor(color);
    outline_.QueueCircle(centre_.x, centre_.y, radius_);
}

CollideCircle CollideShapePoint::ProbeCircle(int flags, const Vec2* push) const
{
    // The probe stands at the push point only when the push result flag is set and a point is
    // given, so it starts where earlier solid bodies left it.
    const bool pushed = (flags & COLLIDE_RESULT_PUSH) && push;
    return CollideCircle{pushed ? *push : centre_, radius_};
}

bool CollideShapePoint::TestLine(CollideHit& hit, const CollideShapeLine& probe, int flags) const
{
    // A line probe is swept as a ray from its start against this circle.
    return CollideRayCircle(hit, probe.Ray(), Circle(), flags);
}

bool CollideShapePoint::TestPoint(CollideHit& hit, const CollideShapePoint& probe, int flags, Vec2* push) const
{
    return CollideCircleCircle(hit, probe.ProbeCircle(flags, push), Circle(), flags, push);
}
