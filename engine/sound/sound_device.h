#pragma once

#include <memory>

namespace Tov {

class SoundFile;
class SoundObject;

// An output device. CreateVoice gives a stream's file a streamed voice and any other file a
// voice that plays it from memory; null when the file is null or the voice cannot be made.
class SoundDevice {
public:
    virtual ~SoundDevice() = default;
    virtual bool Init() = 0;
    std::unique_ptr<SoundObject> CreateVoice(const SoundFile* file, bool loop);
    virtual void SetMasterVolume(float volume) = 0;
    // While the game's window is inactive the output is held.
    virtual void SetPaused(bool paused) = 0;

protected:
    virtual std::unique_ptr<SoundObject> MakeVoice(const SoundFile& file, bool loop) = 0;
    virtual std::unique_ptr<SoundObject> MakeStreamVoice(const SoundFile& file, bool loop) = 0;
};

}  // namespace Tov
