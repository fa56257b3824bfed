#pragma once

#include "engine/sound/ogg_stream.h"
#include "engine/sound/sound_object_sdl.h"
#include "engine/sound/stream_ring.h"

#include <cstdint>
#include <vector>

namespace Tov {

// A streamed voice of the first device: a ring of one second that the mixer plays round and
// round, refilled by halves from the main thread (Update) as the cursor leaves them
// (engine/stream_ring.h). A rewind decodes the whole ring and silences what the stream could
// not fill. When a stream that does not loop reaches its end, the rest of that half is
// silence and the voice stops once the last decoded sample has played.
class SoundObjectStreamSdl final : public SoundObjectSdl {
public:
    SoundObjectStreamSdl(SoundDeviceSdl& device, const SoundFile& file, bool loop);
    ~SoundObjectStreamSdl() override;

    bool Create() override;
    bool Rewind() override;
    void Update() override;
    const SoundFormat* GetFormat() const override { return &stream_.GetFormat(); }

private:
    // Decodes into `buffer` and copies it to the ring at `frame`, silencing the rest of
    // `frames`; `first_frame` is the stream frame that lands there.
    void Fill(StreamBuffer& buffer, std::size_t frame, std::size_t frames, std::uint64_t first_frame);

    OggStream stream_;
    StreamRing ring_;
    std::vector<std::int16_t> samples_;
    StreamBuffer whole_;
    StreamBuffer half_;
    std::size_t half_frames_ = 0;
    std::uint64_t next_stream_frame_ = 0;
    bool ended_ = false;
};

}  // namespace Tov
