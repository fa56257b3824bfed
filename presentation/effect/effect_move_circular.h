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
    // Where the particle stands on its ellipse.
    struct Place {
        float distance = 0;
        float angle = 0;
        Vec2 axis_scale{1, 1};
        float axis_angle = 0;
    };
    // What the transform is built from, as the last step left it.
    struct Pose {
        Place place;
        float rotation = 0;
        Matrix parent;  // the effect's transform at that step
        bool scaled = false;
        Vec2 scale{1, 1};
    };

    void Apply();
    // Builds over the transform of the step before, which a FOLLOW turn is taken from.
    void Build(Matrix& matrix) const override;

    const Matrix* parent_ = &Matrix::kIdentity;
    Place place_;
    float angle_speed_ = 0;
    EFFECT_DIR_TYPE dir_type_ = EFFECT_DIR_ROT;
    Pose pose_;
};
