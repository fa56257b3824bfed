/*
 * Opens the audio output through the opener given at construction, handing it a callback that runs
 * mixer_ on the output's thread, then unpauses it. The master volume becomes a millibel level set
 * on the mixer under the output's lock. Voices are given this device, through which they reach the
 * mixer and the lock.
 */
#include "engine/sound/sound_device_sdl.h"

#include "engine/core/log.h"
#include "engine/sound/sound_object_sdl.h"
#include "engine/sound/sound_object_stream_sdl.h"
#include "engine/sound/sound_volume.h"

#include <algorithm>
#include <cmath>

namespace Tov {

SoundDeviceSdl::SoundDeviceSdl() : SoundDeviceSdl(platform::OpenAudioOutput)
{
}

SoundDeviceSdl::SoundDeviceSdl(OutputOpener open_output) : open_output_(std::move(open_output))
{
}

SoundDeviceSdl::~SoundDeviceSdl()
{
    // The output's thread must be gone before the mixer it calls.
    output_.reset();
}

bool SoundDeviceSdl::Init()
{
    Log::Write("　　□SDLオーディオ初期化開始");
    output_ = open_output_(SoundMixer::kRate, [this](std::int16_t* samples, int frames) {
        mixer_.Mix(samples, frames);
    });
    if (!output_) {
        Log::Write("　　×SDLオーディオ初期化失敗");
        return false;
    }
    output_->SetPaused(false);
    Log::Write("　　▽オーディオドライバ[%s]", output_->DriverName().c_str());
    Log::Write("　　○SDLオーディオ初期化完了");
    Log::Write("　　----------------------------------------");
    return true;
}

void SoundDeviceSdl::SetMasterVolume(float volume)
{
    if (!output_)
        return;
    float v = ClampVolume(volume);
    // Example: v = 0.25 gives 2500 + kSilentMillibels; trunc drops any fraction of a hundredth.
    int millibels = static_cast<int>(std::trunc(v * 10000.0f)) + kSilentMillibels;
    // The lock keeps the output's thread from mixing while the gain changes.
    DeviceLock lock(*this);
    mixer_.SetMasterGain(MillibelsToAmplitude(millibels));
}

void SoundDeviceSdl::SetPaused(bool paused)
{
    if (output_)
        output_->SetPaused(paused);
}

std::unique_ptr<SoundObject> SoundDeviceSdl::MakeVoice(const SoundFile& file, bool loop)
{
    if (!output_)
        return nullptr;
    return std::make_unique<SoundObjectSdl>(*this, file, loop);
}

std::unique_ptr<SoundObject> SoundDeviceSdl::MakeStreamVoice(const SoundFile& file, bool loop)
{
    if (!output_)
        return nullptr;
    return std::make_unique<SoundObjectStreamSdl>(*this, file, loop);
}

}  // namespace Tov
