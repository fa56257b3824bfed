#pragma once

#include "engine/sound/sound_format.h"

#include <cstddef>
#include <memory>
#include <string>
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
// Decode fills a buffer in reads of at most 4096 bytes, whole frames only: a buffer that is
// not a whole number of frames keeps its last bytes unfilled. At the end of the data a looping
// stream seeks back to the start and reads on; any other stream sets the end flag and stops
// with what it has. A fill also ends, with the end flag, when a looping stream reaches the end
// again without having read anything since its last rewind (an empty stream), when it cannot
// seek back, or when the decoder reports a broken stream; gaps in the data are skipped.
// A stream whose whole data is short (kMemoryLoopBytes at most) is kept from its first pass,
// and every later pass plays from that copy: a tiny looping file would otherwise seek the
// decoder thousands of times for one buffer.
class OggStream {
public:
    OggStream();
    // A stream on a decoder that is already open (tests give a scripted one).
    explicit OggStream(std::unique_ptr<platform::PcmDecoder> decoder);
    ~OggStream();

    static constexpr std::size_t kMemoryLoopBytes = 256 * 1024;

    // False, with the reason in GetError, when the file cannot be opened, holds no Ogg
    // Vorbis stream, has other than 1 or 2 channels or a rate the sound files may not have,
    // or is a chain of streams whose channels or rates differ (it would play at one speed).
    bool Open(const SoundFile& file);
    void Decode(StreamBuffer& buffer, bool loop);
    bool Rewind();
    void Close();

    const SoundFormat& GetFormat() const { return format_; }
    const std::string& GetError() const { return error_; }

private:
    bool TakeDecoder(std::unique_ptr<platform::PcmDecoder> decoder);
    bool Refuse(std::string why);
    int ReadDecoder(char* out, int max_bytes);
    void RestartPass();
    void DecodeFromMemory(StreamBuffer& buffer, std::size_t usable, bool loop);

    std::unique_ptr<platform::PcmDecoder> decoder_;
    SoundFormat format_;
    std::string error_;
    // The data of the pass that began at the start of the stream, while it is short enough.
    std::vector<char> pass_;
    bool keeping_pass_ = true;
    bool from_memory_ = false;
    std::size_t memory_at_ = 0;
};

}  // namespace Tov
