/*
 * Draws one rect sprite of a piece, placed so that its Center lies on the particle's origin, and
 * hands it to the instance's manager to queue. Create stores the motion pointer and looks up the
 * piece and its texture. Without a texture, sprite_ stays empty and every other call does nothing.
 */
#include "presentation/effect/effect_draw_obj_sprite.h"

#include "engine/graphics/piece.h"
#include "presentation/effect/effect_file.h"
#include "presentation/effect/effect_instance.h"
#include "presentation/effect/effect_manager.h"
#include "presentation/effect/effect_particle.h"

void EffectDrawObjSprite::Create(EffectManager& /*manager*/, const EffectFile& file, const Matrix& motion)
{
    motion_ = &motion;
    const auto* def = std::get_if<EffectSpriteDef>(&Def().type_data);
    if (def == nullptr)
        return;
    const Tov::Piece* piece = file.FindPiece(def->piece);
    const Texture* texture = piece ? file.FindTexture(piece->GetTextureKey()) : nullptr;
    if (texture == nullptr)
        return;
    center_ = def->center;
    sprite_.emplace();
    sprite_->SetPiece(piece, texture);
    sprite_->SetPriority(Def().phase);
    sprite_->SetBlendMode(Def().blend);
    sprite_->SetPieceIndex(def->index);
}

void EffectDrawObjSprite::Draw(const Matrix& outer)
{
    if (!sprite_ || !IsShown())
        return;
    // Translation(-Center) · motion, written out; the outer transform is mostly the identity.
    Matrix matrix = *motion_;
    // Shifts the origin by Center mapped through the motion's linear part: with no rotation or
    // scale, Center (16, 8) and a particle at (100, 50) give a translation of (84, 42).
    matrix.m[6] = motion_->m[6] - center_.x * motion_->m[0] - center_.y * motion_->m[3];
    matrix.m[7] = motion_->m[7] - center_.x * motion_->m[1] - center_.y * motion_->m[4];
    if (outer != Matrix::kIdentity)
        matrix.Multiply(outer);
    sprite_->PlaceTransformed(matrix);
    Particle().GetInstance().GetManager().QueueSprite(*sprite_);
}

void EffectDrawObjSprite::SetColor(const Color& color)
{
    if (sprite_)
        sprite_->SetColor(color);
}

void EffectDrawObjSprite::SetIndex(int /*id*/, int index)
{
    if (sprite_)
        sprite_->SetPieceIndex(index);
}
