// Listens to what the real output devices play: the system output through SDL's "disk"
// driver, which writes the mixed samples to a file, and OpenAL Soft through its "wave"
// driver, which writes a WAV file.
#include "engine/core/log.h"
#include "engine/sound/ogg_stream.h"
#include "engine/sound/sound.h"
#include "engine/sound/sound_file.h"
#include "engine/sound/sound_manager.h"
#include "engine/sound/wave_reader.h"

#include "tests/support/sound_test_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <thread>

namespace {

using sound_test::ReadBytes;

constexpr double kToneAmplitude = 0.5;
// The RMS of that sine tone in 16-bit samples.
const double kToneRms = kToneAmplitude * 32767.0 / std::sqrt(2.0);
// Half a decibel either way.
constexpr double kLevelTolerance = 0.06;

struct Channels {
    double left = 0.0;
    double right = 0.0;
};

std::vector<std::int16_t> Samples16(const std::vector<std::uint8_t>& bytes)
{
    std::vector<std::int16_t> samples;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
        samples.push_back(static_cast<std::int16_t>(bytes[i] | (bytes[i + 1] << 8)));
    return samples;
}

// Stereo frames from the first to the last that is not silent.
std::vector<std::int16_t> Heard(const std::vector<std::int16_t>& stereo)
{
    std::size_t first = 0;
    while (first + 1 < stereo.size() && stereo[first] == 0 && stereo[first + 1] == 0)
        first += 2;
    std::size_t end = stereo.size() & ~std::size_t{1};
    while (end >= first + 2 && stereo[end - 1] == 0 && stereo[end - 2] == 0)
        end -= 2;
    return {stereo.begin() + static_cast<std::ptrdiff_t>(first), stereo.begin() + static_cast<std::ptrdiff_t>(end)};
}

Channels Rms(const std::vector<std::int16_t>& stereo)
{
    Channels sum;
    std::size_t frames = stereo.size() / 2;
    if (frames == 0)
        return sum;
    for (std::size_t i = 0; i < frames; ++i) {
        sum.left += double(stereo[i * 2]) * stereo[i * 2];
        sum.right += double(stereo[i * 2 + 1]) * stereo[i * 2 + 1];
    }
    return {std::sqrt(sum.left / frames), std::sqrt(sum.right / frames)};
}

// The longest run of frames that are silent, or nearly, in both channels.
std::size_t LongestSilence(const std::vector<std::int16_t>& stereo)
{
    std::size_t longest = 0;
    std::size_t silence = 0;
    for (std::size_t i = 0; i + 1 < stereo.size(); i += 2) {
        bool quiet = std::abs(stereo[i]) < 64 && std::abs(stereo[i + 1]) < 64;
        silence = quiet ? silence + 1 : 0;
        longest = std::max(longest, silence);
    }
    return longest;
}

// A loop length that divides neither the one-second ring of the first device nor the queue of
// 16 buffers of 8192 stereo frames of the second, so stale data there cannot pass for the loop.
constexpr int kLoopFrames = 10007;

// The whole file as our decoder gives it: interleaved 16-bit samples.
std::vector<std::int16_t> Decoded(const Tov::SoundFile& file)
{
    Tov::OggStream stream;
    EXPECT_TRUE(stream.Open(file));
    std::vector<std::int16_t> samples;
    Tov::StreamBuffer buffer;
    buffer.data.assign(16384, 0);
    do {
        stream.Decode(buffer, false);
        std::vector<std::uint8_t> bytes(buffer.data.begin(), buffer.data.begin() + buffer.filled);
        std::vector<std::int16_t> more = Samples16(bytes);
        samples.insert(samples.end(), more.begin(), more.end());
    } while (!buffer.end && buffer.filled > 0);
    return samples;
}

// How many heard stereo frames differ by more than a rounding from the loop played over and
// over, lined up at the start where the two agree best.
std::size_t FramesOffTheLoop(const std::vector<std::int16_t>& heard, const std::vector<std::int16_t>& loop)
{
    const std::size_t loop_frames = loop.size() / 2;
    const std::size_t frames = heard.size() / 2;
    if (loop_frames == 0 || frames == 0)
        return frames;
    auto off_at = [&](std::size_t start, std::size_t count) {
        std::size_t off = 0;
        for (std::size_t i = 0; i < std::min(count, frames); ++i) {
            const std::size_t at = (start + i) % loop_frames;
            off += std::abs(heard[i * 2] - loop[at * 2]) > 2 || std::abs(heard[i * 2 + 1] - loop[at * 2 + 1]) > 2;
        }
        return off;
    };
    std::size_t best_start = 0;
    for (std::size_t start = 1; start < 64; ++start) {
        if (off_at(start, 2000) < off_at(best_start, 2000))
            best_start = start;
    }
    return off_at(best_start, frames);
}

// Runs the game's frame rhythm for a while: one sound update every 16 ms.
void RunFrames(SoundManager& manager, int milliseconds)
{
    for (int elapsed = 0; elapsed < milliseconds; elapsed += 16) {
        manager.Update();
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
}

class SoundOutputTest : public ::testing::Test {
protected:
    SoundOutputTest()
    {
        Log::Open(dir_.File("Log.txt"));
        sound_test::WaveSpec spec;
        spec.data = sound_test::Pcm16Bytes(sound_test::Sine(440, 44100, 44100, 1, kToneAmplitude));
        sound_test::WriteFile(dir_.Path() / "Tone.wav", sound_test::WaveBytes(spec));
        tone_ = Tov::SoundFile::Create(dir_.File("Tone.wav"));
    }

    // What the system output played while `play` ran with a fresh sound manager.
    std::vector<std::int16_t> CaptureSystemOutput(const std::function<void(SoundManager&)>& play)
    {
        std::string capture = dir_.File("capture" + std::to_string(++captures_) + ".raw");
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", capture.c_str(), 1);
        {
            SoundManager manager;
            EXPECT_TRUE(manager.Init());
            manager.SetGroupVolume(SoundManager::kGroupMusic, 1.0f);
            manager.SetGroupVolume(SoundManager::kGroupEffects, 1.0f);
            play(manager);
        }
        return Samples16(ReadBytes(capture));
    }

    sound_test::TempDir dir_;
    std::unique_ptr<Tov::SoundFile> tone_;
    int captures_ = 0;
};

TEST_F(SoundOutputTest, HalfVolumePlaysAtHalfThePowerAndGroupVolumeZeroIsSilent)
{
    ASSERT_TRUE(tone_);
    auto play_at = [&](int group, float group_volume, float volume) {
        return CaptureSystemOutput([&](SoundManager& manager) {
            manager.SetGroupVolume(group, group_volume);
            TrackingPtr<Tov::Sound> sound(manager.Play(tone_.get(), group, true, volume));
            RunFrames(manager, 400);
        });
    };
    Channels full = Rms(Heard(play_at(SoundManager::kGroupEffects, 1.0f, 1.0f)));
    Channels half = Rms(Heard(play_at(SoundManager::kGroupEffects, 1.0f, 0.5f)));
    std::vector<std::int16_t> muted = play_at(SoundManager::kGroupMusic, 0.0f, 1.0f);

    double tone_rms = kToneAmplitude * 32767.0 / std::sqrt(2.0);
    EXPECT_NEAR(full.left, tone_rms, tone_rms * 0.02);
    EXPECT_NEAR(full.right, tone_rms, tone_rms * 0.02);
    EXPECT_NEAR(half.left / full.left, 0.7071, 0.01);
    EXPECT_NEAR(half.right / full.right, 0.7071, 0.01);
    EXPECT_FALSE(muted.empty());
    EXPECT_TRUE(Heard(muted).empty());
}

TEST_F(SoundOutputTest, PanFullyLeftSilencesTheRightChannel)
{
    ASSERT_TRUE(tone_);
    std::vector<std::int16_t> heard = Heard(CaptureSystemOutput([&](SoundManager& manager) {
        TrackingPtr<Tov::Sound> sound(manager.Play(tone_.get(), SoundManager::kGroupEffects, true, 1.0f));
        sound->SetPan(-1.0f);
        RunFrames(manager, 300);
    }));
    // The output may mix a first piece between Play and SetPan; judge what follows it.
    constexpr std::size_t kSettleSamples = 2 * 8192;
    ASSERT_GT(heard.size(), kSettleSamples);
    heard.erase(heard.begin(), heard.begin() + kSettleSamples);
    Channels rms = Rms(heard);
    EXPECT_GT(rms.left, 5000.0);
    EXPECT_EQ(rms.right, 0.0);
}

TEST_F(SoundOutputTest, ALoopingOggKeepsPlayingPastItsLength)
{
    constexpr int kFrames = kLoopFrames;
    sound_test::WriteOgg(dir_.Path() / "Loop.ogg", sound_test::Sine(440, 44100, kFrames, 2, kToneAmplitude), 2, 44100);
    std::unique_ptr<Tov::SoundFile> music = Tov::SoundFile::Create(dir_.File("Loop.ogg"));
    ASSERT_TRUE(music);
    std::vector<std::int16_t> heard = Heard(CaptureSystemOutput([&](SoundManager& manager) {
        TrackingPtr<Tov::Sound> sound(manager.Play(music.get(), SoundManager::kGroupMusic, true, 1.0f));
        RunFrames(manager, 1600);
        EXPECT_EQ(sound->GetState(), Tov::Sound::State::Playing);
    }));
    std::size_t frames = heard.size() / 2;
    EXPECT_GT(frames, std::size_t{kFrames} * 5) << "heard " << frames << " frames";
    // No silent stretch longer than a millisecond between the loops.
    EXPECT_LT(LongestSilence(heard), 44u);
    Channels rms = Rms(heard);
    EXPECT_GT(rms.left, 5000.0);
    EXPECT_EQ(FramesOffTheLoop(heard, Decoded(*music)), 0u) << "the ring plays stale or wrong samples";
}

TEST_F(SoundOutputTest, TheSecondDevicePlaysWhenTheFirstCannotStart)
{
    ASSERT_TRUE(tone_);
    std::string wave = dir_.File("openal.wav");
    std::string config = dir_.File("alsoft.conf");
    std::ofstream(config) << "[general]\ndrivers = wave\nfrequency = 44100\nchannels = stereo\n"
                             "sample-type = int16\ndither = false\noutput-limiter = false\n"
                             "[wave]\nfile = " << wave << "\n";
    setenv("ALSOFT_CONF", config.c_str(), 1);
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);

    // What OpenAL played while `play` ran with a fresh sound manager.
    auto capture = [&](const std::string& keep_as, const std::function<void(SoundManager&)>& play) {
        {
            SoundManager manager;
            EXPECT_TRUE(manager.Init());
            manager.SetGroupVolume(SoundManager::kGroupMusic, 1.0f);
            manager.SetGroupVolume(SoundManager::kGroupEffects, 1.0f);
            play(manager);
        }
        std::filesystem::rename(wave, keep_as);
        Tov::WaveReadResult result = Tov::ReadWave(ReadBytes(keep_as));
        EXPECT_TRUE(result.contents) << result.error;
        if (!result.contents)
            return std::vector<std::int16_t>{};
        EXPECT_EQ(result.contents->format.channels, 2);
        EXPECT_EQ(result.contents->format.bits_per_sample, 16);
        return Heard(Samples16(result.contents->data));
    };
    auto tone_at = [&](float volume, const std::string& keep_as) {
        return Rms(capture(keep_as, [&](SoundManager& manager) {
            TrackingPtr<Tov::Sound> sound(manager.Play(tone_.get(), SoundManager::kGroupEffects, true, volume));
            RunFrames(manager, 400);
        }));
    };
    Channels full = tone_at(1.0f, dir_.File("full.wav"));
    Channels half = tone_at(0.5f, dir_.File("half.wav"));

    // A looping stream outlasts its queue of 16 buffers (about three seconds) only when the
    // played buffers are refilled.
    sound_test::WriteOgg(dir_.Path() / "Loop.ogg", sound_test::Sine(440, 44100, kLoopFrames, 2, kToneAmplitude), 2, 44100);
    std::unique_ptr<Tov::SoundFile> music = Tov::SoundFile::Create(dir_.File("Loop.ogg"));
    ASSERT_TRUE(music);
    std::vector<std::int16_t> streamed = capture(dir_.File("stream.wav"), [&](SoundManager& manager) {
        TrackingPtr<Tov::Sound> sound(manager.Play(music.get(), SoundManager::kGroupMusic, true, 1.0f));
        RunFrames(manager, 3800);
        EXPECT_EQ(sound->GetState(), Tov::Sound::State::Playing);
    });
    EXPECT_GT(streamed.size() / 2, 44100u * 7 / 2);
    EXPECT_LT(LongestSilence(streamed), 44u);
    EXPECT_EQ(FramesOffTheLoop(streamed, Decoded(*music)), 0u) << "the queue plays stale or wrong samples";

    // Mono and stereo both play at the file's own level on each channel at volume 1.
    EXPECT_NEAR(full.left, kToneRms, kToneRms * kLevelTolerance);
    EXPECT_NEAR(full.right, kToneRms, kToneRms * kLevelTolerance);
    Channels stereo = Rms(streamed);
    EXPECT_NEAR(stereo.left, kToneRms, kToneRms * kLevelTolerance);
    EXPECT_NEAR(stereo.right, kToneRms, kToneRms * kLevelTolerance);
    // The second device takes volumes as amplitude factors.
    EXPECT_NEAR(half.left / full.left, 0.5, 0.02);
    std::string log = ReadFile(dir_.File("Log.txt"));
    EXPECT_NE(log.find("　　×SDLオーディオ初期化失敗\n"), std::string::npos) << log;
    EXPECT_NE(log.find("　　○OpenAL初期化完了\n"), std::string::npos) << log;
}

}  // namespace
