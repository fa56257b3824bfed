/*
 * Forwards a particle's life to an effect instance created through the manager and parented to the
 * particle's instance. Create makes it from the file's effect of the definition's name, at the
 * motion matrix. Update moves it to the motion each frame, and End, Stop, visibility, pause and
 * color pass straight through to it. Every call checks the tracking pointer first, so an effect
 * that was never found, or has already gone, is skipped.
 */
#include "presentation/effect/effect_draw_obj_effect.h"

#include "presentation/effect/effect_file.h"
#include "presentation/effect/effect_instance.h"
#include "presentation/effect/effect_manager.h"
#include "presentation/effect/effect_move.h"
#include "presentation/effect/effect_particle.h"

EffectDrawObjEffect::~EffectDrawObjEffect()
{
    if (nested_)
        nested_->Stop();
    nested_.Reset();
}

void EffectDrawObjEffect::Create(EffectManager& manager, const EffectFile& file, const Matrix& motion)
{
    const auto* def = std::get_if<EffectEffectDef>(&Def().type_data);
    if (def == nullptr)
        return;
    nested_.Assign(manager.Create(file.FindEffect(def->effect), motion, &Particle().GetInstance()));
}

void EffectDrawObjEffect::Update(EffectManager& /*manager*/, const EffectMove& motion)
{
    if (nested_)
        nested_->SetMatrix(motion.GetMatrix());
}

void EffectDrawObjEffect::Draw(const Matrix& /*outer*/) {}

void EffectDrawObjEffect::End()
{
    if (nested_)
        nested_->End();
}

void EffectDrawObjEffect::Stop()
{
    if (nested_)
        nested_->Stop();
}

void EffectDrawObjEffect::SetVisible(bool visible)
{
    if (nested_)
        nested_->SetVisible(visible);
}

void EffectDrawObjEffect::SetPause(bool pause)
{
    if (nested_)
        nested_->SetPause(pause);
}

void EffectDrawObjEffect::SetColor(const Color& color)
{
    if (nested_)
        nested_->SetColor(color);
}
