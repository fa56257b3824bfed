/*
 * Opens the OpenAL output in Init and builds voices on it; every other call does nothing, or
 * returns null, while the output is not open, so a failed Init leaves a device that plays nothing.
 */
#include "engine/sound/sound_device_openal.h"

#include "engine/core/log.h"
#include "engine/sound/sound_object_openal.h"
#include "engine/sound/sound_object_stream_openal.h"
#include "engine/sound/sound_volume.h"

namespace Tov {

SoundDeviceOpenAl::~SoundDeviceOpenAl() = default;

bool SoundDeviceOpenAl::Init()
{
    Log::Write("　　□OpenAL初期化開始");
    output_ = platform::AlOutput::Open();
    if (!output_) {
        Log::Write("　　×OpenAL初期化失敗");
        return false;
    }
    Log::Write("　　○OpenAL初期化完了");
    Log::Write("　　----------------------------------------");
    return true;
}

void SoundDeviceOpenAl::SetMasterVolume(float volume)
{
    // The master volume is clamped by ClampVolume and passed on as the output's gain.
    if (output_)
        output_->SetMasterGain(ClampVolume(volume));
}

void SoundDeviceOpenAl::SetPaused(bool paused)
{
    if (output_)
        output_->SetPaused(paused);
}

std::unique_ptr<SoundObject> SoundDeviceOpenAl::MakeVoice(const SoundFile& file, bool loop)
{
    if (!output_)
        return nullptr;
    return std::make_unique<SoundObjectOpenAl>(*output_, file, loop);
}

std::unique_ptr<SoundObject> SoundDeviceOpenAl::MakeStreamVoice(const SoundFile& file, bool loop)
{
    if (!output_)
        return nullptr;
    return std::make_unique<SoundObjectStreamOpenAl>(*output_, file, loop);
}

}  // namespace Tov
