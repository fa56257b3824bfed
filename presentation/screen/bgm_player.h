#pragma once

#include <string>

#include "engine/core/tracking_ptr.h"

class ResourceManager;
class SoundManager;
class SoundResource;

namespace Tov {
class Sound;
}

// The one background-music channel: one looping track at a time in the music group, with
// straight-line volume fades stepped once per frame by Update.
//
// A track is known by the first seven characters of its file's base name: playing a path of
// the same key as the current track changes nothing (the volume argument is unused and a
// running fade goes on), unless the track's sound was deleted meanwhile (a scene switch
// deleting every sound), which starts it again. A new fade always starts from the base
// volume, the last one set by Play, SetVolume or the end of a fade, not from the volume
// reached so far, so a fade that interrupts another may jump. Volumes are the sound's own;
// the sound manager multiplies them by the music group's volume.
class BgmPlayer {
public:
    // A null sound manager keeps the player silent.
    BgmPlayer(ResourceManager& resources, SoundManager* sounds);
    ~BgmPlayer();

    BgmPlayer(const BgmPlayer&) = delete;
    BgmPlayer& operator=(const BgmPlayer&) = delete;

    void Play(const std::string& path, float volume);
    void Stop();
    // Sets the volume at once and cancels any fade.
    void SetVolume(float volume);
    void FadeTo(int frames, float volume);
    // A fade to silence that stops the track when it ends.
    void FadeOut(int frames);
    void Update();

    Tov::Sound* GetVoice() const { return voice_.Get(); }
    SoundResource* GetTrack() const { return track_; }
    float GetBaseVolume() const { return base_volume_; }
    bool IsFading() const { return fade_length_ > 0; }

private:
    void StartVoice(float volume);
    void CancelFade();

    ResourceManager& resources_;
    SoundManager* sounds_;
    SoundResource* track_ = nullptr;
    TrackingPtr<Tov::Sound> voice_;
    int fade_length_ = 0;
    int fade_counter_ = 0;
    bool stop_at_end_ = false;
    float base_volume_ = 0.0f;
    float target_volume_ = 0.0f;
};
