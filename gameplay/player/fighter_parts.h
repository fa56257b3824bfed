#pragma once

#include <memory>
#include <utility>

#include "engine/core/fatal_error.h"
#include "gameplay/collision/collide_object.h"
#include "gameplay/collision/collide_probe.h"

// The fighter's parts are made through NewOrFatal: when memory runs out the out-of-memory
// message is shown once and the part is null, and whoever makes a part gives up on what needs
// it (the fighter, a move, a spear or a ruler is then not made at all).

// A body of the group with a new shape of the arguments; null when either could not be made.
template <typename Shape, typename... Args>
std::unique_ptr<CollideObject> NewBodyOrFatal(int group, Args&&... args)
{
    std::unique_ptr<CollideObject> body = NewOrFatal<CollideObject>();
    if (!body)
        return nullptr;
    std::unique_ptr<Shape> shape = NewOrFatal<Shape>(std::forward<Args>(args)...);
    if (!shape)
        return nullptr;
    body->SetShape(std::move(shape), group);
    return body;
}

// A probe with a new shape of the arguments; null when either could not be made.
template <typename Shape, typename... Args>
std::unique_ptr<CollideProbe> NewProbeOrFatal(Args&&... args)
{
    std::unique_ptr<CollideProbe> probe = NewOrFatal<CollideProbe>();
    if (!probe)
        return nullptr;
    std::unique_ptr<Shape> shape = NewOrFatal<Shape>(std::forward<Args>(args)...);
    if (!shape)
        return nullptr;
    probe->SetShape(std::move(shape));
    return probe;
}
