/*
 * Tests Tov::OggStream's Decode, which fills a StreamBuffer up to its data size and sets filled
 * and end. It runs first against a scripted PcmDecoder handed to the constructor, then against Ogg
 * files opened through Tov::SoundFile. The scripted decoder counts its reads and rewinds, so tests
 * can bound how often the stream goes back to it: a short looping stream should replay from
 * memory, and a long one should not. Fills that could loop forever go through DecodeWithin, which
 * gives each one five seconds.
 */
#include "engine/core/log.h"
#include "engine/sound/ogg_stream.h"
#include "engine/sound/sound_file.h"
#include "platform/pcm_decoder.h"

#include "tests/support/sound_test_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <future>

namespace {

using platform::PcmDecoder;

// A decoder that plays back a script of read results; a positive entry gives that many
// bytes of the value 7. The script repeats after a rewind. Like libvorbisfile, it refuses a
// request for less than one frame.
class ScriptedDecoder final : public PcmDecoder {
public:
    ScriptedDecoder(std::vector<int> script, bool seekable) : script_(std::move(script)), seekable_(seekable) {}

    int Channels() const override { return 2; }
    int Rate() const override { return 44100; }
    // Any request that is not a whole number of 4-byte frames gets kError. Otherwise it hands out
    // the current entry, or 0 once the script is used up.
    int Read(char* out, int max_bytes) override
    {
        ++reads;
        if (max_bytes < 4 || max_bytes % 4 != 0)
            return kError;
        if (next_ >= script_.size())
            return 0;
        int result = script_[next_];
        // An entry larger than the request is split across reads: {10000} read in 4096-byte
        // requests gives 4096, then 4096, then 1808, before moving to the next entry. The shrunk
        // value stays in the script after a Rewind.
        if (result > max_bytes) {
            script_[next_] -= max_bytes;
            result = max_bytes;
        } else {
            ++next_;
        }
        // Only positive results write bytes; kHole and kError come back unchanged and leave the
        // buffer untouched.
        if (result > 0)
            std::fill(out, out + result, 7);
        return result;
    }
    bool Rewind() override
    {
        // Counted even when the rewind is refused, so a non-seekable decoder still records each
        // attempt.
        ++rewinds;
        if (!seekable_)
            return false;
        next_ = 0;
        return true;
    }

    // Public so tests can read them through a pointer taken before the decoder is moved into the
    // stream.
    int reads = 0;
    int rewinds = 0;

private:
    std::vector<int> script_;
    bool seekable_;
    std::size_t next_ = 0;
};

// Data is sized to the capacity and zeroed; Decode fills at most data.size() bytes.
Tov::StreamBuffer Buffer(std::size_t capacity)
{
    Tov::StreamBuffer buffer;
    buffer.data.assign(capacity, 0);
    return buffer;
}

// Decodes on another thread so that a fill that never ends fails the test instead of
// hanging it.
void DecodeWithin(Tov::OggStream& stream, Tov::StreamBuffer& buffer, bool loop)
{
    // The lambda captures by reference, so stream and buffer must outlive the task. A fatal
    // failure here returns from this helper only, and the caller's checks still run.
    auto done = std::async(std::launch::async, [&] { stream.Decode(buffer, loop); });
    ASSERT_EQ(done.wait_for(std::chrono::seconds(5)), std::future_status::ready) << "the fill did not end";
}

TEST(OggStream, FillRules)
{
    constexpr int kHole = PcmDecoder::kHole;
    constexpr int kError = PcmDecoder::kError;
    // filled and end are the values expected after one Decode. In the looping {3000} case, each
    // pass gives 3000 bytes and then 0; the stream rewinds and repeats passes until 8192 bytes are
    // in, so end stays false. An error ends the fill even when looping, while gaps are skipped. A
    // capacity of 8195 takes only 8192 bytes, because a request must be whole frames.
    struct Case {
        const char* name;
        std::vector<int> script;
        bool seekable;
        bool loop;
        std::size_t capacity;
        std::size_t filled;
        bool end;
    } cases[] = {
        {"a long stream fills the buffer", {10000}, true, false, 8192, 8192, false},
        {"a short stream ends with what it had", {3000}, true, false, 8192, 3000, true},
        {"a looping short stream fills the buffer over and over", {3000}, true, true, 8192, 8192, false},
        {"gaps are skipped", {1000, kHole, 1000}, true, false, 8192, 2000, true},
        {"an error ends the fill", {1000, kError, 1000}, true, true, 8192, 1000, true},
        {"an empty looping stream ends the fill", {}, true, true, 8192, 0, true},
        {"a looping stream that cannot seek back ends the fill", {3000}, false, true, 8192, 3000, true},
        {"a stream of nothing but gaps ends the fill", std::vector<int>(1000, kHole), true, true, 8192, 0, true},
        {"no capacity reads nothing", {3000}, true, false, 0, 0, false},
        {"a buffer of part frames fills whole frames", {10000}, true, false, 8195, 8192, false},
        {"a looping short stream into part frames", {3000}, true, true, 8195, 8192, false},
    };
    for (const Case& c : cases) {
        auto decoder = std::make_unique<ScriptedDecoder>(c.script, c.seekable);
        Tov::OggStream stream(std::move(decoder));
        Tov::StreamBuffer buffer = Buffer(c.capacity);
        DecodeWithin(stream, buffer, c.loop);
        EXPECT_EQ(buffer.filled, c.filled) << c.name;
        EXPECT_EQ(buffer.end, c.end) << c.name;
    }
}

TEST(OggStream, ReadsAtMost4096BytesAtATime)
{
    auto decoder = std::make_unique<ScriptedDecoder>(std::vector<int>{100000}, true);
    ScriptedDecoder* seen = decoder.get();
    Tov::OggStream stream(std::move(decoder));
    Tov::StreamBuffer buffer = Buffer(10000);
    stream.Decode(buffer, false);
    EXPECT_EQ(buffer.filled, 10000u);
    // 10000 bytes arrive as 4096 + 4096 + 1808, which is three reads. Larger requests would need
    // fewer reads, and a read after the buffer is full would add one.
    EXPECT_EQ(seen->reads, 3);
}

TEST(OggStream, AShortLoopingStreamPlaysFromMemoryAfterItsFirstPass)
{
    // One stereo frame: filling 32 KB would otherwise take 8192 rewinds of the decoder.
    auto decoder = std::make_unique<ScriptedDecoder>(std::vector<int>{4}, true);
    ScriptedDecoder* seen = decoder.get();
    Tov::OggStream stream(std::move(decoder));
    Tov::StreamBuffer buffer = Buffer(32768);
    DecodeWithin(stream, buffer, true);
    EXPECT_EQ(buffer.filled, 32768u);
    EXPECT_FALSE(buffer.end);
    DecodeWithin(stream, buffer, true);
    EXPECT_EQ(buffer.filled, 32768u);
    // Across both fills the decoder may be rewound at most once and read at most three times.
    // Nearly all 65536 bytes must therefore come from the stored copy of the single 4-byte pass.
    EXPECT_LE(seen->rewinds, 1);
    EXPECT_LE(seen->reads, 3);
    // Every byte is the decoder's 7, so the replay leaves no zero gaps between passes.
    EXPECT_TRUE(std::all_of(buffer.data.begin(), buffer.data.end(), [](char c) { return c == 7; }));

    // Without looping, the copy plays out once to the end, and a rewind starts it again.
    ASSERT_TRUE(stream.Rewind());
    Tov::StreamBuffer once = Buffer(64);
    DecodeWithin(stream, once, false);
    EXPECT_EQ(once.filled, 4u);
    EXPECT_TRUE(once.end);
}

TEST(OggStream, ALongLoopingStreamIsNotKeptInMemory)
{
    // A pass of 65 reads of 4096 bytes, just over the limit, and fills of 100 reads.
    auto decoder = std::make_unique<ScriptedDecoder>(std::vector<int>(65, 4096), true);
    ScriptedDecoder* seen = decoder.get();
    Tov::OggStream stream(std::move(decoder));
    // One pass is 266240 bytes, above the limit, so the stream must not keep a copy of it.
    ASSERT_GT(65u * 4096u, Tov::OggStream::kMemoryLoopBytes);
    Tov::StreamBuffer buffer = Buffer(100 * 4096);
    DecodeWithin(stream, buffer, true);
    DecodeWithin(stream, buffer, true);
    EXPECT_EQ(buffer.filled, buffer.data.size());
    // Two fills of 409600 bytes make 819200 bytes in all. Passes end at 266240, 532480 and 798720,
    // so there are three rewinds, one per pass boundary crossed.
    EXPECT_EQ(seen->rewinds, 3) << "every pass goes back to the decoder";
}

// Files of tests/fixtures/sound/.
std::string SoundFixture(const char* name)
{
    // Joins the source-root macro with the fixture folder, so the path does not depend on the
    // working directory.
    return std::string(QUILL_SOURCE_DIR) + "/tests/fixtures/sound/" + name;
}

TEST(OggStream, RefusesRatesOutOfBoundsAndChainsThatChangeFormat)
{
    sound_test::TempDir dir;
    Log::Open(dir.File("Log.txt"));
    struct Case {
        const char* file;
        const char* why;
    } cases[] = {
        {"huge_rate.ogg", "a rate outside 1000-384000 Hz"},                          // 0x7FFFFFFF Hz
        {"chained_format_change.ogg", "chained streams of different channels or rates"},  // mono 11025, stereo 22050
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(Tov::SoundFile::Create(SoundFixture(c.file))) << c.file;
        // The line is searched for anywhere in the log, so other lines around it do not matter.
        std::string expected = "×サウンドファイル読み込み失敗 [" + SoundFixture(c.file) + "]: " + c.why + "\n";
        EXPECT_NE(ReadFile(dir.File("Log.txt")).find(expected), std::string::npos) << c.file;
    }
    EXPECT_TRUE(Tov::SoundFile::Create(SoundFixture("stereo_tone.ogg")));
}

TEST(OggStream, DecodesAFileIntoBuffersOfPartFrames)
{
    // 2205 stereo frames, 8820 bytes: libvorbisfile refuses a request for less than a frame.
    std::unique_ptr<Tov::SoundFile> file = Tov::SoundFile::Create(SoundFixture("stereo_tone.ogg"));
    ASSERT_TRUE(file);
    Tov::OggStream stream;
    ASSERT_TRUE(stream.Open(*file));
    Tov::StreamBuffer buffer = Buffer(8195);
    DecodeWithin(stream, buffer, false);
    // 8195 bytes hold 2048 whole frames, so the first fill stops at 8192 bytes with end false. The
    // second fill takes the remaining 628 bytes and ends.
    EXPECT_EQ(buffer.filled, 8192u);
    EXPECT_FALSE(buffer.end);
    DecodeWithin(stream, buffer, false);
    EXPECT_EQ(buffer.filled, 8820u - 8192u);
    EXPECT_TRUE(buffer.end);
}

TEST(OggStream, DecodesAGeneratedFileToItsLength)
{
    sound_test::TempDir dir;
    constexpr int kFrames = 22050;
    sound_test::WriteOgg(dir.Path() / "Tone.ogg", sound_test::Sine(440, 44100, kFrames, 2), 2, 44100);
    std::unique_ptr<Tov::SoundFile> file = Tov::SoundFile::Create(dir.File("Tone.ogg"));
    ASSERT_TRUE(file);
    Tov::OggStream stream;
    ASSERT_TRUE(stream.Open(*file));
    EXPECT_EQ(stream.GetFormat().channels, 2);
    EXPECT_EQ(stream.GetFormat().samples_per_sec, 44100u);
    // block_align is 2 channels × 2 bytes, and avg_bytes_per_sec is 44100 × 4 = 176400.
    EXPECT_EQ(stream.GetFormat().block_align, 4);
    EXPECT_EQ(stream.GetFormat().avg_bytes_per_sec, 176400u);

    Tov::StreamBuffer once = Buffer(44100 * 4);
    DecodeWithin(stream, once, false);
    EXPECT_TRUE(once.end);
    // 22050 frames of 4 bytes give 88200 bytes, half of the 176400-byte buffer, so the fill ends
    // early with end true.
    EXPECT_EQ(once.filled, kFrames * 4u);

    ASSERT_TRUE(stream.Rewind());
    Tov::StreamBuffer looped = Buffer(44100 * 4);
    // 176400 bytes are exactly two passes of 88200, so the looped fill ends full with end false.
    DecodeWithin(stream, looped, true);
    EXPECT_FALSE(looped.end);
    EXPECT_EQ(looped.filled, looped.data.size());
    // The second pass starts where the first did.
    EXPECT_TRUE(std::equal(looped.data.begin(), looped.data.begin() + 4000, looped.data.begin() + kFrames * 4));
}

}  // namespace
