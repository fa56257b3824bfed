/*
 * Runs a sprite frame at the particle's matrix, built with the manager's sprite-frame services.
 * Init and each Update run under a BoneParentScope on the particle's instance, which lasts until
 * the method returns, so the effects the bones start at those times nest in that instance. Create
 * starts the definition's animation. Without a file, sprite_ stays empty and every call is
 * skipped.
 */
#include "presentation/effect/effect_draw_obj_sprite_frame.h"

#include "presentation/effect/effect_file.h"
#include "presentation/effect/effect_manager.h"
#include "presentation/effect/effect_move.h"
#include "presentation/effect/effect_particle.h"

void EffectDrawObjSpriteFrame::Create(EffectManager& manager, const EffectFile& file, const Matrix& motion)
{
    const auto* def = std::get_if<EffectFrameDef>(&Def().type_data);
    const SpriteFrameFile* frame_file = def ? file.FindSpriteFrame(def->file) : nullptr;
    if (frame_file == nullptr)
        return;
    sprite_ = std::make_unique<SpriteFrame>(manager.GetSpriteFrameServices());
    // Opened after the sprite is built and before Init, so anything Init starts falls within its
    // reach.
    const EffectManager::BoneParentScope nested_in(manager, Particle().GetInstance());
    sprite_->Init(frame_file, motion);
    sprite_->Play(def->anime, 0);
}

void EffectDrawObjSpriteFrame::Update(EffectManager& manager, const EffectMove& motion)
{
    if (!sprite_)
        return;
    const EffectManager::BoneParentScope nested_in(manager, Particle().GetInstance());
    sprite_->Update(&motion.GetMatrix());
}

void EffectDrawObjSpriteFrame::Draw(const Matrix& outer)
{
    if (sprite_ && IsShown())
        sprite_->Draw(outer);
}

void EffectDrawObjSpriteFrame::SetVisible(bool visible)
{
    if (sprite_)
        sprite_->SetVisible(visible);
}

void EffectDrawObjSpriteFrame::SetPause(bool pause)
{
    if (sprite_)
        sprite_->SetPause(pause);
}

void EffectDrawObjSpriteFrame::SetColor(const Color& color)
{
    if (sprite_)
        sprite_->SetColor(color);
}
