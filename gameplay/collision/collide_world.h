#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/color.h"
#include "gameplay/collision/collide_info.h"

class CollideHitList;
class CollideObject;
class CollideProbe;

// Every collision of a play goes through this one world. Bodies sit in six lists, one per
// COLLISION_GROUP, in registration order; there is no spatial partition, a query scans every
// enabled body of the groups in its probe's mask, in group order and then list order. Each
// side's listener may veto a pair, the body's first. Solid bodies push the point of a point
// probe out of themselves one after the other, in that same order, when the probe asks for
// push-out. Listeners run inside a query and may add or remove bodies, except in a group that
// is being scanned: such an addition is refused (asserted against in debug builds), and a
// removal only empties the body's slot until the scan ends, so that no freed body stays
// listed. A body added to another group is appended at once, so a group scanned later in the
// same query already offers it.
class CollideWorld {
public:
    static void Create();
    static void Destroy();
    static CollideWorld* Get();

    // Probe hit, probe not hit, body hit, body not hit (ARGB).
    static constexpr std::uint32_t kProbeHitColor = 0xFFFF0000;
    static constexpr std::uint32_t kProbeMissColor = 0xFF800000;
    static constexpr std::uint32_t kBodyHitColor = 0xFFFFC0C0;
    static constexpr std::uint32_t kBodyMissColor = 0xFF808080;
    static Color DebugColor(bool is_probe, bool was_hit);

    CollideWorld(const CollideWorld&) = delete;
    CollideWorld& operator=(const CollideWorld&) = delete;

    // Appends to the list of the body's group (no duplicate test; a group outside the six
    // lists is refused).
    void Add(CollideObject* body);
    // The first entry of this body in its group's list; nothing when it is absent.
    void Remove(CollideObject* body);
    bool Contains(const CollideObject* body) const;
    // Fills the list with the hits of the probe, nearest first; true when there is any. A
    // point probe's centre is stored as the list's push point before the solid bodies move it.
    bool Query(CollideHitList& list, CollideProbe& probe);
    // The last step of every game frame: every body's outline when drawing shapes, and the
    // hit marks cleared.
    void EndFrame();

    const std::vector<CollideObject*>& GroupList(int group) const;

    // The DrawCollideShape switch, set by the play when it starts.
    bool draw_shapes = false;

private:
    CollideWorld() = default;

    void ScanGroup(int group, CollideHitList& list, const CollideProbe& probe, bool& result);
    void CompactAfterScan();

    bool IsBeingScanned(int group) const { return scans_of_group_[static_cast<std::size_t>(group)] > 0; }

    std::array<std::vector<CollideObject*>, COLLISION_GROUP_COUNT> groups_;
    // Per group, how many scans of it are running (a listener may start a query of its own).
    std::array<int, COLLISION_GROUP_COUNT> scans_of_group_{};
    int scan_depth_ = 0;
    bool removed_during_scan_ = false;
};
