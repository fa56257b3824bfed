/*
 * Sine makes interleaved 16-bit tones, Pcm16Bytes turns them into little-endian bytes, and
 * WaveBytes wraps such bytes in a RIFF WAVE layout described by a WaveSpec; WriteFile and
 * ReadBytes move bytes to and from disk. WriteOgg instead feeds the samples to libvorbis in chunks
 * and writes the Ogg pages it yields: header pages first, then audio pages as packets come, then a
 * final flush. Put16, Put32 and PutTag are the little-endian pieces every chunk is built from.
 */
#include "tests/support/sound_test_files.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include <vorbis/vorbisenc.h>

namespace sound_test {

std::vector<std::int16_t> Sine(double frequency, int rate, int frames, int channels, double amplitude)
{
    std::vector<std::int16_t> samples;
    samples.reserve(static_cast<std::size_t>(frames * channels));
    for (int i = 0; i < frames; ++i) {
        // Computed once per frame and copied into each channel, so all channels match; amplitude
        // 0.5 at the peak gives lround(16383.5) = 16384.
        double value = amplitude * 32767.0 * std::sin(2.0 * M_PI * frequency * i / rate);
        for (int c = 0; c < channels; ++c)
            samples.push_back(static_cast<std::int16_t>(std::lround(value)));
    }
    return samples;
}

// Low byte first: 0x1234 goes out as 0x34, 0x12.
void Put16(std::vector<std::uint8_t>& out, std::uint16_t value)
{
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    // Low half then high half, so all four bytes go least significant first.
    Put16(out, static_cast<std::uint16_t>(value & 0xFFFF));
    Put16(out, static_cast<std::uint16_t>(value >> 16));
}

void PutTag(std::vector<std::uint8_t>& out, const char* tag)
{
    out.insert(out.end(), tag, tag + 4);
}

std::vector<std::uint8_t> Pcm16Bytes(const std::vector<std::int16_t>& samples)
{
    std::vector<std::uint8_t> bytes;
    // The cast keeps the two's-complement bits, so -1 is written as 0xFF 0xFF.
    for (std::int16_t sample : samples)
        Put16(bytes, static_cast<std::uint16_t>(sample));
    return bytes;
}

std::vector<std::uint8_t> WaveBytes(const WaveSpec& spec)
{
    std::vector<std::uint8_t> fmt;
    // Bytes per frame: 2 channels of 16 bits give 4, and the byte rate written next is then 44100
    // × 4 = 176400.
    std::uint16_t block = static_cast<std::uint16_t>(spec.channels * spec.bits / 8);
    Put16(fmt, spec.format_tag);
    Put16(fmt, spec.channels);
    Put32(fmt, spec.rate);
    Put32(fmt, spec.rate * block);
    Put16(fmt, block);
    Put16(fmt, spec.bits);
    // From 18 bytes on, the chunk carries the size of what follows the 18; for fmt_size 40 that is
    // 22.
    if (spec.fmt_size >= 18)
        Put16(fmt, static_cast<std::uint16_t>(spec.fmt_size - 18));
    // The 2 + 4 + 2 + 14 bytes written here are exactly those 22, so a 40-byte chunk needs no
    // padding.
    if (spec.fmt_size >= 40) {
        Put16(fmt, spec.bits);  // valid bits
        Put32(fmt, spec.channels == 2 ? 3 : 4);  // channel mask
        Put16(fmt, 1);  // sub-format: PCM, then the rest of its GUID
        const std::uint8_t guid_tail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                            0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
        fmt.insert(fmt.end(), guid_tail, guid_tail + 14);
    }
    // Pads with zeros or trims to fmt_size, so fmt_size 20 gives the 18 bytes plus two zeros.
    fmt.resize(static_cast<std::size_t>(spec.fmt_size), 0);

    std::vector<std::uint8_t> out;
    PutTag(out, "RIFF");
    // Data of odd length gets one pad byte, counted in the RIFF size but not in the data size.
    std::size_t pad = spec.data.size() & 1;
    // Counts all that follows this field: "WAVE", the fmt header and body, the data header and
    // body, and the pad. A 16-byte fmt with 100 data bytes gives 4 + 8 + 16 + 8 + 100 = 136.
    Put32(out, static_cast<std::uint32_t>(4 + 8 + fmt.size() + 8 + spec.data.size() + pad));
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, static_cast<std::uint32_t>(fmt.size()));
    out.insert(out.end(), fmt.begin(), fmt.end());
    PutTag(out, "data");
    Put32(out, static_cast<std::uint32_t>(spec.data.size()));
    out.insert(out.end(), spec.data.begin(), spec.data.end());
    if (pad)
        out.push_back(0);
    return out;
}

void WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Checked after writing, so a file that could not be opened and a failed write both throw.
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

std::vector<std::uint8_t> ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // A missing file leaves the stream failed, and the range is then empty.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

namespace {

void WritePages(std::ofstream& out, ogg_stream_state& stream, bool flush)
{
    ogg_page page;
    // Flushing forces out a page even when it is not full, while pageout gives only completed
    // pages; both return 0 once nothing is left.
    while ((flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) != 0) {
        out.write(reinterpret_cast<const char*>(page.header), page.header_len);
        out.write(reinterpret_cast<const char*>(page.body), page.body_len);
    }
}

}  // namespace

void WriteOgg(const std::filesystem::path& path, const std::vector<std::int16_t>& samples, int channels, int rate)
{
    vorbis_info info;
    vorbis_info_init(&info);
    // Variable bitrate at quality 0.4.
    if (vorbis_encode_init_vbr(&info, channels, rate, 0.4f) != 0)
        throw std::runtime_error("vorbis_encode_init_vbr failed");
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);

    std::ofstream out(path, std::ios::binary);
    ogg_packet header, header_comment, header_code;
    vorbis_analysis_headerout(&dsp, &comment, &header, &header_comment, &header_code);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &header_comment);
    ogg_stream_packetin(&stream, &header_code);
    // The three header packets are flushed to pages before any audio packet enters the stream.
    WritePages(out, stream, true);

    // Pulls each block the encoder has ready, analyses it, and passes its packets through bitrate
    // management into the stream, writing pages as they fill.
    auto drain = [&] {
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
                ogg_stream_packetin(&stream, &packet);
                WritePages(out, stream, false);
            }
        }
    };
    // A trailing partial frame is dropped.
    const int frames = static_cast<int>(samples.size()) / channels;
    constexpr int kChunk = 1024;
    // Chunks of 1024 frames: 2500 frames go in as 1024, 1024 and 452.
    for (int start = 0; start < frames; start += kChunk) {
        int count = std::min(kChunk, frames - start);
        float** buffer = vorbis_analysis_buffer(&dsp, count);
        for (int i = 0; i < count; ++i)
            for (int c = 0; c < channels; ++c)
                buffer[c][i] = samples[static_cast<std::size_t>((start + i) * channels + c)] / 32768.0f;
        vorbis_analysis_wrote(&dsp, count);
        drain();
    }
    // Writing zero frames marks the end of the stream, so the last blocks come out, and the final
    // flush writes the last partial page.
    vorbis_analysis_wrote(&dsp, 0);
    drain();
    WritePages(out, stream, true);

    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

}  // namespace sound_test
