#pragma once

#include "tests/support/temporary_folder.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// Sound files made by the tests themselves: sine tones as WAV bytes or as Ogg Vorbis.
namespace sound_test {

// Interleaved 16-bit samples of a sine tone, the same in every channel.
std::vector<std::int16_t> Sine(double frequency, int rate, int frames, int channels, double amplitude = 0.5);

// A RIFF WAVE file: "fmt " chunk of fmt_size bytes (16, 18 or 40) and a "data" chunk.
struct WaveSpec {
    std::uint16_t format_tag = 1;
    std::uint16_t channels = 1;
    std::uint32_t rate = 44100;
    std::uint16_t bits = 16;
    int fmt_size = 16;
    std::vector<std::uint8_t> data;
};
std::vector<std::uint8_t> WaveBytes(const WaveSpec& spec);
std::vector<std::uint8_t> Pcm16Bytes(const std::vector<std::int16_t>& samples);

// Little-endian helpers for building chunks by hand.
void Put16(std::vector<std::uint8_t>& out, std::uint16_t value);
void Put32(std::vector<std::uint8_t>& out, std::uint32_t value);
void PutTag(std::vector<std::uint8_t>& out, const char* tag);

void WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);
std::vector<std::uint8_t> ReadBytes(const std::string& path);
// Encodes the samples as Ogg Vorbis with libvorbisenc.
void WriteOgg(const std::filesystem::path& path, const std::vector<std::int16_t>& samples, int channels, int rate);

// A fresh directory under the system's temporary folder, removed with the object.
class TempDir : public TemporaryFolder {
public:
    std::string File(const std::string& name) const { return (Path() / name).string(); }
};

}  // namespace sound_test
