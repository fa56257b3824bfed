#pragma once

#include <memory>
#include <string>

namespace platform {

// A decoder of compressed audio into 16-bit signed little-endian interleaved samples.
class PcmDecoder {
public:
    // Results of Read besides a byte count: a gap in the data (reading may go on) and a
    // broken stream (reading should stop).
    static constexpr int kHole = -1;
    static constexpr int kError = -2;

    virtual ~PcmDecoder() = default;
    // Of the first link of a chained stream.
    virtual int Channels() const = 0;
    virtual int Rate() const = 0;
    // False when a later link of a chained stream has other channels or another rate.
    virtual bool LinksShareFormat() const { return true; }
    // Bytes written (at most max_bytes), 0 at the end of the stream, or kHole or kError.
    // max_bytes is a whole number of frames, one frame at least.
    virtual int Read(char* out, int max_bytes) = 0;
    // Back to the first sample; false when the stream cannot seek.
    virtual bool Rewind() = 0;
};

// An Ogg Vorbis file through libvorbisfile; null when the file cannot be opened or holds no
// Ogg Vorbis stream. The file stays open as long as the decoder.
std::unique_ptr<PcmDecoder> OpenOggDecoder(const std::string& path);

}  // namespace platform
