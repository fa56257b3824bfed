#pragma once

#include "presentation/effect/effect_appear.h"
#include "presentation/effect/effect_move.h"

// A particle that keeps its place relative to the effect: its transform is rebuilt from
// the instance's root transform every frame, so it follows the effect when that moves.
// DirType FIX keeps its own rotation on screen, FOLLOW turns it along its path, ROT and
// CENTER turn it with the effect. A MoveRandom jitter is drawn anew at each rebuild.
class EffectMoveFollow : public EffectMove {
public:
    using EffectMove::EffectMove;

    void Start(EffectManager& manager, const Matrix& parent, const EffectAppear& appear) override;
    void Update(EffectManager& manager) override;
    void SetChannel(int channel, float x, float y) override;

private:
    void Apply(EffectManager& manager);

    const Matrix* parent_ = &Matrix::kIdentity;
    EffectFollowMove emitter_;
    EFFECT_DIR_TYPE dir_type_ = EFFECT_DIR_ROT;
    Vec2 position_;
};
