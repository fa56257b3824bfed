/*
 * Holds the single world behind Create, Get and Destroy, and runs queries over its per-group
 * lists. Query sets the hit list's push point, counts itself in scan_depth_ and calls ScanGroup
 * for each masked group. ScanGroup counts itself per group, so Add and Remove can see which lists
 * are being walked. It filters bodies by enablement and by both listeners, and inserts each hit.
 * Removals during any query leave null slots, which CompactAfterScan erases once the outermost
 * query ends.
 */
#include "gameplay/collision/collide_world.h"

#include <algorithm>
#include <cassert>
#include <memory>
#include <new>

#include "engine/core/fatal_error.h"
#include "gameplay/collision/collide_hit.h"
#include "gameplay/collision/collide_object.h"
#include "gameplay/collision/collide_object_listener.h"
#include "gameplay/collision/collide_probe.h"

namespace {

std::unique_ptr<CollideWorld> world;

bool IsGroup(int group)
{
    return group >= 0 && group < COLLISION_GROUP_COUNT;
}

}  // namespace

void CollideWorld::Create()
{
    if (world)
        return;
    // nothrow makes a failed allocation reach FatalError instead of throwing.
    world.reset(new (std::nothrow) CollideWorld());
    if (!world)
        FatalError("メモリが不足しています。");
}

void CollideWorld::Destroy()
{
    world.reset();
}

CollideWorld* CollideWorld::Get()
{
    // Null before Create and after Destroy.
    return world.get();
}

Color CollideWorld::DebugColor(bool is_probe, bool was_hit)
{
    if (is_probe)
        return Color::FromArgb(was_hit ? kProbeHitColor : kProbeMissColor);
    return Color::FromArgb(was_hit ? kBodyHitColor : kBodyMissColor);
}

void CollideWorld::Add(CollideObject* body)
{
    if (!IsGroup(body->GetGroup()))
        return;
    assert(!IsBeingScanned(body->GetGroup()) && "bodies are added outside the scan of their group");
    // Without asserts the addition is dropped silently.
    if (IsBeingScanned(body->GetGroup()))
        return;
    groups_[static_cast<std::size_t>(body->GetGroup())].push_back(body);
}

void CollideWorld::Remove(CollideObject* body)
{
    if (!IsGroup(body->GetGroup()))
        return;
    assert(!IsBeingScanned(body->GetGroup()) && "bodies are removed outside the scan of their group");
    std::vector<CollideObject*>& list = groups_[static_cast<std::size_t>(body->GetGroup())];
    auto entry = std::find(list.begin(), list.end(), body);
    if (entry == list.end())
        return;
    // Any running query, even one over another group, only empties the slot, so the index loops of
    // outer scans keep their positions.
    if (scan_depth_ > 0) {
        *entry = nullptr;
        removed_during_scan_ = true;
        return;
    }
    list.erase(entry);
}

bool CollideWorld::Contains(const CollideObject* body) const
{
    if (!IsGroup(body->GetGroup()))
        return false;
    const std::vector<CollideObject*>& list = groups_[static_cast<std::size_t>(body->GetGroup())];
    return std::find(list.begin(), list.end(), body) != list.end();
}

const std::vector<CollideObject*>& CollideWorld::GroupList(int group) const
{
    // There is no range check: the group must be one of the lists.
    return groups_[static_cast<std::size_t>(group)];
}

bool CollideWorld::Query(CollideHitList& list, CollideProbe& probe)
{
    CollideShape* shape = probe.GetShape();
    if (!shape)
        return false;
    if (shape->GetType() == COLLIDE_SHAPE_POINT)
        list.push_point = shape->GetPosition();
    bool result = false;
    ++scan_depth_;
    for (int group = 0; group < COLLISION_GROUP_COUNT; ++group) {
        // Bit n of the mask selects group n.
        if (probe.GetGroupMask() & (1 << group))
            ScanGroup(group, list, probe, result);
    }
    // Only the outermost query compacts, so a nested query started by a listener never shifts a
    // list that an outer scan is walking.
    if (--scan_depth_ == 0 && removed_during_scan_)
        CompactAfterScan();
    if (draw_shapes)
        shape->DrawDebug(DebugColor(true, result));
    return result;
}

void CollideWorld::ScanGroup(int group, CollideHitList& list, const CollideProbe& probe, bool& result)
{
    const std::vector<CollideObject*>& bodies = groups_[static_cast<std::size_t>(group)];
    ++scans_of_group_[static_cast<std::size_t>(group)];
    // By index: the list neither grows nor shrinks during its scan, but a slot may be emptied.
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        CollideObject* body = bodies[i];
        // Emptied slots and disabled bodies are skipped, and the body's listener is asked before
        // the probe's.
        if (!body || !body->IsEnabled())
            continue;
        if (body->GetListener() && !body->GetListener()->Accept(probe.Info()))
            continue;
        if (probe.GetListener() && !probe.GetListener()->Accept(body->Info()))
            continue;
        CollideHit hit;
        // Only solid bodies get the push point; a non-solid body is tested without moving it.
        Vec2* push = body->IsSolid() ? &list.push_point : nullptr;
        if (!body->GetShape()->Test(hit, probe, push))
            continue;
        hit.group = group;
        hit.other = &body->Info();
        list.Insert(hit);
        body->MarkHit();
        result = true;
    }
    --scans_of_group_[static_cast<std::size_t>(group)];
}

void CollideWorld::CompactAfterScan()
{
    for (std::vector<CollideObject*>& list : groups_)
        std::erase(list, nullptr);
    removed_during_scan_ = false;
}

void CollideWorld::EndFrame()
{
    for (const std::vector<CollideObject*>& list : groups_) {
        for (CollideObject* body : list)
            body->EndFrame();
    }
}
