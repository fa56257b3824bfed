#pragma once

#include "engine/core/color.h"
#include "engine/core/matrix.h"
#include "engine/core/rect.h"
#include "engine/core/vec2.h"

struct CollideHit;
class CollideProbe;
class CollideShapeLine;
class CollideShapePoint;

enum COLLIDE_SHAPE_TYPE : int {
    COLLIDE_SHAPE_POINT = 0,  // a circle
    COLLIDE_SHAPE_LINE = 1,   // a capsule
    COLLIDE_SHAPE_RECT = 2,   // an oriented rectangle
    COLLIDE_SHAPE_FRAME = 3,  // sub-shapes on the bones of a sprite frame
};

// The geometry of a body or a probe, placed by a matrix every frame. Every shape keeps an
// axis-aligned box, (0, 0, 0, 0) until first placed, which a test checks first (edges
// included) before the exact test by the probe shape's type. Only Point and Line shapes make
// probes; every shape answers both as a body. Debug outlines are queued at priority 10000,
// above everything the game draws.
class CollideShape {
public:
    static constexpr int kDebugPriority = 10000;

    explicit CollideShape(COLLIDE_SHAPE_TYPE type) : type_(type) {}
    virtual ~CollideShape() = default;

    CollideShape(const CollideShape&) = delete;
    CollideShape& operator=(const CollideShape&) = delete;

    // A null matrix changes nothing.
    virtual void SetMatrix(const Matrix* matrix) = 0;
    virtual Vec2 GetPosition() const { return Vec2(); }
    virtual void SetRadius(float) {}
    virtual void SetExtent(float, float) {}
    virtual void SetLength(float) {}
    virtual void SetRect(const Rect&) {}
    // This shape as the body, the probe's shape as the other side. push is the point a solid
    // body pushes a point probe out of itself from; null for bodies that are not solid.
    virtual bool Test(CollideHit& hit, const CollideProbe& probe, Vec2* push) const;
    virtual void DrawDebug(const Color& color) = 0;
    // The exact tests of this body against each probe shape; a shape that overrides Test
    // itself (the frame) never reaches the accepting defaults.
    virtual bool TestLine(CollideHit&, const CollideShapeLine&, int) const { return true; }
    virtual bool TestPoint(CollideHit&, const CollideShapePoint&, int, Vec2*) const { return true; }

    COLLIDE_SHAPE_TYPE GetType() const { return type_; }
    const Rect& GetBox() const { return box_; }

    static bool BoxesOverlap(const Rect& a, const Rect& b);

protected:
    void SetBox(const Rect& box) { box_ = box; }

private:
    COLLIDE_SHAPE_TYPE type_;
    Rect box_;
};
