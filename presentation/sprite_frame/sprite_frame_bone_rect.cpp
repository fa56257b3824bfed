/*
 * Keeps a rect sprite for a Rect bone that shows a named piece from the file's textures. The
 * sprite is drawn shifted so that the centre lands on the bone origin. Animation can swap the
 * piece, centre, colour and piece index each frame, and Reset puts back the definition's piece,
 * colour and index.
 */
#include "presentation/sprite_frame/sprite_frame_bone_rect.h"

#include "presentation/sprite_frame/sprite_frame_anime_player.h"
#include "presentation/sprite_frame/sprite_frame_file.h"

void SpriteFrameBoneRect::CreateDrawable()
{
    // The centre is set before the piece check, so a bone without a piece still tracks it.
    center_ = GetDef().center;
    if (GetDef().piece.IsZero())
        return;
    sprite_ = std::make_unique<Tov::RectSprite>();
    ShowPiece(GetDef().piece);
    sprite_->SetColor(GetDrawColor(nullptr));
    // An index fixed through SetIndex before binding wins; otherwise the sprite starts at index 0.
    sprite_->SetPieceIndex(fixed_index_ >= 0 ? fixed_index_ : 0);
    TakeBlendAndPhase(*sprite_);
}

// A piece the file does not have leaves the sprite as it was.
void SpriteFrameBoneRect::ShowPiece(const ShortKey& name)
{
    piece_name_ = name;
    if (const Tov::Piece* piece = File().FindPiece(name))
        sprite_->SetPiece(piece, File().FindTexture(piece->GetTextureKey()));
}

void SpriteFrameBoneRect::ApplyAnime(const SpriteFrameAnimePlayer& player)
{
    center_ = player.GetAnimatedCenter(GetIndex());
    if (!sprite_)
        return;
    const ShortKey piece = player.GetAnimatedPiece(GetIndex());
    // A zero key means no animated piece here, so the current piece stays. A key equal to the
    // shown one is not looked up again.
    if (!piece.IsZero() && piece != piece_name_)
        ShowPiece(piece);
    sprite_->SetColor(GetDrawColor(&player));
    sprite_->SetPieceIndex(fixed_index_ >= 0 ? fixed_index_ : player.GetAnimatedIndex(GetIndex()));
}

void SpriteFrameBoneRect::Reset()
{
    if (!sprite_)
        return;
    ShowPiece(GetDef().piece);
    sprite_->SetColor(GetDrawColor(nullptr));
    sprite_->SetPieceIndex(fixed_index_ >= 0 ? fixed_index_ : 0);
}

Rect SpriteFrameBoneRect::GetBounds() const
{
    if (!sprite_)
        return Rect();
    const Vec2& size = sprite_->GetSize();
    // Gives bounds in the bone's frame. For example, size 64x32 with centre 32,16 gives -32,-16 to
    // 32,16.
    return Rect(-center_.x, -center_.y, size.x - center_.x, size.y - center_.y);
}

void SpriteFrameBoneRect::SetPhase(int phase)
{
    if (sprite_)
        sprite_->SetPriority(phase);
}

void SpriteFrameBoneRect::SetDrawColor(const Color& color)
{
    if (sprite_)
        sprite_->SetColor(color);
}

void SpriteFrameBoneRect::Draw(const Matrix& outer)
{
    if (!sprite_)
        return;
    Matrix pivot;
    pivot.m[6] = -center_.x;
    pivot.m[7] = -center_.y;
    // The pivot shift is applied first, in the bone's own frame, then the world and outer
    // transforms.
    sprite_->QueueTransformed(pivot.Multiplied(GetWorld()).Multiplied(outer));
}
