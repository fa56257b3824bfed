/*
 * Tracks one sound's state over its voice: Start, Stop and Pause move state_ only when the voice
 * call succeeds. Every level reaching the voice is GetVolume, the manager's group volume times the
 * sound's own, or 0 while muted. Update runs the voice and notices when it has finished by itself.
 */
#include "engine/sound/sound.h"

#include "engine/sound/sound_manager.h"
#include "engine/sound/sound_object.h"
#include "engine/sound/sound_volume.h"

#include <algorithm>
#include <cmath>

namespace Tov {

Sound::Sound(const SoundManager& manager) : manager_(manager)
{
}

Sound::~Sound()
{
    trackers_.Clear();
}

bool Sound::Start()
{
    if (!voice_)
        return false;
    // A voice that refuses to stop leaves state_ as it was; the rewind still goes ahead.
    if (state_ != State::Stopped && voice_->Stop())
        state_ = State::Stopped;
    if (!voice_->Rewind())
        return false;
    // The level goes out before the voice plays, so no sample of the new start is mixed at
    // the old level.
    voice_->SetVolume(GetVolume());
    if (!voice_->Play())
        return false;
    state_ = State::Playing;
    return true;
}

bool Sound::Stop()
{
    if (!voice_ || !voice_->Stop())
        return false;
    state_ = State::Stopped;
    return true;
}

bool Sound::Pause(bool pause)
{
    if (!voice_)
        return false;
    if (pause) {
        if (state_ != State::Playing || !voice_->Stop())
            return false;
        state_ = State::Paused;
        return true;
    }
    if (state_ != State::Paused || !voice_->Play())
        return false;
    state_ = State::Playing;
    return true;
}

void Sound::SetVolume(float volume)
{
    if (!voice_)
        return;
    volume_ = ClampVolume(volume);
    // While muted only the stored level changes; SetMute sends it when unmuting.
    if (!mute_)
        voice_->SetVolume(GetVolume());
}

void Sound::SetPan(float pan)
{
    if (!voice_)
        return;
    // NaN becomes centre; other values are clamped, e.g. 1.5 becomes 1.
    pan_ = std::isnan(pan) ? 0.0f : std::clamp(pan, -1.0f, 1.0f);
    voice_->SetPan(pan_);
}

void Sound::SetMute(bool mute)
{
    if (!voice_ || mute == mute_)
        return;
    mute_ = mute;
    voice_->SetVolume(GetVolume());
}

float Sound::GetVolume() const
{
    if (mute_)
        return 0.0f;
    return manager_.GetGroupVolume(group_) * volume_;
}

void Sound::ApplyVolume()
{
    // Muted sounds stay at 0, so a group change is not sent to them.
    if (mute_ || !voice_)
        return;
    voice_->SetVolume(GetVolume());
}

void Sound::Attach(std::unique_ptr<SoundObject> voice, int group)
{
    voice_ = std::move(voice);
    group_ = group;
    state_ = State::Stopped;
}

void Sound::Update()
{
    if (!voice_)
        return;
    voice_->Update();
    if (state_ == State::Playing && !voice_->IsPlaying()) {
        voice_->Stop();
        state_ = State::Stopped;
    }
}

bool Sound::IsDisposable() const
{
    if (trackers_.Size() != 0)
        return false;
    // Unheld, it may go once stopped, without a voice, or when it loops, as a looping sound nobody
    // holds could never be stopped.
    return state_ == State::Stopped || !voice_ || voice_->IsLooping();
}

}  // namespace Tov
