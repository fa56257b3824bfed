#pragma once

#include "presentation/effect/effect_move.h"

// No motion: the particle stays where it was emitted, at a copy of the effect's transform
// taken at its start, even when the effect moves later. Rot, Scale and Pos keys place it
// relative to that copy; a RotSpeed key is kept but turns nothing.
class EffectMoveDefault : public EffectMove {
public:
    using EffectMove::EffectMove;

    void Start(EffectManager& manager, const Matrix& parent, const EffectAppear& appear) override;
    void Update(EffectManager& manager) override;
    void SetChannel(int channel, float x, float y) override;

private:
    void Apply();
    void Build(Matrix& matrix) const override;

    Matrix parent_;
    Vec2 position_;
    ScaledTurn pose_;  // what the transform is built from
};
