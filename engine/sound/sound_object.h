#pragma once

#include "engine/sound/sound_format.h"

namespace Tov {

class SoundFile;

// One voice on an output device, playing one sound file. The file belongs to the resource
// cache and outlives the voice. Play goes on from the current position; Rewind puts it back
// to the start (and refills a stream), and is only called on a stopped voice.
class SoundObject {
public:
    SoundObject(const SoundFile& file, bool loop) : file_(file), loop_(loop) {}
    virtual ~SoundObject() = default;

    SoundObject(const SoundObject&) = delete;
    SoundObject& operator=(const SoundObject&) = delete;

    // Once per frame from the sound's update: streams refill here.
    virtual void Update() {}
    virtual bool Play() = 0;
    virtual bool Stop() = 0;
    virtual bool Rewind() = 0;
    // A volume factor in [0, 1] and a pan in [-1, 1]; each device converts them by its rule.
    virtual void SetVolume(float volume) = 0;
    virtual void SetPan(float pan) = 0;
    virtual bool IsPlaying() const = 0;
    virtual const SoundFormat* GetFormat() const;
    virtual bool Create() = 0;

    const SoundFile& GetFile() const { return file_; }
    bool IsLooping() const { return loop_; }

private:
    const SoundFile& file_;
    bool loop_;
};

}  // namespace Tov
