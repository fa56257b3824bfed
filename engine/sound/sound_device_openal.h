#pragma once

#include "engine/sound/sound_device.h"
#include "platform/al_output.h"

#include <memory>

namespace Tov {

// The second output device, started only when the first cannot start: OpenAL Soft source
// voices. Volumes are amplitude factors; a pan moves nothing (mono sources are centred, and
// a stereo source keeps both channels).
class SoundDeviceOpenAl final : public SoundDevice {
public:
    ~SoundDeviceOpenAl() override;

    bool Init() override;
    void SetMasterVolume(float volume) override;
    void SetPaused(bool paused) override;

    platform::AlOutput& Output() { return *output_; }

protected:
    std::unique_ptr<SoundObject> MakeVoice(const SoundFile& file, bool loop) override;
    std::unique_ptr<SoundObject> MakeStreamVoice(const SoundFile& file, bool loop) override;

private:
    std::unique_ptr<platform::AlOutput> output_;
};

}  // namespace Tov
