#pragma once

#include "engine/sound/sound_mixer.h"
#include "engine/sound/sound_object.h"

namespace Tov {

class SoundDeviceSdl;

// A voice of the first device playing a file from memory: the file's samples, converted to
// 16 bits once at load, are read by the mixer in place. A non-looping voice stops by itself
// at the end of the data.
class SoundObjectSdl : public SoundObject {
public:
    SoundObjectSdl(SoundDeviceSdl& device, const SoundFile& file, bool loop);
    ~SoundObjectSdl() override;

    bool Play() override;
    bool Stop() override;
    bool Rewind() override;
    void SetVolume(float volume) override;
    void SetPan(float pan) override;
    bool IsPlaying() const override;
    bool Create() override;

protected:
    // Registers the voice with the mixer; `voice_` must describe its samples by then.
    void Register();
    // Takes the voice out of the mixer (once; later calls do nothing). A voice whose samples
    // are its own calls this in its destructor, before they are freed.
    void Unregister();

    SoundDeviceSdl& device_;
    MixerVoice voice_;

private:
    void ApplyGains();

    bool registered_ = false;
    float amplitude_ = 1.0f;
    float pan_left_ = 1.0f;
    float pan_right_ = 1.0f;
};

}  // namespace Tov
