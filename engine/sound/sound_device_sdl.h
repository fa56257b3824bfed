#pragma once

#include "engine/sound/sound_device.h"
#include "engine/sound/sound_mixer.h"
#include "platform/audio_output.h"

#include <functional>
#include <memory>

namespace Tov {

// The first output device: the system's audio output at 44.1 kHz, 16-bit stereo, with our
// own mixer on the output's thread. Its voices keep the model of hardware sound buffers:
// levels in hundredths of a decibel, pan attenuating the other channel, streams in a ring
// refilled from the main thread. Every change the main thread makes to what the mixer reads
// is made under the output's lock (DeviceLock).
class SoundDeviceSdl final : public SoundDevice {
public:
    using OutputOpener =
        std::function<std::unique_ptr<platform::AudioOutput>(int rate, platform::AudioOutput::Mixer mixer)>;

    SoundDeviceSdl();
    explicit SoundDeviceSdl(OutputOpener open_output);
    ~SoundDeviceSdl() override;

    bool Init() override;
    // The primary level: trunc(v × 10000) - 10000 hundredths of a decibel.
    void SetMasterVolume(float volume) override;
    void SetPaused(bool paused) override;

    SoundMixer& Mixer() { return mixer_; }
    platform::AudioOutput& Output() { return *output_; }

protected:
    std::unique_ptr<SoundObject> MakeVoice(const SoundFile& file, bool loop) override;
    std::unique_ptr<SoundObject> MakeStreamVoice(const SoundFile& file, bool loop) override;

private:
    OutputOpener open_output_;
    SoundMixer mixer_;
    std::unique_ptr<platform::AudioOutput> output_;
};

// Holds the output's lock for one scope.
class DeviceLock {
public:
    explicit DeviceLock(SoundDeviceSdl& device) : output_(device.Output()) { output_.Lock(); }
    ~DeviceLock() { output_.Unlock(); }

    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;

private:
    platform::AudioOutput& output_;
};

}  // namespace Tov
