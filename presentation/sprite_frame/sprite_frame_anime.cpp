/*
 * Builds and reads one animation's keys, events and notifies, stored sparsely in a map keyed by
 * bone index. Init has to come first, since it fixes the bone range that AddKey and AddEvent check
 * and clears earlier content. Every accepted add then raises End through RaiseEnd. The getters all
 * go through Find and Keys, so a bone or channel that was never filled reads as zero counts and
 * null pointers and gets no storage.
 */
#include "presentation/sprite_frame/sprite_frame_anime.h"

#include <utility>

void SpriteFrameAnime::Init(int bone_count, int end, bool loop, int loop_frame)
{
    // A negative count becomes 0, which makes HasBone false for every bone, so all later AddKey
    // and AddEvent calls are dropped; end is only a starting value that adds can raise but nothing
    // lowers.
    bone_count_ = bone_count > 0 ? bone_count : 0;
    bones_.clear();
    notifies_.clear();
    end_ = end;
    loop_ = loop;
    loop_frame_ = loop_frame;
}

void SpriteFrameAnime::RaiseEnd(int frame)
{
    if (frame > end_)
        end_ = frame;
}

void SpriteFrameAnime::AddKey(int bone, SPRITE_FRAME_KEY_TYPE channel, SpriteFrameKey key)
{
    if (!HasBone(bone) || channel < 0 || channel >= kSpriteFrameKeyTypeCount)
        return;
    // operator[] creates the bone's record on its first key; the check above keeps out-of-range
    // bones from ever getting one.
    BoneAnime& named = bones_[bone];
    named.has_track = true;
    RaiseEnd(key.frame);
    named.keys[static_cast<std::size_t>(channel)].push_back(std::move(key));
}

void SpriteFrameAnime::AddEvent(int bone, SpriteFrameEvent event)
{
    if (!HasBone(bone))
        return;
    RaiseEnd(event.frame);
    // Unlike AddKey this leaves has_track untouched, so a bone with only events still reports
    // HasNoTrack.
    bones_[bone].events.push_back(std::move(event));
}

void SpriteFrameAnime::AddNotify(SpriteFrameNotify notify)
{
    // Notifies belong to no bone, so there is no range check; a notify at frame 90 in an animation
    // with End 60 raises End to 90.
    RaiseEnd(notify.frame);
    notifies_.push_back(std::move(notify));
}

const SpriteFrameAnime::BoneAnime* SpriteFrameAnime::Find(int bone) const
{
    auto found = bones_.find(bone);
    return found == bones_.end() ? nullptr : &found->second;
}

const std::vector<SpriteFrameKey>* SpriteFrameAnime::Keys(int bone, SPRITE_FRAME_KEY_TYPE channel) const
{
    if (channel < 0 || channel >= kSpriteFrameKeyTypeCount)
        return nullptr;
    const BoneAnime* named = Find(bone);
    return named ? &named->keys[static_cast<std::size_t>(channel)] : nullptr;
}

bool SpriteFrameAnime::HasNoTrack(int bone) const
{
    const BoneAnime* named = Find(bone);
    return !named || !named->has_track;
}

bool SpriteFrameAnime::IsChannelEmpty(int bone, SPRITE_FRAME_KEY_TYPE channel) const
{
    return GetKeyCount(bone, channel) == 0;
}

int SpriteFrameAnime::GetKeyCount(int bone, SPRITE_FRAME_KEY_TYPE channel) const
{
    const std::vector<SpriteFrameKey>* keys = Keys(bone, channel);
    return keys ? static_cast<int>(keys->size()) : 0;
}

const SpriteFrameKey* SpriteFrameAnime::GetKey(int bone, SPRITE_FRAME_KEY_TYPE channel, int i) const
{
    const std::vector<SpriteFrameKey>* keys = Keys(bone, channel);
    if (!keys || i < 0 || i >= static_cast<int>(keys->size()))
        return nullptr;
    return &(*keys)[static_cast<std::size_t>(i)];
}

const SpriteFrameEvent* SpriteFrameAnime::GetEvent(int bone, int i) const
{
    const BoneAnime* named = Find(bone);
    if (!named || i < 0 || i >= static_cast<int>(named->events.size()))
        return nullptr;
    return &named->events[static_cast<std::size_t>(i)];
}

int SpriteFrameAnime::GetEventCount(int bone) const
{
    const BoneAnime* named = Find(bone);
    return named ? static_cast<int>(named->events.size()) : 0;
}

const SpriteFrameNotify* SpriteFrameAnime::GetNotify(int i) const
{
    if (i < 0 || i >= GetNotifyCount())
        return nullptr;
    return &notifies_[static_cast<std::size_t>(i)];
}
