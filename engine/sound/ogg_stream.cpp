#include "engine/sound/ogg_stream.h"

#include "engine/sound/sound_file.h"
#include "platform/pcm_decoder.h"

#include <algorithm>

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

bool OggStream::TakeDecoder(std::unique_ptr<platform::PcmDecoder> decoder)
{
    Close();
    if (!decoder || decoder->Channels() < 1 || decoder->Channels() > 2 || decoder->Rate() <= 0)
        return false;
    format_ = SoundFormat::Pcm16(decoder->Channels(), decoder->Rate());
    decoder_ = std::move(decoder);
    return true;
}

void OggStream::Decode(StreamBuffer& buffer, bool loop)
{
    buffer.filled = 0;
    buffer.end = false;
    std::size_t capacity = buffer.data.size();
    if (capacity == 0)
        return;
    if (!decoder_) {
        buffer.end = true;
        return;
    }
    bool read_since_rewind = true;
    int holes = 0;
    while (buffer.filled < capacity) {
        int wanted = static_cast<int>(std::min(kReadLimit, capacity - buffer.filled));
        int result = decoder_->Read(buffer.data.data() + buffer.filled, wanted);
        if (result > 0) {
            buffer.filled += static_cast<std::size_t>(std::min(result, wanted));
            read_since_rewind = true;
            holes = 0;
            continue;
        }
        if (result == platform::PcmDecoder::kHole && ++holes < kHoleLimit)
            continue;
        if (result == 0 && loop && read_since_rewind && decoder_->Rewind()) {
            read_since_rewind = false;
            continue;
        }
        buffer.end = true;
        return;
    }
}

bool OggStream::Rewind()
{
    return decoder_ && decoder_->Rewind();
}

void OggStream::Close()
{
    decoder_.reset();
    format_ = SoundFormat{};
}

}  // namespace Tov
