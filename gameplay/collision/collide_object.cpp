/*
 * Registers a body with the global collision world when its shape is set and unregisters it on
 * destruction. Once a frame it draws the debug outline, then clears the hit mark.
 */
#include "gameplay/collision/collide_object.h"

#include "engine/core/fatal_error.h"
#include "gameplay/collision/collide_world.h"

CollideObject::~CollideObject()
{
    if (CollideWorld* world = CollideWorld::Get())
        world->Remove(this);
}

void CollideObject::SetShape(std::unique_ptr<CollideShape> shape, int group)
{
    if (!shape) {
        FatalError("メモリが不足しています。");
        return;
    }
    CollideWorld* world = CollideWorld::Get();
    // On a group change the body is removed first, so the Add below files it under the new group;
    // with the same group it keeps its place.
    if (world && shape_ && group != group_)
        world->Remove(this);
    shape_ = std::move(shape);
    group_ = group;
    if (world && !world->Contains(this))
        world->Add(this);
}

void CollideObject::SetMatrix(const Matrix* matrix)
{
    if (shape_)
        shape_->SetMatrix(matrix);
}

void CollideObject::EndFrame()
{
    CollideWorld* world = CollideWorld::Get();
    if (world && world->draw_shapes && shape_)
        shape_->DrawDebug(CollideWorld::DebugColor(false, hit_this_frame_));
    // Cleared after drawing, so the outline shows this frame's hits.
    hit_this_frame_ = false;
}
