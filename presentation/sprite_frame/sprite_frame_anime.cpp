#include "presentation/sprite_frame/sprite_frame_anime.h"

#include <utility>

void SpriteFrameAnime::Init(int bone_count, int end, bool loop, int loop_frame)
{
    const std::size_t count = bone_count > 0 ? static_cast<std::size_t>(bone_count) : 0;
    tracks_.clear();
    tracks_.resize(count);
    events_.clear();
    events_.resize(count);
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
    std::unique_ptr<Track>& track = tracks_[static_cast<std::size_t>(bone)];
    if (!track)
        track = std::make_unique<Track>();
    RaiseEnd(key.frame);
    (*track)[static_cast<std::size_t>(channel)].push_back(std::move(key));
}

void SpriteFrameAnime::AddEvent(int bone, SpriteFrameEvent event)
{
    if (!HasBone(bone))
        return;
    RaiseEnd(event.frame);
    events_[static_cast<std::size_t>(bone)].push_back(std::move(event));
}

void SpriteFrameAnime::AddNotify(SpriteFrameNotify notify)
{
    RaiseEnd(notify.frame);
    notifies_.push_back(std::move(notify));
}

bool SpriteFrameAnime::HasNoTrack(int bone) const
{
    return !HasBone(bone) || !tracks_[static_cast<std::size_t>(bone)];
}

bool SpriteFrameAnime::IsChannelEmpty(int bone, SPRITE_FRAME_KEY_TYPE channel) const
{
    return GetKeyCount(bone, channel) == 0;
}

int SpriteFrameAnime::GetKeyCount(int bone, SPRITE_FRAME_KEY_TYPE channel) const
{
    if (HasNoTrack(bone) || channel < 0 || channel >= kSpriteFrameKeyTypeCount)
        return 0;
    return static_cast<int>((*tracks_[static_cast<std::size_t>(bone)])[static_cast<std::size_t>(channel)].size());
}

const SpriteFrameKey* SpriteFrameAnime::GetKey(int bone, SPRITE_FRAME_KEY_TYPE channel, int i) const
{
    if (i < 0 || i >= GetKeyCount(bone, channel))
        return nullptr;
    return &(*tracks_[static_cast<std::size_t>(bone)])[static_cast<std::size_t>(channel)][static_cast<std::size_t>(i)];
}

const SpriteFrameEvent* SpriteFrameAnime::GetEvent(int bone, int i) const
{
    if (i < 0 || i >= GetEventCount(bone))
        return nullptr;
    return &events_[static_cast<std::size_t>(bone)][static_cast<std::size_t>(i)];
}

int SpriteFrameAnime::GetEventCount(int bone) const
{
    return HasBone(bone) ? static_cast<int>(events_[static_cast<std::size_t>(bone)].size()) : 0;
}

const SpriteFrameNotify* SpriteFrameAnime::GetNotify(int i) const
{
    if (i < 0 || i >= GetNotifyCount())
        return nullptr;
    return &notifies_[static_cast<std::size_t>(i)];
}
