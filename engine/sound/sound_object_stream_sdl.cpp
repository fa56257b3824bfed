/*
 * Streams a decoded file through the mixer by looping a one-second ring of 16-bit samples. Create
 * opens the decoder, sizes the ring and decode buffers from the stream's format, and registers a
 * looping voice. Rewind decodes the whole ring from the start. Update reads the voice's cursor
 * once per frame, asks StreamRing whether a half has been left behind, and decodes the next half
 * second into that half. When a stream that does not loop ends, end_frame marks its last decoded
 * frame, so the mixer stops there even though the voice loops over the ring.
 */
#include "engine/sound/sound_object_stream_sdl.h"

#include "engine/sound/sound_device_sdl.h"

#include <algorithm>

namespace Tov {

SoundObjectStreamSdl::SoundObjectStreamSdl(SoundDeviceSdl& device, const SoundFile& file, bool loop)
    : SoundObjectSdl(device, file, loop)
{
}

// The mixer reads the ring until the voice leaves it.
SoundObjectStreamSdl::~SoundObjectStreamSdl()
{
    Unregister();
}

bool SoundObjectStreamSdl::Create()
{
    if (!stream_.Open(GetFile()))
        return false;
    const SoundFormat& format = stream_.GetFormat();
    // A 44100 Hz stream gives halves of 22050 frames and a ring of 44100 frames; the minimum of 1
    // keeps very low rates from giving an empty ring.
    half_frames_ = std::max<std::size_t>(format.samples_per_sec / 2, 1);
    std::size_t ring_frames = half_frames_ * 2;
    samples_.assign(ring_frames * format.channels, 0);
    whole_.data.assign(ring_frames * format.block_align, 0);
    half_.data.assign(half_frames_ * format.block_align, 0);
    // The refill rule works in bytes; Update converts the frame cursor to bytes before asking it.
    ring_ = StreamRing(half_frames_ * format.block_align);

    voice_.samples = samples_.data();
    voice_.frames = ring_frames;
    voice_.channels = format.channels;
    // The voice always loops over the ring; the end of a non-looping stream comes only from
    // end_frame.
    voice_.loop = true;
    voice_.SetRate(format.samples_per_sec, SoundMixer::kRate);
    Register();
    return true;
}

bool SoundObjectStreamSdl::Rewind()
{
    stream_.Rewind();
    ended_ = false;
    {
        DeviceLock lock(device_);
        voice_.position = 0;
        // The end is cleared before Fill, which sets it again if the stream ends within the first
        // ring.
        voice_.end_frame = MixerVoice::kNoEnd;
    }
    Fill(whole_, 0, voice_.frames, 0);
    // The next refill takes up the stream right after the frames the ring now holds.
    next_stream_frame_ = voice_.frames;
    ring_.Reset();
    return true;
}

void SoundObjectStreamSdl::Update()
{
    std::size_t cursor = 0;
    {
        DeviceLock lock(device_);
        // A stopped voice's cursor does not move, so there is nothing to refill.
        if (!voice_.playing)
            return;
        // Cursor wraps the played count into the ring: after 30000 played frames in a 44100-frame
        // ring it is 30000, which lies in the second half.
        cursor = voice_.Cursor();
    }
    std::size_t bytes = cursor * stream_.GetFormat().block_align;
    // The mixer has taken every sample before its cursor, so play and write cursor coincide.
    std::optional<std::size_t> offset = ring_.NextRefill(bytes, bytes);
    if (!offset)
        return;
    // Stream frames are counted from the rewind, as the voice's position is, so the end_frame set
    // in Fill matches PlayedFrames.
    Fill(half_, *offset / stream_.GetFormat().block_align, half_frames_, next_stream_frame_);
    next_stream_frame_ += half_frames_;
}

void SoundObjectStreamSdl::Fill(StreamBuffer& buffer, std::size_t frame, std::size_t frames, std::uint64_t first_frame)
{
    // After the end, refills write only silence and leave end_frame as it is.
    if (ended_) {
        buffer.filled = 0;
        buffer.end = true;
    } else {
        stream_.Decode(buffer, IsLooping());
    }
    const std::size_t channels = voice_.channels;
    // Each sample is 2 bytes, so a frame is channels × 2 bytes.
    const std::size_t decoded_frames = buffer.filled / (channels * 2);
    DeviceLock lock(device_);
    std::int16_t* out = samples_.data() + frame * channels;
    const auto* in = reinterpret_cast<const unsigned char*>(buffer.data.data());
    for (std::size_t i = 0; i < decoded_frames * channels; ++i)
        out[i] = static_cast<std::int16_t>(in[i * 2] | (in[i * 2 + 1] << 8));
    // Whatever the decode did not fill in this region becomes silence.
    std::fill(out + decoded_frames * channels, out + frames * channels, std::int16_t{0});
    // end_frame is set only at the first end, so later silent refills cannot move it.
    if (buffer.end && !ended_) {
        ended_ = true;
        voice_.end_frame = first_frame + decoded_frames;
    }
}

}  // namespace Tov
