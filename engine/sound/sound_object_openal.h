#pragma once

#include "engine/sound/sound_object.h"

#include <memory>

namespace platform {
class AlOutput;
class AlVoice;
}  // namespace platform

namespace Tov {

// A voice of the second device playing a file from memory: the file's data is uploaded
// once, as it is, into the source's own buffer; a looping voice repeats it.
class SoundObjectOpenAl : public SoundObject {
public:
    SoundObjectOpenAl(platform::AlOutput& output, const SoundFile& file, bool loop);
    ~SoundObjectOpenAl() override;

    bool Play() override;
    bool Stop() override;
    bool Rewind() override;
    void SetVolume(float volume) override;
    void SetPan(float) override {}
    bool IsPlaying() const override;
    bool Create() override;

protected:
    bool MakeSource(const SoundFormat& format);

    platform::AlOutput& output_;
    std::unique_ptr<platform::AlVoice> source_;
};

}  // namespace Tov
