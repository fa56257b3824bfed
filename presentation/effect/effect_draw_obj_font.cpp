/*
 * Shows a text through a font sprite, placed on each drawn frame at the motion's matrix times the
 * outer transform. Create keeps the motion pointer, then builds the sprite only when the font is
 * found and the budget holds four vertices per text byte, for example 12 for "ABC".
 */
#include "presentation/effect/effect_draw_obj_font.h"

#include "presentation/effect/effect_file.h"

namespace {

// A byte of the text stands for a character at most.
constexpr std::size_t kVerticesPerCharacter = 4;

}  // namespace

void EffectDrawObjFont::Create(EffectManager& /*manager*/, const EffectFile& file, const Matrix& motion)
{
    motion_ = &motion;
    const auto* def = std::get_if<EffectFontDef>(&Def().type_data);
    const Tov::Font* font = def ? file.FindFont(def->font) : nullptr;
    if (font == nullptr || !TakeVertices(kVerticesPerCharacter * def->text.size()))
        return;
    sprite_ = std::make_unique<Tov::FontSprite>(font);
    sprite_->SetPriority(Def().phase);
    sprite_->SetBlendMode(Def().blend);
    sprite_->align = def->align;
    sprite_->text = def->text;
}

void EffectDrawObjFont::Draw(const Matrix& outer)
{
    if (!sprite_ || !IsShown())
        return;
    sprite_->matrix = motion_->Multiplied(outer);
    sprite_->Queue();
}

void EffectDrawObjFont::SetColor(const Color& color)
{
    if (sprite_)
        sprite_->color = color;
}
