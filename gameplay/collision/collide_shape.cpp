/*
 * Runs the shared first stage of a body test: the box overlap, then the exact test chosen by the
 * probe shape's type.
 */
#include "gameplay/collision/collide_shape.h"

#include "gameplay/collision/collide_probe.h"
#include "gameplay/collision/collide_shape_line.h"
#include "gameplay/collision/collide_shape_point.h"

bool CollideShape::BoxesOverlap(const Rect& a, const Rect& b)
{
    // Inclusive comparisons, so boxes that only share an edge count as overlapping.
    return a.right >= b.left && a.left <= b.right && a.bottom >= b.top && a.top <= b.bottom;
}

bool CollideShape::Test(CollideHit& hit, const CollideProbe& probe, Vec2* push) const
{
    const CollideShape* probe_shape = probe.GetShape();
    if (!probe_shape || !BoxesOverlap(probe_shape->GetBox(), box_))
        return false;
    switch (probe_shape->GetType()) {
    case COLLIDE_SHAPE_POINT:
        return TestPoint(hit, static_cast<const CollideShapePoint&>(*probe_shape), probe.GetResultFlags(), push);
    case COLLIDE_SHAPE_LINE:
        // Line probes get no push point, so only point probes are ever pushed out.
        return TestLine(hit, static_cast<const CollideShapeLine&>(*probe_shape), probe.GetResultFlags());
    default:
        // Rect and Frame shapes cannot act as probes and hit nothing.
        return false;
    }
}
