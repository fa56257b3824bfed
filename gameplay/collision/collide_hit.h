#pragma once

#include <cfloat>
#include <vector>

#include "engine/core/matrix.h"
#include "engine/core/vec2.h"
#include "gameplay/collision/collide_info.h"

// One result of a query. A shape test writes only what the probe's result flags and its
// case ask for; the rest keeps the values of a fresh record, so a hit whose distance was
// never written sorts after every other hit.
struct CollideHit {
    static constexpr float kUnwrittenDistance = FLT_MAX;

    int group = 0;                        // COLLISION_GROUP of the body
    const CollideInfo* other = nullptr;   // the body's own record
    Vec2 contact;
    Vec2 normal;                          // unit, from the body toward the probe
    float distance = kUnwrittenDistance;  // the sort key
    int sub_shape = -1;                   // bone index of the sub-shape of a frame body

    // At the contact point, local +y along the normal (out of the body).
    Matrix ContactTransform() const;
    // The same place turned by π: local +y into the body.
    Matrix ReverseContactTransform() const;
};

// What one query fills: hits by ascending distance, equal distances in the order found, and
// the point of a point probe after the solid bodies pushed it out of themselves.
class CollideHitList {
public:
    // After the last hit whose distance the new one is not below. Never compares in a way a
    // NaN distance could upset: such a hit goes to the end, and later ones after it.
    void Insert(const CollideHit& hit);

    const std::vector<CollideHit>& Hits() const { return hits_; }
    bool IsEmpty() const { return hits_.empty(); }
    std::size_t Size() const { return hits_.size(); }
    const CollideHit& operator[](std::size_t index) const { return hits_[index]; }
    std::vector<CollideHit>::const_iterator begin() const { return hits_.begin(); }
    std::vector<CollideHit>::const_iterator end() const { return hits_.end(); }

    Vec2 push_point;

private:
    std::vector<CollideHit> hits_;
};
