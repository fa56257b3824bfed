#pragma once

#include "engine/graphics/shape.h"
#include "gameplay/collision/collide_kernels.h"
#include "gameplay/collision/collide_shape.h"

// A capsule along the local +y axis of its matrix, from offset start to offset end, with a
// radius. As a probe it is swept from its start: hits are measured along it from P1.
class CollideShapeLine : public CollideShape {
public:
    CollideShapeLine(float length, float radius);
    CollideShapeLine(float start, float end, float radius);

    void SetMatrix(const Matrix* matrix) override;
    Vec2 GetPosition() const override { return Vec2(matrix_.m[6], matrix_.m[7]); }
    void SetRadius(float radius) override;
    void SetExtent(float start, float end) override;
    void SetLength(float length) override;
    void DrawDebug(const Color& color) override;
    bool TestLine(CollideHit& hit, const CollideShapeLine& probe, int flags) const override;
    bool TestPoint(CollideHit& hit, const CollideShapePoint& probe, int flags, Vec2* push) const override;

    const Vec2& GetStartPoint() const { return p1_; }
    const Vec2& GetEndPoint() const { return p2_; }
    float GetRadius() const { return radius_; }
    Vec2 Direction() const { return Vec2(matrix_.m[3], matrix_.m[4]); }
    Vec2 Side() const { return Vec2(matrix_.m[4], -matrix_.m[3]); }
    CollideRay Ray() const;
    CollideSegment Segment(const Vec2& offset, float radius) const;

private:
    void Place();

    float start_;
    float end_;
    float radius_;
    Matrix matrix_;
    Vec2 p1_;
    Vec2 p2_;
    Tov::ShapeSolidLine outline_;
};
