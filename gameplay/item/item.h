#pragma once

#include <memory>

#include "engine/core/tracking_ptr.h"
#include "engine/core/vec2.h"

class CollideObject;
class EffectInstance;
class ItemData;
class ItemManager;

// One item. A free item slows by Decel, starts to fall after GravityTime and is kept within
// FieldOutRadius of the field's sides; past CollectTime updates it is drawn to a living
// fighter that comes within the manager's attraction radius, and once attracted it stays so,
// speeding toward the fighter (or coasting on while the fighter is dead). Its body, which the
// fighter's collection probe finds, is enabled at its CollectTime-th update (never with
// CollectTime 0). It is lost when it outlives Time or falls DeleteHeight below the field.
class Item {
public:
    Item(ItemManager& manager, const ItemData& data);
    ~Item();

    Item(const Item&) = delete;
    Item& operator=(const Item&) = delete;

    // Once, right after construction.
    void Init(float x, float y, float vx, float vy);
    void Update();
    // The fighter touched the item: true when that collected it, false when it was already
    // collected or lost (then nothing happens).
    bool Collect();
    void Attract() { attracted_ = true; }
    // The look ends at once and the body leaves the collision world.
    void Destroy();

    bool IsFinished() const { return finished_; }
    bool IsAttracted() const { return attracted_; }
    int GetFrame() const { return frame_; }
    const Vec2& GetPosition() const { return position_; }
    const Vec2& GetVelocity() const { return velocity_; }
    float GetFallSpeed() const { return fall_speed_; }
    float GetPullSpeed() const { return pull_speed_; }
    EffectInstance* GetEffect() const { return effect_.Get(); }
    const CollideObject* GetBody() const { return body_.get(); }

private:
    void MoveAttracted(bool fighter_alive, const Vec2& fighter);
    void MoveFree(bool fighter_alive, const Vec2& fighter);
    void Place();
    void CheckLost();

    ItemManager& manager_;
    const ItemData& data_;
    TrackingPtr<EffectInstance> effect_;
    std::unique_ptr<CollideObject> body_;
    int frame_ = 0;
    bool finished_ = false;
    bool attracted_ = false;
    Vec2 position_;
    Vec2 velocity_;
    float fall_speed_ = 0;
    float pull_speed_ = 0;
};
