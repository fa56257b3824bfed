#pragma once

#include "engine/sound/sound_format.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace platform {
class PcmDecoder;
}

namespace Tov {

class SoundFile;

// One fill of a stream: the capacity is the size of data.
struct StreamBuffer {
    std::vector<char> data;
    std::size_t filled = 0;
    bool end = false;
};

// One voice's own decoder of an Ogg Vorbis file, giving 16-bit PCM.
//
// Decode fills a buffer in reads of at most 4096 bytes. At the end of the data a looping
// stream seeks back to the start and reads on; any other stream sets the end flag and stops
// with what it has. A fill also ends, with the end flag, when a looping stream reaches the end
// again without having read anything since its last rewind (an empty stream), when it cannot
// seek back, or when the decoder reports a broken stream; gaps in the data are skipped.
class OggStream {
public:
    OggStream();
    // A stream on a decoder that is already open (tests give a scripted one).
    explicit OggStream(std::unique_ptr<platform::PcmDecoder> decoder);
    ~OggStream();

    // False when the file cannot be opened, holds no Ogg Vorbis stream, or has other than 1
    // or 2 channels.
    bool Open(const SoundFile& file);
    void Decode(StreamBuffer& buffer, bool loop);
    bool Rewind();
    void Close();

    const SoundFormat& GetFormat() const { return format_; }

private:
    bool TakeDecoder(std::unique_ptr<platform::PcmDecoder> decoder);

    std::unique_ptr<platform::PcmDecoder> decoder_;
    SoundFormat format_;
};

}  // namespace Tov
