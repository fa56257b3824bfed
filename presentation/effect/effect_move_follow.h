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
    // What the transform is built from, as the last step left it.
    struct Pose {
        Vec2 position;
        float angle = 0;
        bool turns_with_parent = false;
        Matrix parent;  // the effect's transform at that step, when it turns with it
        bool scaled = false;
        Vec2 scale{1, 1};
    };

    void Apply(EffectManager& manager);
    void Build(Matrix& matrix) const override;

    const Matrix* parent_ = &Matrix::kIdentity;
    Vec2 move_random_;
    EFFECT_DIR_TYPE dir_type_ = EFFECT_DIR_ROT;
    Vec2 position_;
    Pose pose_;
};
