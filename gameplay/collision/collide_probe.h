#pragma once

#include <memory>

#include "gameplay/collision/collide_info.h"
#include "gameplay/collision/collide_shape.h"

class CollideHitList;
class CollideObjectListener;

// A query shape that its owner places every frame and asks the collision world about. It is
// registered nowhere. Only a Point or a Line shape can hit anything. The group mask selects
// the body groups to test (bit g for group g); the result flags (COLLIDE_RESULT) say what
// the shape tests write into each hit.
class CollideProbe {
public:
    static constexpr int kAllGroups = -1;

    CollideProbe() = default;
    CollideProbe(const CollideProbe&) = delete;
    CollideProbe& operator=(const CollideProbe&) = delete;

    // Takes the shape and resets the mask to every group and the flags to none. A null
    // shape (out of memory) is reported and changes nothing.
    void SetShape(std::unique_ptr<CollideShape> shape);
    void SetMatrix(const Matrix* matrix);
    // False at once, the list untouched, while disabled or without a collision world.
    bool Query(CollideHitList& list);

    CollideShape* GetShape() { return shape_.get(); }
    const CollideShape* GetShape() const { return shape_.get(); }
    CollideInfo& Info() { return info_; }
    const CollideInfo& Info() const { return info_; }
    int GetGroupMask() const { return group_mask_; }
    void SetGroupMask(int mask) { group_mask_ = mask; }
    int GetResultFlags() const { return result_flags_; }
    void SetResultFlags(int flags) { result_flags_ = flags; }
    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    CollideObjectListener* GetListener() const { return listener_; }
    void SetListener(CollideObjectListener* listener) { listener_ = listener; }

private:
    std::unique_ptr<CollideShape> shape_;
    CollideInfo info_;
    int group_mask_ = kAllGroups;
    int result_flags_ = 0;
    bool enabled_ = true;
    CollideObjectListener* listener_ = nullptr;
};
