#pragma once

#include "engine/core/tracking_ptr.h"

#include <memory>

class SoundManager;

namespace Tov {

class SoundObject;

// One playing or playable sound with its own voice. Holders that want to keep it (music, a
// looping effect) hold a TrackingPtr<Sound>; one that nobody holds is deleted by the sound
// manager once it has stopped, or at once when it loops. What the voice is sent is the
// effective volume: 0 while muted, else the group's volume times the sound's own.
class Sound {
public:
    enum class State { New = 0, Playing = 1, Stopped = 2, Paused = 3 };

    explicit Sound(const SoundManager& manager);
    ~Sound();

    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    // Stops the voice if needed, rewinds and plays it from the start.
    bool Start();
    bool Stop();
    // Pausing works only while playing, resuming only while paused; resuming does not send
    // the volume again, as the group volume reaches paused sounds too.
    bool Pause(bool pause);
    void SetVolume(float volume);
    void SetPan(float pan);
    void SetMute(bool mute);
    float GetVolume() const;
    void ApplyVolume();
    void Attach(std::unique_ptr<SoundObject> voice, int group);
    // The voice's own update; a playing sound whose voice has stopped by itself stops.
    void Update();
    bool IsDisposable() const;

    State GetState() const { return state_; }
    int GetGroup() const { return group_; }
    bool IsMuted() const { return mute_; }
    float GetPan() const { return pan_; }
    TrackerList& Trackers() { return trackers_; }

private:
    const SoundManager& manager_;
    TrackerList trackers_;
    std::unique_ptr<SoundObject> voice_;
    State state_ = State::New;
    int group_ = 1;
    bool mute_ = false;
    float volume_ = 1.0f;
    float pan_ = 0.0f;
};

}  // namespace Tov
