/*
 * Draws a dummy bone as an arrow only while the process-wide switch is on. The arrow colour is
 * fixed when the bone is bound.
 */
#include "presentation/sprite_frame/sprite_frame_bone_dummy.h"

void SpriteFrameBoneDummy::CreateDrawable()
{
    arrow_ = std::make_unique<Tov::ShapeArrowLine>();
    arrow_->SetColor(GetDef().color);
}

void SpriteFrameBoneDummy::Draw(const Matrix& outer)
{
    if (!IsDrawDummyBone())
        return;
    const Matrix m = GetWorld().Multiplied(outer);
    arrow_->QueueArrow(m.m[6], m.m[7], m.m[6] + kArrowLength * m.m[3], m.m[7] + kArrowLength * m.m[4]);
}
