#pragma once

#include <deque>
#include <memory>
#include <string>

#include "engine/core/matrix.h"
#include "engine/core/short_key.h"
#include "gameplay/player/player_state.h"

class SpriteFrame;
class SpriteFrameFile;

// The fighter's sprite as its states play it. An animation is started by name with its blend
// frames; the stage script may queue animations, and a queued one plays forced: until it ends
// no other animation starts (states still change). An animation the sprite lacks leaves the old
// one playing and counts as ended at once, so no state waits on it for ever. Without a sprite
// nothing plays and every animation counts as ended.
class FighterAnimation {
public:
    FighterAnimation();
    ~FighterAnimation();

    FighterAnimation(const FighterAnimation&) = delete;
    FighterAnimation& operator=(const FighterAnimation&) = delete;

    // The sprite of the file (none for null) at the root transform; false when memory ran out
    // for it (the out-of-memory message has then been shown).
    bool Create(const SpriteFrameFile* file, const Matrix& root);
    void Destroy();

    // One frame of the sprite at the root transform, paused or not; a forced animation that
    // has ended no longer holds others back.
    void Step(const Matrix& root, bool paused);
    void Play(const ShortKey& name, int blend_frames);
    void Queue(const ShortKey& name, int blend_frames);
    // The front of the queue plays forced when the sprite has it (whatever plays); one the
    // sprite lacks stays at the front for a later try.
    void PlayQueued();

    bool IsEnded() const;
    bool IsForced() const { return forced_; }
    // The playing animation's name; the zero key without a sprite.
    ShortKey Name() const;
    // The value of the sprite's notification of that key in this frame, or null.
    const std::string* Notify(const ShortKey& key) const;
    SpriteFrame* Sprite() const { return sprite_.get(); }

private:
    std::unique_ptr<SpriteFrame> sprite_;
    std::deque<PlayerAnimeCommand> queue_;
    bool forced_ = false;
    // The last animation asked for is not in the sprite.
    bool missing_ = false;
};
