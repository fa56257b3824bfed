// Each track's encoded file against its score rendered afresh: the codec must leave the
// loop's seam as smooth as the rendered audio, which runs from its end into its start as a
// second pass would.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/unit/tools/music_tracks.h"
#include "tools/music_maker/score.h"
#include "tools/music_maker/song_renderer.h"

namespace {

std::vector<std::int16_t> Rendered(const std::string& score_path)
{
    std::ifstream in(score_path, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    Score score;
    std::string error;
    if (!ReadScore(text, score, error)) {
        ADD_FAILURE() << score_path << ": " << error;
        return {};
    }
    const StereoSamples song = RenderSong(score);
    std::vector<std::int16_t> stereo;
    for (std::size_t i = 0; i < song.left.size(); ++i)
        for (float sample : {song.left[i], song.right[i]})
            stereo.push_back(static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f)));
    return stereo;
}

// The largest step in the millisecond either side of the seam, the seam's own step
// among them, as the loop plays them.
int LargestStepAroundTheSeam(const std::vector<std::int16_t>& stereo)
{
    constexpr std::size_t kAround = 32;
    if (stereo.size() < kAround * 4)
        return 0;
    std::vector<std::int16_t> around(stereo.end() - static_cast<std::ptrdiff_t>(kAround * 2), stereo.end());
    around.insert(around.end(), stereo.begin(), stereo.begin() + static_cast<std::ptrdiff_t>(kAround * 2));
    return music_tracks::LargestStep(around, 0, kAround * 2);
}

// The codec's own roughness, which a clean seam keeps to: a step a little larger than the
// music's, by a factor and a few quantisation steps of its noise.
constexpr double kCodecFactor = 1.15;
constexpr int kCodecNoise = 8;

TEST(MusicSeam, TheEncodedLoopIsAsSmoothAsTheRenderedOne)
{
    for (const char* name : music_tracks::kNames) {
        SCOPED_TRACE(name);
        const std::vector<std::int16_t> rendered = Rendered(music_tracks::ScorePath(name));
        const std::vector<std::int16_t> decoded = music_tracks::Decode(music_tracks::TrackPath(name));
        ASSERT_FALSE(rendered.empty());
        ASSERT_EQ(decoded.size(), rendered.size()) << "the file is not one pass of its score";
        const int clean = LargestStepAroundTheSeam(rendered);
        const int heard = LargestStepAroundTheSeam(decoded);
        std::printf("%-10s largest step around the seam: rendered %d, decoded %d\n", name, clean, heard);
        EXPECT_LE(heard, clean * kCodecFactor + kCodecNoise)
            << "the encoding roughens the seam: it steps by " << heard << " where the rendered loop steps by " << clean;
    }
}

}  // namespace
