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
    // Scale(scale x the particle's scale factors).
    Matrix ScaleMatrix(const Vec2& scale) const;
    // The particle's scale factors are both 1 and scale is (1, 1).
    bool IsUnscaled(const Vec2& scale) const;

    Matrix matrix_;
    EffectParticle& particle_;
};

// The identity moved to position.
Matrix TranslationMatrix(const Vec2& position);
