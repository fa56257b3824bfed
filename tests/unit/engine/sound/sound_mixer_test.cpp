/*
 * Checks the software mixer by handing it voices that borrow caller-owned sample vectors and
 * reading back interleaved stereo 16-bit output. The cases cover per-side gain, summing with
 * clipping, looping to an end frame, linear resampling driven by the fixed-point step from
 * SetRate, and pausing through the playing flag. Voices are added by address, so each must outlive
 * its mixing.
 */
#include "engine/sound/sound_mixer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<std::int16_t> Mix(Tov::SoundMixer& mixer, int frames)
{
    // Prefilled with 12345 so that an expected 0 proves the mixer wrote silence instead of leaving
    // samples untouched.
    std::vector<std::int16_t> out(static_cast<std::size_t>(frames * 2), 12345);
    mixer.Mix(out.data(), frames);
    return out;
}

Tov::MixerVoice Voice(const std::vector<std::int16_t>& samples, int channels, bool loop)
{
    Tov::MixerVoice voice;
    voice.samples = samples.data();
    // The voice borrows the vector's storage, and frames counts whole frames: 4 samples over 2
    // channels give 2.
    voice.frames = samples.size() / static_cast<std::size_t>(channels);
    voice.channels = channels;
    voice.loop = loop;
    voice.playing = true;
    return voice;
}

TEST(SoundMixer, MixesMonoToBothSidesWithEachSidesGain)
{
    std::vector<std::int16_t> samples = {1000, -2000, 3000};
    Tov::MixerVoice voice = Voice(samples, 1, false);
    voice.gain_left = 0.5f;
    voice.gain_right = 0.0f;
    Tov::SoundMixer mixer;
    mixer.Add(&voice);
    EXPECT_EQ(Mix(mixer, 4), (std::vector<std::int16_t>{500, 0, -1000, 0, 1500, 0, 0, 0}));
    EXPECT_FALSE(voice.playing);
}

TEST(SoundMixer, AddsVoicesAndClips)
{
    std::vector<std::int16_t> a = {30000, -30000, 100, 200};
    std::vector<std::int16_t> b = {10000, -10000, 100, 200};
    Tov::MixerVoice first = Voice(a, 2, true);
    Tov::MixerVoice second = Voice(b, 2, true);
    Tov::SoundMixer mixer;
    mixer.Add(&first);
    mixer.Add(&second);
    // 30000 + 10000 clips to 32767 and -40000 clips to -32768, while the small samples simply add.
    EXPECT_EQ(Mix(mixer, 2), (std::vector<std::int16_t>{32767, -32768, 200, 400}));
    mixer.Remove(&first);
    // The looping second voice has wrapped after its two frames, so it starts over from its first
    // frame.
    EXPECT_EQ(Mix(mixer, 1), (std::vector<std::int16_t>{10000, -10000}));
}

TEST(SoundMixer, LoopsAndStopsAtTheEndFrame)
{
    std::vector<std::int16_t> samples = {1, 2, 3};
    Tov::MixerVoice voice = Voice(samples, 1, true);
    voice.end_frame = 7;
    Tov::SoundMixer mixer;
    mixer.Add(&voice);
    // Seven frames play (1, 2, 3, 1, 2, 3, 1), then silence follows, and the cursor rests at 7 mod
    // 3 = 1.
    EXPECT_EQ(Mix(mixer, 8), (std::vector<std::int16_t>{1, 1, 2, 2, 3, 3, 1, 1, 2, 2, 3, 3, 1, 1, 0, 0}));
    EXPECT_FALSE(voice.playing);
    EXPECT_EQ(voice.PlayedFrames(), 7u);
    EXPECT_EQ(voice.Cursor(), 1u);
}

TEST(SoundMixer, ResamplesLowerRatesLinearly)
{
    std::vector<std::int16_t> samples = {0, 1000, 2000};
    Tov::MixerVoice voice = Voice(samples, 1, false);
    voice.SetRate(22050, Tov::SoundMixer::kRate);
    Tov::SoundMixer mixer;
    mixer.Add(&voice);
    std::vector<std::int16_t> out = Mix(mixer, 7);
    std::vector<std::int16_t> left;
    for (std::size_t i = 0; i < out.size(); i += 2)
        left.push_back(out[i]);
    // Half a source frame per output frame gives midpoints between neighbours. At 2.5 no next
    // frame exists, so 2000 is held, and 3.0 lies past the end and is silent.
    EXPECT_EQ(left, (std::vector<std::int16_t>{0, 500, 1000, 1500, 2000, 2000, 0}));
}

TEST(SoundMixer, TheStepSaturatesAndNeverStalls)
{
    constexpr std::uint32_t kLargest = 0xFFFFFFFFu;
    struct Case {
        std::uint32_t source;
        std::uint32_t output;
        std::uint32_t step;
    } cases[] = {
        {44100, 44100, 1u << 16},
        {22050, 44100, 1u << 15},
        {384000, 44100, static_cast<std::uint32_t>((384000ull << 16) / 44100)},
        {0, 44100, 1},
        // A header's rate beyond the range of int once wrapped this step to 0.
        {2709258240u, 44100, static_cast<std::uint32_t>((2709258240ull << 16) / 44100)},
        {kLargest, 44100, kLargest},
    };
    for (const Case& c : cases) {
        Tov::MixerVoice voice;
        voice.SetRate(c.source, c.output);
        // The step is source frames per output frame in 16.16 fixed point. A zero rate still gives
        // 1, and a ratio too large for 32 bits saturates.
        EXPECT_EQ(voice.step, c.step) << c.source << " Hz to " << c.output << " Hz";
    }

    // A voice at the largest step plays its one frame and ends.
    std::vector<std::int16_t> samples = {100, 200};
    Tov::MixerVoice voice = Voice(samples, 1, false);
    voice.SetRate(2709258240u, Tov::SoundMixer::kRate);
    Tov::SoundMixer mixer;
    mixer.Add(&voice);
    Mix(mixer, 4);
    EXPECT_FALSE(voice.playing);
}

TEST(SoundMixer, AStoppedVoiceKeepsItsPlace)
{
    std::vector<std::int16_t> samples = {1, 2, 3, 4};
    Tov::MixerVoice voice = Voice(samples, 1, false);
    Tov::SoundMixer mixer;
    mixer.Add(&voice);
    Mix(mixer, 2);
    voice.playing = false;
    // Stopped by hand, the voice stays added but neither sounds nor advances its cursor.
    EXPECT_EQ(Mix(mixer, 1), (std::vector<std::int16_t>{0, 0}));
    voice.playing = true;
    EXPECT_EQ(Mix(mixer, 1), (std::vector<std::int16_t>{3, 3}));
}

}  // namespace
