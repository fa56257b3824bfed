/*
 * Checks ReadWave, which turns RIFF/WAVE bytes into a format and sample data or, on failure, into
 * empty contents and an error text. Files come either whole from WaveBytes with a spec, or
 * assembled chunk by chunk with Form and Chunk so tests can reorder, omit, pad or corrupt chunks.
 * The accepted cases are PCM or extensible PCM with one or two channels, 8 or 16 bits and
 * 1000-384000 Hz, in fmt chunks of 16, 18 or 40 bytes.
 */
#include "engine/sound/wave_reader.h"

#include "tests/support/sound_test_files.h"

#include <gtest/gtest.h>

namespace {

using sound_test::Put16;
using sound_test::Put32;
using sound_test::PutTag;
using sound_test::WaveBytes;
using sound_test::WaveSpec;

std::vector<std::uint8_t> Samples(std::size_t bytes)
{
    std::vector<std::uint8_t> data(bytes);
    for (std::size_t i = 0; i < bytes; ++i)
        data[i] = static_cast<std::uint8_t>(i * 7 + 1);
    return data;
}

WaveSpec Spec(std::uint16_t channels, std::uint32_t rate, std::uint16_t bits, int fmt_size, std::size_t bytes)
{
    WaveSpec spec;
    spec.channels = channels;
    spec.rate = rate;
    spec.bits = bits;
    spec.fmt_size = fmt_size;
    spec.data = Samples(bytes);
    return spec;
}

// RIFF header, then the given chunks as they are, with the form size computed.
std::vector<std::uint8_t> Form(const std::vector<std::vector<std::uint8_t>>& chunks)
{
    // The form size counts "WAVE" and every chunk, but not the 8 bytes of the RIFF tag and size
    // field.
    std::vector<std::uint8_t> body;
    PutTag(body, "WAVE");
    for (const auto& chunk : chunks)
        body.insert(body.end(), chunk.begin(), chunk.end());
    std::vector<std::uint8_t> out;
    PutTag(out, "RIFF");
    Put32(out, static_cast<std::uint32_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

std::vector<std::uint8_t> Chunk(const char* tag, const std::vector<std::uint8_t>& contents, bool pad = true)
{
    std::vector<std::uint8_t> out;
    PutTag(out, tag);
    Put32(out, static_cast<std::uint32_t>(contents.size()));
    out.insert(out.end(), contents.begin(), contents.end());
    // The pad byte after odd contents is not counted in the size field, and pad = false builds a
    // chunk without it.
    if (pad && contents.size() % 2 == 1)
        out.push_back(0);
    return out;
}

// The "fmt " chunk contents of a wave spec.
std::vector<std::uint8_t> FmtOf(const WaveSpec& spec)
{
    std::vector<std::uint8_t> whole = WaveBytes(spec);
    // Offset 20 skips the 12-byte RIFF header and the 8-byte fmt chunk header, which holds because
    // WaveBytes writes fmt first.
    return {whole.begin() + 20, whole.begin() + 20 + spec.fmt_size};
}

TEST(WaveReader, ReadsThePcmLayouts)
{
    struct Case {
        const char* name;
        WaveSpec spec;
    } cases[] = {
        {"16-bit mono, fmt of 16", Spec(1, 44100, 16, 16, 200)},
        {"16-bit stereo, fmt of 18", Spec(2, 48000, 16, 18, 400)},
        {"8-bit mono 22.05 kHz, odd data size padded", Spec(1, 22050, 8, 16, 101)},
        {"extensible, fmt of 40", Spec(2, 44100, 16, 40, 80)},
    };
    // Spec takes no tag parameter, so the extensible case gets its tag afterwards.
    cases[3].spec.format_tag = Tov::SoundFormat::kExtensible;
    for (const Case& c : cases) {
        Tov::WaveReadResult result = Tov::ReadWave(WaveBytes(c.spec));
        ASSERT_TRUE(result.contents) << c.name << ": " << result.error;
        const Tov::SoundFormat& format = result.contents->format;
        EXPECT_EQ(format.format_tag, c.spec.format_tag) << c.name;
        EXPECT_EQ(format.channels, c.spec.channels) << c.name;
        EXPECT_EQ(format.samples_per_sec, c.spec.rate) << c.name;
        EXPECT_EQ(format.bits_per_sample, c.spec.bits) << c.name;
        EXPECT_EQ(format.block_align, c.spec.channels * c.spec.bits / 8) << c.name;
        // fmt sizes of 16, 18 and 40 give extra sizes of 0, 0 and 22.
        EXPECT_EQ(format.extra_size, c.spec.fmt_size >= 18 ? c.spec.fmt_size - 18 : 0) << c.name;
        // The 101-byte 8-bit case returns exactly 101 bytes, so the pad byte stays out of the
        // data.
        EXPECT_EQ(result.contents->data, c.spec.data) << c.name;
    }
}

TEST(WaveReader, SkipsUnknownChunksAndHonoursTheirPadBytes)
{
    WaveSpec spec = Spec(1, 44100, 16, 16, 64);
    // Three bytes plus a pad byte, so a reader that ignored the pad would look for the next tag
    // one byte early.
    std::vector<std::uint8_t> odd_list = {'x', 'y', 'z'};
    std::vector<std::uint8_t> file = Form({Chunk("LIST", odd_list), Chunk("fmt ", FmtOf(spec)),
                                           Chunk("fact", {1, 2, 3, 4}), Chunk("data", spec.data)});
    Tov::WaveReadResult result = Tov::ReadWave(file);
    ASSERT_TRUE(result.contents) << result.error;
    EXPECT_EQ(result.contents->data, spec.data);
}

TEST(WaveReader, CutsSampleDataToWholeFrames)
{
    Tov::WaveReadResult result = Tov::ReadWave(WaveBytes(Spec(2, 44100, 16, 16, 10)));
    ASSERT_TRUE(result.contents) << result.error;
    // Ten bytes over 4-byte stereo 16-bit frames keep two whole frames, which is 8 bytes.
    EXPECT_EQ(result.contents->data.size(), 8u);
}

TEST(WaveReader, TakesRatesFrom1000To384000Hz)
{
    for (std::uint32_t rate : {1000u, 8000u, 384000u}) {
        Tov::WaveReadResult result = Tov::ReadWave(WaveBytes(Spec(1, rate, 16, 16, 64)));
        ASSERT_TRUE(result.contents) << rate << ": " << result.error;
        // Both bounds of the range are inclusive.
        EXPECT_EQ(result.contents->format.samples_per_sec, rate);
    }
    // The fixture's header claims 2,709,258,240 Hz.
    Tov::WaveReadResult huge = Tov::ReadWave(sound_test::ReadBytes(std::string(QUILL_SOURCE_DIR) + "/tests/fixtures/sound/huge_rate.wav"));
    EXPECT_FALSE(huge.contents);
    EXPECT_EQ(huge.error, "a rate outside 1000-384000 Hz");
}

TEST(WaveReader, RefusesBrokenAndUnsupportedFiles)
{
    WaveSpec good = Spec(1, 44100, 16, 16, 64);
    std::vector<std::uint8_t> good_fmt = FmtOf(good);
    auto with_format = [](std::uint16_t tag, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits, int fmt_size) {
        WaveSpec spec = Spec(channels, rate, bits, fmt_size, 48);
        spec.format_tag = tag;
        return WaveBytes(spec);
    };
    std::vector<std::uint8_t> truncated = WaveBytes(good);
    // Cuts into the data so that its declared size runs past the end of the file.
    truncated.erase(truncated.end() - 10, truncated.end());
    // The data chunk's size field of a file with a 16-byte fmt chunk.
    auto with_data_size = [&](std::uint32_t size) {
        std::vector<std::uint8_t> file = WaveBytes(good);
        std::vector<std::uint8_t> field;
        Put32(field, size);
        // Offset 40 is 12 header bytes, 8 bytes of fmt header, 16 bytes of fmt contents and the
        // 4-byte "data" tag.
        std::copy(field.begin(), field.end(), file.begin() + 40);
        return file;
    };
    std::vector<std::uint8_t> oversized_data = with_data_size(1000000);
    std::vector<std::uint8_t> huge_data = with_data_size(0xFFFFFFFF);
    std::vector<std::uint8_t> oversized_form = WaveBytes(good);
    // Raises the form size in bytes 4 and 5 beyond the file's length.
    oversized_form[4] = 0xFF;
    oversized_form[5] = 0xFF;
    std::vector<std::uint8_t> extensible_float = with_format(Tov::SoundFormat::kExtensible, 1, 44100, 16, 40);
    // Byte 24 of extensible fmt contents starts the subformat GUID, and 3 there marks IEEE float
    // rather than PCM.
    extensible_float[20 + 24] = 3;
    std::vector<std::uint8_t> bad_block = WaveBytes(good);
    // Block align sits at byte 12 of the fmt contents, and 3 contradicts the 2 that 16-bit mono
    // needs.
    bad_block[20 + 12] = 3;

    struct Case {
        const char* name;
        std::vector<std::uint8_t> file;
    } cases[] = {
        {"empty file", {}},
        {"not RIFF", {'R', 'I', 'F', 'X', 4, 0, 0, 0, 'W', 'A', 'V', 'E'}},
        {"not WAVE", {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'A', 'V', 'I', ' '}},
        {"truncated", truncated},
        {"form larger than the file", oversized_form},
        {"data larger than the file", oversized_data},
        {"data size at the 32-bit limit", huge_data},
        {"missing fmt", Form({Chunk("data", good.data)})},
        {"data only before fmt", Form({Chunk("data", good.data), Chunk("fmt ", good_fmt)})},
        {"missing data", Form({Chunk("fmt ", good_fmt)})},
        {"empty data", Form({Chunk("fmt ", good_fmt), Chunk("data", {})})},
        {"fmt shorter than 16", Form({Chunk("fmt ", {good_fmt.begin(), good_fmt.begin() + 14}), Chunk("data", good.data)})},
        {"IEEE float", with_format(3, 1, 44100, 32, 16)},
        {"extensible float", extensible_float},
        {"extensible in a short fmt", with_format(Tov::SoundFormat::kExtensible, 1, 44100, 16, 18)},
        {"three channels", with_format(1, 3, 44100, 16, 16)},
        {"no channels", with_format(1, 0, 44100, 16, 16)},
        {"24 bits", with_format(1, 1, 44100, 24, 16)},
        {"rate 0", with_format(1, 1, 0, 16, 16)},
        {"rate 999", with_format(1, 1, 999, 16, 16)},
        {"rate 384001", with_format(1, 1, 384001, 16, 16)},
        {"rate 2,709,258,240", with_format(1, 1, 2709258240u, 16, 16)},
        {"block align off", bad_block},
    };
    for (const Case& c : cases) {
        Tov::WaveReadResult result = Tov::ReadWave(c.file);
        // Every refusal must leave contents empty and still give a non-empty error.
        EXPECT_FALSE(result.contents) << c.name;
        EXPECT_FALSE(result.error.empty()) << c.name;
    }
}

}  // namespace
