#pragma once

#include <array>
#include <map>
#include <vector>

#include "presentation/sprite_frame/sprite_frame_records.h"

// One animation of a sprite-frame file: per bone an optional track of eight key lists (one
// per channel) and a list of events, plus the animation's notifies. Everything stays in
// file order; nothing is sorted. Every key, event and notify added raises End to its frame,
// so End is at least the last frame used anywhere.
//
// Only the bones the animation names take storage: a file of many bones and many empty
// animations costs one small record per animation, not one slot per bone in each.
class SpriteFrameAnime {
public:
    using Track = std::array<std::vector<SpriteFrameKey>, kSpriteFrameKeyTypeCount>;

    // Empties the animation for bone_count bones.
    void Init(int bone_count, int end, bool loop, int loop_frame);

    // A bone outside the animation's bones is ignored.
    void AddKey(int bone, SPRITE_FRAME_KEY_TYPE channel, SpriteFrameKey key);
    void AddEvent(int bone, SpriteFrameEvent event);
    void AddNotify(SpriteFrameNotify notify);

    // True until a key is added for the bone; events alone make no track.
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

    int GetBoneCount() const { return bone_count_; }
    // The bones that have keys or events in this animation.
    int GetNamedBoneCount() const { return static_cast<int>(bones_.size()); }
    int GetEnd() const { return end_; }
    bool IsLoop() const { return loop_; }
    int GetLoopFrame() const { return loop_frame_; }

private:
    struct BoneAnime {
        bool has_track = false;
        Track keys;
        std::vector<SpriteFrameEvent> events;
    };

    bool HasBone(int bone) const { return bone >= 0 && bone < bone_count_; }
    const BoneAnime* Find(int bone) const;
    const std::vector<SpriteFrameKey>* Keys(int bone, SPRITE_FRAME_KEY_TYPE channel) const;
    void RaiseEnd(int frame);

    int bone_count_ = 0;
    std::map<int, BoneAnime> bones_;
    std::vector<SpriteFrameNotify> notifies_;
    int end_ = 0;
    bool loop_ = false;
    int loop_frame_ = 0;
};
