#pragma once

#include "engine/sound/ogg_stream.h"
#include "engine/sound/sound_object_openal.h"

#include <array>

namespace Tov {

// A streamed voice of the second device: a queue of 16 buffers of 32768 bytes. A rewind
// decodes and queues all of them; every frame the buffers already played are decoded again
// and queued behind the others, until the stream's end has been queued. A source that ran
// dry before that is started again.
class SoundObjectStreamOpenAl final : public SoundObjectOpenAl {
public:
    static constexpr int kBufferCount = 16;
    static constexpr std::size_t kBufferBytes = 32768;

    SoundObjectStreamOpenAl(platform::AlOutput& output, const SoundFile& file, bool loop);

    bool Create() override;
    bool Play() override;
    bool Stop() override;
    bool Rewind() override;
    void Update() override;
    const SoundFormat* GetFormat() const override { return &stream_.GetFormat(); }

private:
    bool QueueNext();

    OggStream stream_;
    std::array<StreamBuffer, kBufferCount> buffers_;
    int next_ = 0;
    bool ended_ = false;
    bool wanted_playing_ = false;
};

}  // namespace Tov
