/*
 * Decodes an Ogg Vorbis stream into 16-bit PCM buffers for one voice, looping by rewinding the
 * decoder. TakeDecoder checks a decoder and fixes the format. Decode pulls whole-frame reads
 * through ReadDecoder, which also copies the pass from the stream start into pass_ while it fits
 * in kMemoryLoopBytes. Once such a pass ends whole, from_memory_ sends every later fill to
 * DecodeFromMemory, which replays pass_ from memory_at_.
 */
#include "engine/sound/ogg_stream.h"

#include "engine/sound/sound_file.h"
#include "platform/pcm_decoder.h"

#include <algorithm>
#include <cstring>

namespace Tov {
namespace {

constexpr std::size_t kReadLimit = 4096;
// A decoder that reports nothing but gaps is as good as broken.
constexpr int kHoleLimit = 64;

}  // namespace

OggStream::OggStream() = default;

OggStream::OggStream(std::unique_ptr<platform::PcmDecoder> decoder)
{
    TakeDecoder(std::move(decoder));
}

OggStream::~OggStream() = default;

bool OggStream::Open(const SoundFile& file)
{
    return TakeDecoder(platform::OpenOggDecoder(file.GetPath()));
}

bool OggStream::Refuse(std::string why)
{
    error_ = std::move(why);
    return false;
}

bool OggStream::TakeDecoder(std::unique_ptr<platform::PcmDecoder> decoder)
{
    // Close clears any earlier decoder, pass and error first, so a refused decoder leaves the
    // stream closed with only the new reason in error_.
    Close();
    if (!decoder)
        return Refuse("not a readable Ogg Vorbis stream");
    if (decoder->Channels() < 1 || decoder->Channels() > 2)
        return Refuse("not 1 or 2 channels");
    if (decoder->Rate() <= 0 || !SoundFormat::IsRateSupported(static_cast<std::uint32_t>(decoder->Rate())))
        return Refuse("a rate outside 1000-384000 Hz");
    if (!decoder->LinksShareFormat())
        return Refuse("chained streams of different channels or rates");
    format_ = SoundFormat::Pcm16(decoder->Channels(), decoder->Rate());
    decoder_ = std::move(decoder);
    return true;
}

int OggStream::ReadDecoder(char* out, int max_bytes)
{
    int result = decoder_->Read(out, max_bytes);
    // A decoder reporting more bytes than asked is counted only up to max_bytes.
    if (result > 0)
        result = std::min(result, max_bytes);
    if (result > 0 && keeping_pass_) {
        if (pass_.size() + static_cast<std::size_t>(result) <= kMemoryLoopBytes) {
            pass_.insert(pass_.end(), out, out + result);
        } else {
            // Past kMemoryLoopBytes the pass can no longer be kept; the copy is freed and nothing
            // more is kept until RestartPass.
            keeping_pass_ = false;
            pass_ = {};
        }
    }
    return result;
}

void OggStream::RestartPass()
{
    pass_.clear();
    keeping_pass_ = true;
    from_memory_ = false;
    memory_at_ = 0;
}

void OggStream::Decode(StreamBuffer& buffer, bool loop)
{
    buffer.filled = 0;
    buffer.end = false;
    if (!decoder_) {
        buffer.end = !buffer.data.empty();
        return;
    }
    const std::size_t frame = format_.block_align;
    // Whole frames only: a 4099-byte buffer with 4-byte stereo frames gives 4096 usable bytes.
    const std::size_t usable = buffer.data.size() / frame * frame;
    if (usable == 0)
        return;
    if (from_memory_) {
        DecodeFromMemory(buffer, usable, loop);
        return;
    }
    // True at first so the first end of data may rewind; a second end with no read since then ends
    // the fill instead of looping on an empty stream.
    bool read_since_rewind = true;
    int holes = 0;
    while (buffer.filled < usable) {
        int wanted = static_cast<int>(std::min(kReadLimit / frame * frame, usable - buffer.filled));
        int result = ReadDecoder(buffer.data.data() + buffer.filled, wanted);
        if (result > 0) {
            buffer.filled += static_cast<std::size_t>(result);
            read_since_rewind = true;
            holes = 0;
            continue;
        }
        // Up to 63 gaps in a row are skipped; the 64th ends the fill like a broken stream.
        if (result == platform::PcmDecoder::kHole && ++holes < kHoleLimit)
            continue;
        if (result == 0 && loop && read_since_rewind && decoder_->Rewind()) {
            // The pass just ended began at the start of the stream: if it was kept whole, the
            // rest of the fill and every later pass come from memory.
            if (keeping_pass_ && !pass_.empty()) {
                from_memory_ = true;
                memory_at_ = 0;
                DecodeFromMemory(buffer, usable, loop);
                return;
            }
            pass_.clear();
            read_since_rewind = false;
            continue;
        }
        buffer.end = true;
        return;
    }
}

void OggStream::DecodeFromMemory(StreamBuffer& buffer, std::size_t usable, bool loop)
{
    while (buffer.filled < usable) {
        // At the end of the copy a looping stream wraps to its start; any other sets the end flag.
        if (memory_at_ == pass_.size()) {
            if (!loop) {
                buffer.end = true;
                return;
            }
            memory_at_ = 0;
        }
        std::size_t count = std::min(usable - buffer.filled, pass_.size() - memory_at_);
        std::memcpy(buffer.data.data() + buffer.filled, pass_.data() + memory_at_, count);
        buffer.filled += count;
        memory_at_ += count;
    }
}

bool OggStream::Rewind()
{
    // From memory, rewinding only moves the read position back; the decoder is left where it is.
    if (from_memory_) {
        memory_at_ = 0;
        return true;
    }
    if (!decoder_ || !decoder_->Rewind())
        return false;
    RestartPass();
    return true;
}

void OggStream::Close()
{
    decoder_.reset();
    format_ = SoundFormat{};
    error_.clear();
    RestartPass();
}

}  // namespace Tov
