#pragma once

#include <array>
#include <memory>
#include <vector>

#include "presentation/sprite_frame/sprite_frame_records.h"

// One animation of a sprite-frame file: per bone an optional track of eight key lists (one
// per channel) and a list of events, plus the animation's notifies. Everything stays in
// file order; nothing is sorted. Every key, event and notify added raises End to its frame,
// so End is at least the last frame used anywhere.
class SpriteFrameAnime {
public:
    using Track = std::array<std::vector<SpriteFrameKey>, kSpriteFrameKeyTypeCount>;

    // Empties the animation and makes bone_count empty track slots and event lists.
    void Init(int bone_count, int end, bool loop, int loop_frame);

    // A bone outside the animation's slots is ignored.
    void AddKey(int bone, SPRITE_FRAME_KEY_TYPE channel, SpriteFrameKey key);
    void AddEvent(int bone, SpriteFrameEvent event);
    void AddNotify(SpriteFrameNotify notify);

    bool HasNoTrack(int bone) const;
    // True also when the bone has no track.
    bool IsChannelEmpty(int bone, SPRITE_FRAME_KEY_TYPE channel) const;
    int GetKeyCount(int bone, SPRITE_FRAME_KEY_TYPE channel) const;
    // Null for an index outside its list.
    const SpriteFrameKey* GetKey(int bone, SPRITE_FRAME_KEY_TYPE channel, int i) const;
    const SpriteFrameEvent* GetEvent(int bone, int i) const;
    const SpriteFrameNotify* GetNotify(int i) const;
    int GetEventCount(int bone) const;
    int GetNotifyCount() const { return static_cast<int>(notifies_.size()); }

    int GetBoneCount() const { return static_cast<int>(tracks_.size()); }
    int GetEnd() const { return end_; }
    bool IsLoop() const { return loop_; }
    int GetLoopFrame() const { return loop_frame_; }

private:
    bool HasBone(int bone) const { return bone >= 0 && bone < GetBoneCount(); }
    void RaiseEnd(int frame);

    std::vector<std::unique_ptr<Track>> tracks_;
    std::vector<std::vector<SpriteFrameEvent>> events_;
    std::vector<SpriteFrameNotify> notifies_;
    int end_ = 0;
    bool loop_ = false;
    int loop_frame_ = 0;
};
