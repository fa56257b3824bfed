#pragma once

#include "presentation/effect/effect_appear.h"
#include "presentation/effect/effect_move.h"

// A particle on an ellipse around the effect's origin, rebuilt from the instance's root
// transform every frame. Angle 0 sits above the centre and growing angles run clockwise;
// the axis scale squashes the circle and the axis angle turns the squashed shape. DirType
// FIX keeps the particle's own rotation, FOLLOW turns it along its path, CENTER turns its
// local +y axis away from the centre, ROT turns it with the effect.
class EffectMoveCircular : public EffectMove {
public:
    using EffectMove::EffectMove;

    void Start(EffectManager& manager, const Matrix& parent, const EffectAppear& appear) override;
    void Update(EffectManager& manager) override;
    void SetChannel(int channel, float x, float y) override;

private:
    void Apply();

    const Matrix* parent_ = &Matrix::kIdentity;
    float distance_ = 0;
    float angle_ = 0;
    float angle_speed_ = 0;
    Vec2 axis_scale_{1, 1};
    float axis_angle_ = 0;
    EFFECT_DIR_TYPE dir_type_ = EFFECT_DIR_ROT;
};
