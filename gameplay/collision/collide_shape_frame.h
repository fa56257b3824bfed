#pragma once

#include <map>
#include <memory>

#include "gameplay/collision/collide_shape.h"

class SpriteFrame;

// The collision of a sprite frame: one sub-shape per bone with a collide entry (a Point,
// Line or Rect, written in the file or derived from the bone's picture), placed on that
// bone's world matrix, so the body follows the animation. The matrix given to SetMatrix is
// ignored; placing reads the bones. A hit reports the bone of the nearest sub-shape, the
// lower bone on equal distances. Collision bones should not be scaled: the tests take
// matrices with unit axes, and a scaled bone scales distances and contacts with it. The
// sprite frame is not owned and must outlive the shape.
class CollideShapeFrame : public CollideShape {
public:
    explicit CollideShapeFrame(const SpriteFrame& frame);

    void SetMatrix(const Matrix* matrix) override;
    bool Test(CollideHit& hit, const CollideProbe& probe, Vec2* push) const override;
    void DrawDebug(const Color& color) override;

    const std::map<int, std::unique_ptr<CollideShape>>& SubShapes() const { return sub_shapes_; }

private:
    const SpriteFrame& frame_;
    std::map<int, std::unique_ptr<CollideShape>> sub_shapes_;  // by bone index
};
