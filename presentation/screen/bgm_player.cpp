/*
 * Plays one looping music track held as a shared sound resource. Play loads or shares the track
 * and starts its voice through StartVoice, and Stop deletes the voice before releasing the track's
 * reference. FadeTo and FadeOut only set counters; Update counts them down once per frame and
 * moves the voice's volume on a straight line between base and target.
 */
#include "presentation/screen/bgm_player.h"

#include "engine/sound/sound.h"
#include "engine/sound/sound_manager.h"
#include "presentation/resource/resource_manager.h"
#include "presentation/resource/sound_resource.h"

BgmPlayer::BgmPlayer(ResourceManager& resources, SoundManager* sounds) : resources_(resources), sounds_(sounds)
{
}

BgmPlayer::~BgmPlayer()
{
    Stop();
}

void BgmPlayer::Play(const std::string& path, float volume)
{
    // Same key as the current track: it is kept, and its voice is started again only if that voice
    // was deleted.
    if (track_ && track_->Key() == ResourceManager::KeyOfPath(path)) {
        if (!voice_)
            StartVoice(volume);
        return;
    }
    // The old voice and track go first, so a failed load leaves the player stopped with no track.
    Stop();
    track_ = resources_.LoadOrShare<SoundResource>(path);
    if (track_)
        StartVoice(volume);
}

void BgmPlayer::StartVoice(float volume)
{
    CancelFade();
    base_volume_ = volume;
    if (sounds_)
        voice_.Assign(sounds_->Play(track_->Get(), SoundManager::kGroupMusic, true, volume));
}

void BgmPlayer::Stop()
{
    // The sound goes before the file it plays is released.
    if (voice_) {
        voice_->Stop();
        if (sounds_)
            sounds_->Delete(voice_.Get());
        voice_.Reset();
    }
    if (track_) {
        track_->Release();
        track_ = nullptr;
    }
    CancelFade();
    base_volume_ = 0.0f;
}

void BgmPlayer::CancelFade()
{
    fade_length_ = 0;
    fade_counter_ = 0;
    stop_at_end_ = false;
    target_volume_ = 0.0f;
}

void BgmPlayer::SetVolume(float volume)
{
    if (voice_)
        voice_->SetVolume(volume);
    base_volume_ = volume;
    CancelFade();
}

void BgmPlayer::FadeTo(int frames, float volume)
{
    target_volume_ = volume;
    fade_length_ = fade_counter_ = frames;
    stop_at_end_ = false;
}

void BgmPlayer::FadeOut(int frames)
{
    target_volume_ = 0.0f;
    fade_length_ = fade_counter_ = frames;
    stop_at_end_ = true;
}

void BgmPlayer::Update()
{
    if (!voice_ || fade_length_ <= 0)
        return;
    if (fade_counter_ > 0)
        --fade_counter_;
    // At zero a fade-out stops the track, and any other fade makes the target the new base volume
    // through SetVolume, which also ends the fade.
    if (fade_counter_ == 0) {
        if (stop_at_end_)
            Stop();
        else
            SetVolume(target_volume_);
        return;
    }
    // E.g. a 4-frame fade from 1.0 to 0.0: after the first update the counter is 3, left is 0.75
    // and the volume is 0.75.
    const float left = static_cast<float>(fade_counter_) / static_cast<float>(fade_length_);
    voice_->SetVolume(target_volume_ + left * (base_volume_ - target_volume_));
}
