/*
 * Keeps a ring sprite for a Ring bone, built from the ring parameters the file accepted for this
 * bone. A bone with no accepted ring, no piece key or fewer than two points gets no sprite and
 * draws nothing. The outer radius serves as the bone's radius. Piece, colour and index follow the
 * animation, and the index reaches the sprite only when it changes.
 */
#include "presentation/sprite_frame/sprite_frame_bone_ring.h"

#include "presentation/sprite_frame/sprite_frame_anime_player.h"
#include "presentation/sprite_frame/sprite_frame_file.h"

void SpriteFrameBoneRing::CreateDrawable()
{
    const SpriteFrameRingParam* ring = File().GetBoneRing(GetIndex());
    // The ring lookup fails for a bone whose ring the file refused for its vertex total.
    if (!ring || GetDef().piece.IsZero() || ring->num < 2)
        return;
    sprite_ = std::make_unique<Tov::RingSprite>(ring->radius_a, ring->radius_b, ring->angle, ring->num, ring->divide);
    radius_b_ = ring->radius_b;
    ShowPiece(GetDef().piece);
    sprite_->SetColor(GetDrawColor(nullptr));
    SetPieceIndex(0);
    TakeBlendAndPhase(*sprite_);
}

void SpriteFrameBoneRing::ShowPiece(const ShortKey& name)
{
    piece_name_ = name;
    if (const Tov::Piece* piece = File().FindPiece(name)) {
        sprite_->SetPiece(piece, File().FindTexture(piece->GetTextureKey()));
        // After a piece change the cached index is 0, so a following SetPieceIndex(0) counts as no
        // change.
        piece_index_ = 0;
    }
}

// Setting an index lays out every segment again, so only a change is passed on.
void SpriteFrameBoneRing::SetPieceIndex(int index)
{
    if (index == piece_index_)
        return;
    piece_index_ = index;
    sprite_->SetPieceIndex(index);
}

void SpriteFrameBoneRing::ApplyAnime(const SpriteFrameAnimePlayer& player)
{
    if (!sprite_)
        return;
    const ShortKey piece = player.GetAnimatedPiece(GetIndex());
    if (!piece.IsZero() && piece != piece_name_)
        ShowPiece(piece);
    sprite_->SetColor(GetDrawColor(&player));
    SetPieceIndex(player.GetAnimatedIndex(GetIndex()));
}

void SpriteFrameBoneRing::Reset()
{
    if (!sprite_)
        return;
    ShowPiece(GetDef().piece);
    sprite_->SetColor(GetDrawColor(nullptr));
    SetPieceIndex(0);
}

float SpriteFrameBoneRing::GetRadius() const
{
    // Returns zero when no sprite was made, even if the file gave a radius.
    return sprite_ ? radius_b_ : 0.0f;
}

void SpriteFrameBoneRing::SetPhase(int phase)
{
    if (sprite_)
        sprite_->SetPriority(phase);
}

void SpriteFrameBoneRing::SetAngle(float angle)
{
    if (sprite_)
        sprite_->SetArc(angle);
}

void SpriteFrameBoneRing::SetDrawColor(const Color& color)
{
    if (sprite_)
        sprite_->SetColor(color);
}

void SpriteFrameBoneRing::Draw(const Matrix& outer)
{
    if (sprite_)
        sprite_->QueueTransformed(GetWorld().Multiplied(outer));
}
