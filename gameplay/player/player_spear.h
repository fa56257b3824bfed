#pragma once

#include <memory>

#include "engine/core/matrix.h"
#include "engine/core/tracking_ptr.h"
#include "engine/core/vec2.h"
#include "presentation/effect/effect_instance.h"

class CollideObject;
class CollideProbe;
class OverdriveFighter;
struct CollideHit;
struct SpearBlock;

// The overdrive's spear: a line from -Length to 0 along the local +y axis of its transform
// (the tip at the origin) that flies along that axis and strikes what it meets.
//
// Wind-up item energy makes it stronger, larger and faster: the scale grows with the attack
// from 1 at the base Attack to 1.5 at AttackMax, and lives in the transform, so it also
// lengthens the axis the spear flies along. Each hit wears its energy and attack down. Used
// up by hits, or out of the field widened by kFieldMargin, it crashes (effect and items); at
// Time frames it ends silently. The body (hit by enemy attacks) and the probe (hitting
// enemies and grounds) each own a shape of their own.
class PlayerSpear {
public:
    static constexpr int kProbeGroups = 60;
    static constexpr float kFieldMargin = 30.0f;

    explicit PlayerSpear(OverdriveFighter& fighter);
    ~PlayerSpear();

    // The body and the probe was made (memory did not run out).
    bool IsMade() const { return body_ && probe_; }

    PlayerSpear(const PlayerSpear&) = delete;
    PlayerSpear& operator=(const PlayerSpear&) = delete;

    // False when memory ran out for its shapes; such a one is dropped.
    bool Launch(const SpearBlock& data, const Matrix& transform, float item_energy);
    void Update();
    // An enemy attack touched the spear's body: always true.
    bool HitAttack(float exhaust, const Vec2& contact);
    // The crash: effect and items, once.
    void End();

    bool IsEnded() const { return ended_; }
    float Energy() const { return energy_; }
    float Attack() const { return attack_; }
    int FrameCounter() const { return frame_counter_; }
    const Matrix& Transform() const { return transform_; }
    const CollideObject& Body() const { return *body_; }
    const CollideProbe& Probe() const { return *probe_; }

private:
    // True while the spear has not ended.
    bool OnHit(const CollideHit& hit);
    void HitEnemy(const CollideHit& hit);
    void Exhaust(float x, const Vec2& contact, bool with_score);
    bool IsOutsideField() const;

    OverdriveFighter& fighter_;
    const SpearBlock* data_ = nullptr;
    std::unique_ptr<CollideObject> body_;
    std::unique_ptr<CollideProbe> probe_;
    TrackingPtr<EffectInstance> effect_;
    bool ended_ = false;
    Matrix transform_;
    int frame_counter_ = 0;
    float energy_ = 0;
    float attack_ = 0;
};
