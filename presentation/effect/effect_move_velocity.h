#pragma once

#include "presentation/effect/effect_appear.h"
#include "presentation/effect/effect_move.h"
#include "presentation/effect/effect_particle_def.h"

// Free flight in world pixels from where the particle was emitted: the start position
// and velocity are drawn from the emitter and mapped through the effect's transform once,
// so the particle does not follow the effect afterwards. Each frame: gravity is added to
// the y velocity, the position moves by the velocity, the rotation turns, a jitter turned
// along the velocity's direction shakes it (MoveRandom.y along the motion, .x across it),
// and the velocity is multiplied by Decel.
class EffectMoveVelocity : public EffectMove {
public:
    EffectMoveVelocity(EffectParticle& particle, const EffectVelocityDef& velocity_def);

    void Start(EffectManager& manager, const Matrix& parent, const EffectAppear& appear) override;
    void Update(EffectManager& manager) override;
    void SetChannel(int channel, float x, float y) override;

    const Vec2& GetPosition() const { return position_; }
    const Vec2& GetVelocity() const { return velocity_; }

private:
    void Apply();
    void Build(Matrix& matrix) const override;

    // Of the definition and the emitter, what a step reads.
    float gravity_;
    float decel_;
    Vec2 move_random_;
    float rot_random_ = 0;
    EFFECT_DIR_TYPE dir_type_ = EFFECT_DIR_ROT;
    Vec2 position_;
    Vec2 velocity_;
    ScaledTurn pose_;  // what the transform is built from
};
