/*
 * Wraps one SpriteFrame and decides what may play on it. Play starts an animation unless a forced
 * one is running. PlayQueued plays the front of the script's queue and marks it forced. Step
 * advances the sprite and clears the forced flag once that animation ends. When a requested name
 * is absent, missing_ makes IsEnded report true at once.
 */
#include "gameplay/player/fighter_animation.h"

#include "engine/core/fatal_error.h"
#include "presentation/sprite_frame/sprite_frame.h"

FighterAnimation::FighterAnimation() = default;

FighterAnimation::~FighterAnimation() = default;

bool FighterAnimation::Create(const SpriteFrameFile* file, const Matrix& root)
{
    sprite_ = NewOrFatal<SpriteFrame>();
    if (!sprite_)
        return false;
    sprite_->Init(file, root);
    return true;
}

void FighterAnimation::Destroy()
{
    sprite_.reset();
}

void FighterAnimation::Step(const Matrix& root, bool paused)
{
    sprite_->SetPause(paused);
    sprite_->Update(&root);
    // Clearing forced_ after Update means Play calls from the next state change onward take effect
    // again.
    if (forced_ && sprite_->IsAnimeEnd())
        forced_ = false;
}

void FighterAnimation::Play(const ShortKey& name, int blend_frames)
{
    if (forced_ || !sprite_)
        return;
    // Returning here leaves the old animation running, while missing_ lets IsEnded end the waiting
    // state.
    if (!sprite_->HasAnime(name)) {
        missing_ = true;
        return;
    }
    missing_ = false;
    sprite_->Play(name, blend_frames);
}

void FighterAnimation::Queue(const ShortKey& name, int blend_frames)
{
    queue_.push_back(PlayerAnimeCommand{name, blend_frames});
}

void FighterAnimation::PlayQueued()
{
    if (queue_.empty() || !sprite_)
        return;
    const PlayerAnimeCommand& front = queue_.front();
    if (!sprite_->HasAnime(front.name))
        return;
    sprite_->Play(front.name, front.blend_frames);
    forced_ = true;
    missing_ = false;
    queue_.pop_front();
}

bool FighterAnimation::IsEnded() const
{
    return !sprite_ || (missing_ && !forced_) || sprite_->IsAnimeEnd();
}

ShortKey FighterAnimation::Name() const
{
    return sprite_ ? sprite_->GetAnimeName() : ShortKey();
}

const std::string* FighterAnimation::Notify(const ShortKey& key) const
{
    return sprite_ ? sprite_->GetNotify(key) : nullptr;
}
