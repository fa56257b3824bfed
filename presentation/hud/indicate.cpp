/*
 * Builds a HUD indicator from its IndicateData. Setup places it at the data's Pos and creates the
 * sprite frame the data names; Open and Close play the data's animations and flip the open state.
 * Update advances the sprite frame, marks the indicator finished once a removing close has ended,
 * then lets the base reapply its bone overrides. The Find methods pass through to the data and
 * give null without it.
 */
#include "presentation/hud/indicate.h"

#include "engine/core/fatal_error.h"
#include "presentation/hud/indicate_data.h"
#include "presentation/sprite_frame/sprite_frame.h"

Indicate::Indicate(IndicateManager* manager) : manager_(manager)
{
}

Indicate::~Indicate()
{
    sprite_.reset();
}

void Indicate::Setup(const IndicateData* data)
{
    data_ = data;
    if (!data_)
        return;
    matrix_ = Matrix();
    // These are the translation entries, the same ones DrawnArea reads as the root's place.
    matrix_.m[6] = data_->GetPos().x;
    matrix_.m[7] = data_->GetPos().y;
    if (const SpriteFrameFile* file = data_->FindSpriteFrame(data_->GetSprite())) {
        sprite_ = NewOrFatal<SpriteFrame>();
        if (sprite_)
            sprite_->Init(file, matrix_);
    }
    // The open animation plays at setup only when the data starts the indicator open.
    if (sprite_ && data_->IsInitOpen() && !data_->GetOpenAnime().IsZero())
        sprite_->Play(data_->GetOpenAnime(), 0);
    open_ = data_->IsInitOpen();
}

void Indicate::Open()
{
    // Without a sprite frame, or when already open, nothing changes; this is why a spriteless
    // indicator ignores Open.
    if (!sprite_ || open_)
        return;
    if (!data_->GetOpenAnime().IsZero())
        sprite_->Play(data_->GetOpenAnime(), 0);
    open_ = true;
    // Opening again cancels a removal asked for by an earlier Close(true).
    remove_after_close_ = false;
}

void Indicate::Close(bool remove_after_close)
{
    if (!sprite_ || !open_)
        return;
    const ShortKey& anime = data_->GetCloseAnime();
    // A named animation the sprite frame lacks counts as no close animation, so CloseHasEnded is
    // true at once.
    close_animated_ = !anime.IsZero() && sprite_->HasAnime(anime);
    if (!anime.IsZero())
        sprite_->Play(anime, 0);
    open_ = false;
    remove_after_close_ = remove_after_close;
}

bool Indicate::IsAnimating() const
{
    return sprite_ && sprite_->IsPlaying() && !sprite_->IsAnimeEnd();
}

bool Indicate::CloseHasEnded() const
{
    // Without a close animation there is nothing to wait for, whatever still plays.
    return !close_animated_ || !sprite_->IsPlaying() || sprite_->IsAnimeEnd();
}

void Indicate::Update()
{
    if (sprite_) {
        sprite_->Update(&matrix_);
        // Only a closed indicator whose Close asked for removal finishes here; Finish sets the
        // flag directly.
        if (!open_ && remove_after_close_ && CloseHasEnded())
            finished_ = true;
    }
    // The base's bone overrides are applied after the sprite frame's own update.
    IndicateBase::Update();
}

void Indicate::Draw(const Matrix& matrix)
{
    if (sprite_)
        sprite_->Draw(matrix);
    IndicateBase::Draw(matrix);
}

const Tov::Piece* Indicate::FindPiece(const ShortKey& key) const
{
    // Without data, every lookup gives null.
    return data_ ? data_->FindPiece(key) : nullptr;
}

const Texture* Indicate::FindTexture(const ShortKey& key) const
{
    return data_ ? data_->FindTexture(key) : nullptr;
}

const IndicateMarkerData* Indicate::FindMarker(const ShortKey& bone) const
{
    return data_ ? data_->FindMarker(bone) : nullptr;
}

const IndicateSpinData* Indicate::FindSpin(const ShortKey& bone) const
{
    return data_ ? data_->FindSpin(bone) : nullptr;
}

const IndicateLineGraphData* Indicate::FindLineGraph(const ShortKey& bone) const
{
    return data_ ? data_->FindLineGraph(bone) : nullptr;
}
