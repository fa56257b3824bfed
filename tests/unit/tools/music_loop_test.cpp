// Plays each of the game's music tracks through the first sound device's mixer, as the music
// player does (one streamed voice that loops the whole file), past the end of the track and
// into its start again. The seam must be heard as the track itself: the first pass equals
// the file, the second pass starts over at once, and the step across the seam is no larger
// than the largest step of the track's own last and first seconds. Nor does the music sink
// at the seam: the seconds either side of it are as loud as the body of the track.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/sound/sound_device_sdl.h"
#include "engine/sound/sound_file.h"
#include "engine/sound/sound_object.h"
#include "tests/support/pulled_audio_output.h"
#include "tests/support/scratch_directory.h"
#include "tests/unit/tools/music_tracks.h"
#include "tools/synth/loudness.h"

namespace {

using music_tracks::Decode;
using music_tracks::LargestStep;
using music_tracks::TrackPath;

class MusicLoop : public testing::Test {
protected:
    MusicLoop()
        : device_([this](int, platform::AudioOutput::Mixer mixer) {
              auto output = std::make_unique<PulledAudioOutput>(std::move(mixer));
              output_ = output.get();
              return output;
          })
    {
        Log::Open("Log.txt");
        initialised_ = device_.Init();
    }

    // What the device plays of the file as a looping stream, for `frames` frames, refilled
    // every tenth of a second as the game's frames would.
    std::vector<std::int16_t> PlayLooped(const std::string& path, std::size_t frames)
    {
        std::unique_ptr<Tov::SoundFile> file = Tov::SoundFile::Create(path);
        std::unique_ptr<Tov::SoundObject> voice = device_.CreateVoice(file.get(), true);
        std::vector<std::int16_t> out;
        if (!voice || !voice->Rewind() || !voice->Play())
            return out;
        constexpr int kPull = 4410;
        while (out.size() < frames * 2) {
            const std::vector<std::int16_t> part = output_->Pull(kPull);
            out.insert(out.end(), part.begin(), part.end());
            voice->Update();
        }
        out.resize(frames * 2);
        return out;
    }

    ScratchDirectory scratch_;
    PulledAudioOutput* output_ = nullptr;
    Tov::SoundDeviceSdl device_;
    bool initialised_ = false;
};

TEST_F(MusicLoop, EveryTrackRunsFromItsEndIntoItsStartWithoutAClick)
{
    ASSERT_TRUE(initialised_);
    for (const char* name : music_tracks::kNames) {
        SCOPED_TRACE(name);
        const std::vector<std::int16_t> track = Decode(TrackPath(name));
        const std::size_t frames = track.size() / 2;
        ASSERT_GE(frames, 60u * 44100u) << "shorter than a minute";
        ASSERT_LE(frames, 150u * 44100u) << "longer than two and a half minutes";
        const std::size_t after = 44100;
        const std::vector<std::int16_t> played = PlayLooped(TrackPath(name), frames + after);
        ASSERT_EQ(played.size(), (frames + after) * 2);

        EXPECT_TRUE(std::equal(track.begin(), track.end(), played.begin())) << "the first pass is not the file";
        EXPECT_TRUE(std::equal(track.begin(), track.begin() + static_cast<std::ptrdiff_t>(after * 2),
                               played.begin() + static_cast<std::ptrdiff_t>(frames * 2)))
            << "the second pass does not start over at once";
        // A click is a step unlike the music around it: the track's last and first seconds.
        const int own = std::max(LargestStep(track, frames - 44100, frames), LargestStep(track, 0, 44100));
        const int seam = LargestStep(played, frames - 1, frames + 1);
        EXPECT_GT(own, 0) << "silent";
        EXPECT_LE(seam, own) << "the loop steps by " << seam << " where the track around it never steps by more than " << own;
    }
}

// Seconds either side of the seam, and how far under the body's median short-term loudness
// any 3 s there may be.
constexpr double kAroundTheSeam = 8.0;
constexpr double kMostDip = 3.0;

std::vector<float> Floats(const std::vector<std::int16_t>& stereo, std::size_t from_frame, std::size_t to_frame)
{
    std::vector<float> out;
    for (std::size_t i = from_frame * 2; i < to_frame * 2; ++i)
        out.push_back(static_cast<float>(stereo[i]) / 32768.0f);
    return out;
}

TEST(MusicLoopLevel, EveryTrackIsAsLoudAroundItsSeamAsInItsBody)
{
    for (const char* name : music_tracks::kNames) {
        SCOPED_TRACE(name);
        const std::vector<std::int16_t> track = Decode(TrackPath(name));
        const std::size_t frames = track.size() / 2;
        const auto around = static_cast<std::size_t>(kAroundTheSeam * synth::kRate);
        ASSERT_GT(frames, around * 4);
        std::vector<double> body = synth::WindowLoudness(Floats(track, 0, frames), 2, synth::kShortTermWindow);
        std::sort(body.begin(), body.end());
        const double median = body[body.size() / 2];
        // What the loop plays: the track's last seconds, then its first.
        std::vector<float> seam = Floats(track, frames - around, frames);
        const std::vector<float> start = Floats(track, 0, around);
        seam.insert(seam.end(), start.begin(), start.end());
        std::vector<double> windows = synth::WindowLoudness(seam, 2, synth::kShortTermWindow);
        // Only the windows that lie whole in the excerpt.
        windows.resize(windows.size() - static_cast<std::size_t>(synth::kShortTermWindow * 10));
        const auto quietest = std::min_element(windows.begin(), windows.end());
        const double from = static_cast<double>(quietest - windows.begin()) / 10.0 - kAroundTheSeam;
        std::printf("%-10s body %6.1f LUFS, quietest 3 s at the seam %6.1f LUFS (from %+.1f s)\n", name, median,
                    *quietest, from);
        EXPECT_GE(*quietest, median - kMostDip) << "the 3 s from " << from << " s of the seam sink under the body";
    }
}

}  // namespace
