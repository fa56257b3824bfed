#pragma once

#include "engine/graphics/shape.h"
#include "gameplay/collision/collide_kernels.h"
#include "gameplay/collision/collide_shape.h"

// A circle. Placing it takes only the matrix's translation; the centre is (0, 0) until then.
class CollideShapePoint : public CollideShape {
public:
    explicit CollideShapePoint(float radius);

    void SetMatrix(const Matrix* matrix) override;
    Vec2 GetPosition() const override { return centre_; }
    void SetRadius(float radius) override;
    void DrawDebug(const Color& color) override;
    bool TestLine(CollideHit& hit, const CollideShapeLine& probe, int flags) const override;
    bool TestPoint(CollideHit& hit, const CollideShapePoint& probe, int flags, Vec2* push) const override;

    float GetRadius() const { return radius_; }
    CollideCircle Circle() const { return CollideCircle{centre_, radius_}; }
    // Where this circle stands as a point probe: at the push point when it is pushed out of
    // solid bodies (result flag 4 and a push point), else at its centre.
    CollideCircle ProbeCircle(int flags, const Vec2* push) const;

private:
    void UpdateBox();

    Vec2 centre_;
    float radius_;
    Tov::ShapeCircle outline_;
};
