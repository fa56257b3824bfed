/*
 * Reads a WAV file whole, parses it with ReadWave and keeps its format, raw sample bytes and a
 * 16-bit copy of the samples made once here.
 */
#include "engine/sound/sound_file_wave.h"

#include "engine/core/log.h"
#include "engine/sound/wave_reader.h"
#include "platform/regular_file.h"

#include <span>
#include <string>

namespace Tov {
namespace {

// 8-bit WAV samples are unsigned around 128.
std::vector<std::int16_t> ToSamples16(const SoundFormat& format, const std::vector<std::uint8_t>& data)
{
    std::vector<std::int16_t> samples;
    if (format.bits_per_sample == 8) {
        samples.reserve(data.size());
        for (std::uint8_t byte : data)
            samples.push_back(static_cast<std::int16_t>((byte - 128) * 256));
        return samples;
    }
    samples.reserve(data.size() / 2);
    // Any other depth is read as little-endian byte pairs; an odd trailing byte is dropped.
    for (std::size_t i = 0; i + 1 < data.size(); i += 2)
        samples.push_back(static_cast<std::int16_t>(data[i] | (data[i + 1] << 8)));
    return samples;
}

}  // namespace

bool SoundFileWave::Load()
{
    std::string bytes;
    const platform::FileRead read = platform::ReadRegularFile(GetPath(), bytes);
    // A file that cannot be read as a regular file is logged with the platform's description of
    // why.
    if (read != platform::FileRead::kRead) {
        Log::Write("×サウンドファイル読み込み失敗 [%s]: %s", GetPath().c_str(), platform::DescribeFileRead(read));
        return false;
    }
    WaveReadResult result = ReadWave(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    if (!result.contents) {
        Log::Write("×サウンドファイル読み込み失敗 [%s]: %s", GetPath().c_str(), result.error.c_str());
        return false;
    }
    format_ = result.contents->format;
    data_ = std::move(result.contents->data);
    samples16_ = ToSamples16(format_, data_);
    return true;
}

}  // namespace Tov
