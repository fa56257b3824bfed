/*
 * Keeps a font sprite for a Font bone, set up from the file's text, alignment, blend and phase.
 * With no font key, or no font of that key in the file, no sprite exists and every method below
 * does nothing.
 */
#include "presentation/sprite_frame/sprite_frame_bone_font.h"

#include "presentation/sprite_frame/sprite_frame_anime_player.h"
#include "presentation/sprite_frame/sprite_frame_file.h"

void SpriteFrameBoneFont::CreateDrawable()
{
    if (GetDef().piece.IsZero())
        return;
    const Tov::Font* font = File().FindFont(GetDef().piece);
    if (!font)
        return;
    sprite_ = std::make_unique<Tov::FontSprite>(font);
    sprite_->text = File().GetBoneText(GetIndex());
    sprite_->align = File().GetBoneAlign(GetIndex());
    sprite_->color = GetDrawColor(nullptr);
    TakeBlendAndPhase(*sprite_);
}

void SpriteFrameBoneFont::ApplyAnime(const SpriteFrameAnimePlayer& player)
{
    if (!sprite_)
        return;
    sprite_->color = GetDrawColor(&player);
    const std::string* text = player.GetAnimatedText(GetIndex());
    // Text is copied only when the animated value differs. A missing text key keeps whatever text
    // was last set.
    if (text && sprite_->text != *text)
        sprite_->text = *text;
}

void SpriteFrameBoneFont::Reset()
{
    // Only the colour is restored; text and phase stay as last set.
    if (sprite_)
        sprite_->color = GetDrawColor(nullptr);
}

void SpriteFrameBoneFont::SetPhase(int phase)
{
    if (sprite_)
        sprite_->SetPriority(phase);
}

void SpriteFrameBoneFont::SetText(const std::string& text)
{
    if (sprite_)
        sprite_->text = text;
}

void SpriteFrameBoneFont::SetDrawColor(const Color& color)
{
    if (sprite_)
        sprite_->color = color;
}

void SpriteFrameBoneFont::Draw(const Matrix& outer)
{
    if (!sprite_)
        return;
    sprite_->matrix = GetWorld().Multiplied(outer);
    sprite_->Queue();
}
