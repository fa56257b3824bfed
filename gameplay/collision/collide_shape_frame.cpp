/*
 * Builds a frame body from each bone's collide entry and places every sub-shape on its bone's
 * world matrix. It keeps their union box for the pre-test, and Test keeps the nearest sub-shape
 * hit along with its bone.
 */
#include "gameplay/collision/collide_shape_frame.h"

#include <algorithm>
#include <cmath>

#include "gameplay/collision/collide_hit.h"
#include "gameplay/collision/collide_probe.h"
#include "gameplay/collision/collide_shape_line.h"
#include "gameplay/collision/collide_shape_point.h"
#include "gameplay/collision/collide_shape_rect.h"
#include "presentation/sprite_frame/sprite_frame.h"

namespace {

std::unique_ptr<CollideShape> SubShapeOf(const SpriteFrameCollide& collide)
{
    const float* v = collide.values;
    switch (collide.type) {
    case SPRITE_FRAME_COLLIDE_POINT:
        return std::make_unique<CollideShapePoint>(v[0]);
    case SPRITE_FRAME_COLLIDE_LINE:
        return std::make_unique<CollideShapeLine>(v[0], v[1]);  // length, width as the radius
    case SPRITE_FRAME_COLLIDE_RECT:
        return std::make_unique<CollideShapeRect>(Rect(v[0], v[1], v[2], v[3]));
    default:
        // An unknown collide type gives no sub-shape, so that bone is left out of the body.
        return nullptr;
    }
}

// The union is kept in whole pixels, rounded outward: rounding toward zero would shrink it
// and make the pre-test miss hits on its edges.
Rect UnionOutward(const Rect& a, const Rect& b)
{
    return Rect(std::floor(std::min(a.left, b.left)), std::floor(std::min(a.top, b.top)),
        std::ceil(std::max(a.right, b.right)), std::ceil(std::max(a.bottom, b.bottom)));
}

}  // namespace

CollideShapeFrame::CollideShapeFrame(const SpriteFrame& frame) : CollideShape(COLLIDE_SHAPE_FRAME), frame_(frame)
{
    for (int bone = 0; bone < frame_.GetBoneCount(); ++bone) {
        if (std::unique_ptr<CollideShape> shape = SubShapeOf(frame_.GetBoneCollide(bone)))
            sub_shapes_.emplace(bone, std::move(shape));
    }
    // Placing once at construction makes the box valid before the first frame.
    SetMatrix(nullptr);
}

void CollideShapeFrame::SetMatrix(const Matrix*)
{
    // The first sub-shape's box starts the union; with no sub-shapes the box stays a default Rect.
    bool first = true;
    Rect box;
    for (auto& [bone, shape] : sub_shapes_) {
        const Matrix world = frame_.GetBoneWorldMatrixAt(bone);
        shape->SetMatrix(&world);
        box = UnionOutward(first ? shape->GetBox() : box, shape->GetBox());
        first = false;
    }
    SetBox(box);
}

bool CollideShapeFrame::Test(CollideHit& hit, const CollideProbe& probe, Vec2* push) const
{
    const CollideShape* probe_shape = probe.GetShape();
    if (!probe_shape || !BoxesOverlap(probe_shape->GetBox(), GetBox()))
        return false;
    bool any = false;
    for (const auto& [bone, shape] : sub_shapes_) {
        // Each sub-shape writes into a fresh hit, so a miss leaves the caller's hit alone. push is
        // shared, so a later hitting sub-shape may overwrite an earlier one's point.
        CollideHit sub;
        if (!shape->Test(sub, probe, push))
            continue;
        any = true;
        // The strict comparison keeps the lower bone on ties, since the map runs by ascending
        // bone. A sub-hit with unwritten distance never replaces, so any can be true while
        // sub_shape stays -1.
        if (sub.distance < hit.distance) {
            hit = sub;
            hit.sub_shape = bone;
        }
    }
    return any;
}

void CollideShapeFrame::DrawDebug(const Color& color)
{
    for (auto& [bone, shape] : sub_shapes_)
        shape->DrawDebug(color);
}
