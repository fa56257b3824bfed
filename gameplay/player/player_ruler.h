#pragma once

#include <memory>

#include "engine/core/matrix.h"
#include "engine/core/tracking_ptr.h"
#include "presentation/effect/effect_instance.h"

class CollideObject;
class OverdriveFighter;
struct RulerBlock;

// The overdrive's ruler: a ring zone whose body (group 2) puts the fighter inside a ruler.
//
// Wind-up item energy widens it and lengthens its life, up to RadiusMax and TimeMax. It lives
// until its frame counter reaches or passes the lifetime, so a lifetime of 0 or less ends it
// at its first update; then it crashes and so does the fighter's blade. The HUD ring
// "RingRuler" follows it and its spins Short and Long show the share of the life that is
// spent. The ring is drawn scaled by the radius over the file's Radius, or by 1 when that
// Radius is 0 or less. A ruler deleted before it ended takes its ring off the HUD.
class PlayerRuler {
public:
    explicit PlayerRuler(OverdriveFighter& fighter);
    ~PlayerRuler();

    // The body was made (memory did not run out).
    bool IsMade() const { return body_ != nullptr; }

    PlayerRuler(const PlayerRuler&) = delete;
    PlayerRuler& operator=(const PlayerRuler&) = delete;

    // False when memory ran out for its shapes; such a one is dropped.
    bool Launch(const RulerBlock& data, const Matrix& transform, float item_energy);
    void Update();
    // The crash: effect, items, score and the ring closed, once.
    void End();

    bool IsEnded() const { return ended_; }
    float Radius() const { return radius_; }
    int Lifetime() const { return lifetime_; }
    int FrameCounter() const { return frame_counter_; }
    // The share of the life that is spent; 1 for a lifetime of 0 or less.
    float Spent() const;
    const Matrix& Transform() const { return transform_; }
    const CollideObject& Body() const { return *body_; }

private:
    OverdriveFighter& fighter_;
    const RulerBlock* data_ = nullptr;
    std::unique_ptr<CollideObject> body_;
    TrackingPtr<EffectInstance> effect_;
    bool ended_ = false;
    Matrix transform_;
    float radius_ = 0;
    int lifetime_ = 0;
    int frame_counter_ = 0;
};
