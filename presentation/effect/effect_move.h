#pragma once

#include "engine/core/matrix.h"
#include "engine/core/vec2.h"

class EffectManager;
class EffectParticle;
struct EffectAppear;

// How a particle moves: each Update advances the motion's state and keeps what the
// particle's transform is built from as it stands then; the transform itself is built
// when it is first asked for, so the frames that fast-forward neither draws nor traces
// never build it. SetChannel takes the time keys of the motion's channels (Rot and later);
// a channel a motion has no use for changes nothing. Every motion multiplies its own scale
// with the particle's two scale factors.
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

    // The transform after the last Start, Update or key; its place in memory never changes.
    const Matrix& GetMatrix() const
    {
        if (!built_) {
            Build(matrix_);
            built_ = true;
        }
        return matrix_;
    }

protected:
    // The motion has stored new inputs of its transform: the next GetMatrix builds it.
    void Moved() { built_ = false; }
    // The transform from the inputs that the motion stored last.
    virtual void Build(Matrix& matrix) const = 0;

    // The Rot (normalized), RotSpeed and Scale keys, which every motion takes alike; false
    // for any other channel.
    bool SetTurnOrScale(int channel, float x, float y);
    // The motion's scale times the particle's scale factors.
    Vec2 ScaleFactors() const;
    // Either the motion's scale or the particle's factors differ from (1, 1).
    bool IsScaled() const;
    // A turn, a place and the scale factors, kept for building a transform later.
    struct ScaledTurn {
        float angle = 0;
        Vec2 position;
        Vec2 scale{1, 1};
    };
    // Scale(scale) · Rotation(angle) · Translation(position), written out.
    static Matrix ScaledTurnAt(const ScaledTurn& turn);
    // matrix = Scale(scale) · matrix.
    static void ScaleInFront(Matrix& matrix, const Vec2& scale);

    EffectParticle& particle_;
    float rotation_ = 0;
    float rotation_speed_ = 0;
    Vec2 scale_{1, 1};

private:
    mutable Matrix matrix_;
    mutable bool built_ = true;
};
