/*
 * Builds the whole WAV file in memory, header first and then the samples, and writes it with one
 * call. Put appends the low `size` bytes of a value, least significant byte first.
 */
#include "tools/sound_maker/wav_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace {

void Put(std::string& bytes, std::uint32_t value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
}

}  // namespace

bool WriteWav(const std::string& path, int rate, const std::vector<float>& samples)
{
    const auto data_size = static_cast<std::uint32_t>(samples.size() * 2);
    std::string bytes = "RIFF";
    // The RIFF size counts everything after this field: 36 header bytes plus the data, so one
    // second at 44100 Hz gives 36 + 88200.
    Put(bytes, 36 + data_size, 4);
    bytes += "WAVEfmt ";
    Put(bytes, 16, 4);
    Put(bytes, 1, 2);  // PCM
    Put(bytes, 1, 2);  // mono
    Put(bytes, static_cast<std::uint32_t>(rate), 4);
    Put(bytes, static_cast<std::uint32_t>(rate * 2), 4);
    Put(bytes, 2, 2);
    Put(bytes, 16, 2);
    bytes += "data";
    Put(bytes, data_size, 4);
    for (float sample : samples) {
        // Clamping before scaling keeps every value inside the 16-bit range.
        const long value = std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f);
        Put(bytes, static_cast<std::uint32_t>(static_cast<std::int16_t>(value)) & 0xFFFF, 2);
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}
