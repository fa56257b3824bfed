#pragma once

#include <cstdint>

namespace Tov {

// The sample format of a sound, field for field the 18-byte format record of a WAV file.
struct SoundFormat {
    static constexpr std::uint16_t kPcm = 1;
    static constexpr std::uint16_t kExtensible = 0xFFFE;
    // The rates a sound file may have. Outside them a file is refused at load: a rate from
    // a broken header would size buffers by gigabytes or stall the mixer.
    static constexpr std::uint32_t kMinRate = 1000;
    static constexpr std::uint32_t kMaxRate = 384000;
    static constexpr bool IsRateSupported(std::uint32_t rate) { return rate >= kMinRate && rate <= kMaxRate; }

    std::uint16_t format_tag = 0;
    std::uint16_t channels = 0;
    std::uint32_t samples_per_sec = 0;
    std::uint32_t avg_bytes_per_sec = 0;
    std::uint16_t block_align = 0;
    std::uint16_t bits_per_sample = 0;
    std::uint16_t extra_size = 0;

    // 16-bit PCM as a decoder gives it.
    static SoundFormat Pcm16(int channels, int rate);
};

inline SoundFormat SoundFormat::Pcm16(int channels, int rate)
{
    SoundFormat format;
    format.format_tag = kPcm;
    format.channels = static_cast<std::uint16_t>(channels);
    format.samples_per_sec = static_cast<std::uint32_t>(rate);
    format.bits_per_sample = 16;
    format.block_align = static_cast<std::uint16_t>(channels * 2);
    format.avg_bytes_per_sec = format.samples_per_sec * format.block_align;
    return format;
}

}  // namespace Tov
