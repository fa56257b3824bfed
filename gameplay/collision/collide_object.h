#pragma once

#include <memory>

#include "gameplay/collision/collide_info.h"
#include "gameplay/collision/collide_shape.h"

class CollideObjectListener;

// A passive body in one group of the collision world. SetShape registers it; destruction
// unregisters it, also after the world is gone. The owner places it every frame before that
// frame's probes run, and must not delete it while a query runs or while the hits that name
// it are being handled. Solid bodies push the point of a point probe out of themselves.
class CollideObject {
public:
    CollideObject() = default;
    virtual ~CollideObject();

    CollideObject(const CollideObject&) = delete;
    CollideObject& operator=(const CollideObject&) = delete;

    // Takes the shape and registers the body in the group. Called again, it replaces the
    // shape and keeps the body's place in its list (moving it when the group changes). A null
    // shape (out of memory) is reported and changes nothing.
    void SetShape(std::unique_ptr<CollideShape> shape, int group);
    void SetMatrix(const Matrix* matrix);
    // The debug outline when the world draws shapes, then the hit mark cleared.
    void EndFrame();

    CollideShape* GetShape() { return shape_.get(); }
    const CollideShape* GetShape() const { return shape_.get(); }
    int GetGroup() const { return group_; }
    CollideInfo& Info() { return info_; }
    const CollideInfo& Info() const { return info_; }
    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    bool IsSolid() const { return solid_; }
    void SetSolid(bool solid) { solid_ = solid; }
    CollideObjectListener* GetListener() const { return listener_; }
    void SetListener(CollideObjectListener* listener) { listener_ = listener; }
    bool WasHitThisFrame() const { return hit_this_frame_; }
    void MarkHit() { hit_this_frame_ = true; }

private:
    bool enabled_ = true;
    bool solid_ = false;
    int group_ = 0;
    bool hit_this_frame_ = false;
    std::unique_ptr<CollideShape> shape_;
    CollideInfo info_;
    CollideObjectListener* listener_ = nullptr;
};
