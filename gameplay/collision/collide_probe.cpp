/*
 * Keeps a probe's shape and hands its queries to the global collision world. Setting a shape
 * resets the group mask and result flags, so set those after SetShape.
 */
#include "gameplay/collision/collide_probe.h"

#include "engine/core/fatal_error.h"
#include "gameplay/collision/collide_world.h"

void CollideProbe::SetShape(std::unique_ptr<CollideShape> shape)
{
    if (!shape) {
        FatalError("メモリが不足しています。");
        return;
    }
    shape_ = std::move(shape);
    group_mask_ = kAllGroups;
    result_flags_ = 0;
}

void CollideProbe::SetMatrix(const Matrix* matrix)
{
    if (shape_)
        shape_->SetMatrix(matrix);
}

bool CollideProbe::Query(CollideHitList& list)
{
    CollideWorld* world = CollideWorld::Get();
    // The list is left untouched here, so callers must not read stale hits after a false.
    if (!enabled_ || !world)
        return false;
    return world->Query(list, *this);
}
