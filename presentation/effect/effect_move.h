#pragma once

#include "engine/core/matrix.h"
#include "engine/core/vec2.h"

class EffectManager;
class EffectParticle;
struct EffectAppear;

// How a particle moves: each Update advances the motion's state and rebuilds the
// particle's transform from it. SetChannel takes the time keys of the motion's channels
// (Rot and later); a channel a motion has no use for changes nothing. Every motion
// multiplies its own scale with the particle's two scale factors.
class EffectMove {
public:
    explicit EffectMove(EffectParticle& particle) : particle_(particle) {}
    virtual ~EffectMove() = default;

    EffectMove(const EffectMove&) = delete;
    EffectMove& operator=(const EffectMove&) = delete;

    // parent is the instance's root transform, which lives as long as the particle.
    virtual void Start(EffectManager& manager, const Matrix& parent, const EffectAppear& appear) = 0;
    virtual void Update(EffectManager& manager) = 0;
    virtual void SetChannel(int /*channel*/, float /*x*/, float /*y*/) {}

    const Matrix& GetMatrix() const { return matrix_; }

protected:
    // The Rot (normalized), RotSpeed and Scale keys, which every motion takes alike; false
    // for any other channel.
    bool SetTurnOrScale(int channel, float x, float y);
    // Scale(scale x the particle's scale factors).
    Matrix ScaleMatrix() const;
    // ScaleMatrix() · Rotation(angle) · Translation(position), written out.
    Matrix ScaledTurnAt(float angle, const Vec2& position) const;
    // matrix = ScaleMatrix() · matrix, unless both scales are (1, 1).
    void ScaleInFront();

    Matrix matrix_;
    EffectParticle& particle_;
    float rotation_ = 0;
    float rotation_speed_ = 0;
    Vec2 scale_{1, 1};
};
