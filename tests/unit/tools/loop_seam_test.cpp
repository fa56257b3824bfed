// The music maker's check that the encoding leaves a track's loop seam as smooth as the
// rendered audio.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "tests/support/temporary_folder.h"
#include "tools/music_maker/loop_seam.h"
#include "tools/sound_maker/ogg_writer.h"
#include "tools/synth/oscillator.h"

namespace {

// A quarter second of a 120 Hz tone at a quarter scale, a whole number of periods, so its end runs
// smoothly into its start.
StereoSamples SmoothLoop()
{
    StereoSamples song;
    // A quarter second of 120 Hz is exactly 30 periods when synth::kRate is a multiple of four, so
    // the frame after the last would repeat frame 0. The right channel carries the left negated.
    const int frames = synth::kRate / 4;
    for (int i = 0; i < frames; ++i) {
        const float sample = 0.25f * static_cast<float>(std::sin(2.0 * std::numbers::pi * 120.0 * i / synth::kRate));
        song.left.push_back(sample);
        song.right.push_back(-sample);
    }
    return song;
}

TEST(LoopSeam, TheDecodedTrackMayRoughenTheSeamOnlyByTheCodecsOwnNoise)
{
    const std::vector<std::int16_t> rendered = loop_seam::Quantised(SmoothLoop());
    // The samples interleave left and right, so size() - 2 is the left sample of the last frame,
    // and s[1] below is the right sample of the first.
    const std::size_t last = rendered.size() - 2;
    struct Case {
        const char* name;
        std::function<void(std::vector<std::int16_t>&)> change;
        bool passes;
    };
    // Only roughness at the seam may fail: a click mid-song passes, while a click at either end, a
    // shortened decode or an empty one fails.
    const Case cases[] = {
        {"unchanged", [](std::vector<std::int16_t>&) {}, true},
        {"noise of 3 everywhere", [](std::vector<std::int16_t>& s) { for (std::size_t i = 0; i < s.size(); i += 2) s[i] += 3; }, true},
        {"a click in the last frame", [&](std::vector<std::int16_t>& s) { s[last] += 4000; }, false},
        {"a click in the first frame", [](std::vector<std::int16_t>& s) { s[1] -= 4000; }, false},
        {"a click mid-song", [](std::vector<std::int16_t>& s) { s[s.size() / 2] += 4000; }, true},
        {"a frame short", [](std::vector<std::int16_t>& s) { s.resize(s.size() - 2); }, false},
        {"nothing decoded", [](std::vector<std::int16_t>& s) { s.clear(); }, false},
    };
    for (const Case& c : cases) {
        // Each case changes a fresh copy, so one case's changes never carry into the next.
        std::vector<std::int16_t> decoded = rendered;
        c.change(decoded);
        std::string why;
        EXPECT_EQ(loop_seam::SeamSurvivesEncoding(rendered, decoded, why), c.passes) << c.name << ": " << why;
        // The reason is filled in exactly when the check fails and left empty when it passes.
        EXPECT_EQ(why.empty(), c.passes) << c.name;
    }
}

TEST(LoopSeam, AnEncodedSmoothLoopReadsBackWholeAndSmooth)
{
    TemporaryFolder folder;
    const std::string path = (folder / "Loop.ogg").string();
    const StereoSamples song = SmoothLoop();
    ASSERT_TRUE(WriteOggStereo(path, synth::kRate, song.left, song.right, 0.4f));
    const std::vector<std::int16_t> decoded = loop_seam::DecodeStereoOgg(path);
    std::string why;
    // The decoded file is judged against the original quantised the same way, and a missing file
    // decodes to nothing.
    EXPECT_TRUE(loop_seam::SeamSurvivesEncoding(loop_seam::Quantised(song), decoded, why)) << why;
    EXPECT_TRUE(loop_seam::DecodeStereoOgg((folder / "Missing.ogg").string()).empty());
}

}  // namespace
