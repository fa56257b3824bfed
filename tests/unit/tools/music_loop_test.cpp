// Plays each of the game's music tracks through the first sound device's mixer, as the music
// player does (one streamed voice that loops the whole file), past the end of the track and
// into its start again. The seam must be heard as the track itself: the first pass equals
// the file, the second pass starts over at once, and the step across the seam is no larger
// than the largest step of the track's own last and first seconds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/sound/sound_device_sdl.h"
#include "engine/sound/sound_file.h"
#include "engine/sound/sound_object.h"
#include "platform/pcm_decoder.h"
#include "tests/support/pulled_audio_output.h"
#include "tests/support/scratch_directory.h"

namespace {

const char* const kTracks[] = {"Title", "Ancient", "Arsenal", "Eschata", "Relict", "BossBattle", "FinalBoss", "Tutorial", "Result"};

std::string TrackPath(const std::string& name)
{
    return std::string(QUILL_SOURCE_DIR) + "/Data/Music/" + name + ".ogg";
}

// The whole track, 16-bit stereo interleaved.
std::vector<std::int16_t> Decode(const std::string& path)
{
    std::unique_ptr<platform::PcmDecoder> decoder = platform::OpenOggDecoder(path);
    std::vector<std::int16_t> samples;
    if (!decoder || decoder->Channels() != 2)
        return samples;
    std::vector<char> bytes(4096);
    for (int read; (read = decoder->Read(bytes.data(), 4096)) != 0;) {
        if (read < 0)
            return {};
        const auto* pcm = reinterpret_cast<const std::int16_t*>(bytes.data());
        samples.insert(samples.end(), pcm, pcm + read / 2);
    }
    return samples;
}

int LargestStep(const std::vector<std::int16_t>& stereo, std::size_t from_frame, std::size_t to_frame)
{
    int largest = 0;
    for (std::size_t frame = std::max<std::size_t>(from_frame, 1); frame < to_frame; ++frame)
        for (std::size_t channel = 0; channel < 2; ++channel)
            largest = std::max(largest, std::abs(stereo[frame * 2 + channel] - stereo[(frame - 1) * 2 + channel]));
    return largest;
}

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
    for (const char* name : kTracks) {
        SCOPED_TRACE(name);
        const std::vector<std::int16_t> track = Decode(TrackPath(name));
        const std::size_t frames = track.size() / 2;
        ASSERT_GE(frames, 60u * 44100u) << "shorter than a minute";
        ASSERT_LE(frames, 120u * 44100u) << "longer than two minutes";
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

}  // namespace
