// The loudness meter the sound generators are judged by.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tools/synth/loudness.h"

namespace {

std::vector<float> Sine(double hz, double amplitude, double seconds, int channels = 1)
{
    std::vector<float> samples;
    const auto frames = static_cast<int>(seconds * synth::kRate);
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            samples.push_back(static_cast<float>(amplitude * std::sin(2.0 * synth::kPi * hz * i / synth::kRate)));
    return samples;
}

void Append(std::vector<float>& to, const std::vector<float>& more) { to.insert(to.end(), more.begin(), more.end()); }

TEST(Loudness, ReadsTonesAsAListenerHearsThem)
{
    struct Case {
        double hz, amplitude;
        int channels;
        double expected, tolerance;
    } const cases[] = {
        {997, 1.0, 1, -3.01, 0.1},    // the reference: full scale on one channel
        {997, 0.1, 1, -23.01, 0.1},   // 20 dB down
        {997, 1.0, 2, -0.0, 0.1},     // both channels count: 3 dB more
        {4000, 1.0, 1, 0.4, 0.5},     // the presence band is lifted
        {20, 1.0, 1, -17.5, 2.0},     // a rumble a small speaker cannot play
    };
    for (const Case& c : cases) {
        const synth::Loudness loudness = synth::MeasureLoudness(Sine(c.hz, c.amplitude, 4.0, c.channels), c.channels);
        EXPECT_NEAR(loudness.integrated, c.expected, c.tolerance) << c.hz << " Hz at " << c.amplitude;
        EXPECT_NEAR(loudness.max_momentary, c.expected, c.tolerance + 0.2) << c.hz << " Hz at " << c.amplitude;
    }
}

TEST(Loudness, SilenceIsGatedOutOfTheIntegratedLoudnessButHeardByTheWindows)
{
    // Ungated, ten seconds of silence after two of tone would read 7.8 LU lower; only the
    // blocks that straddle the end pull it down a little.
    std::vector<float> tone = Sine(997, 0.1, 2.0);
    std::vector<float> padded = tone;
    Append(padded, std::vector<float>(10 * synth::kRate, 0.0f));
    EXPECT_NEAR(synth::MeasureLoudness(padded, 1).integrated, synth::MeasureLoudness(tone, 1).integrated, 0.5);

    // A 100 ms blip heard through a 400 ms window: a quarter of the power, 6 dB down.
    const std::vector<float> blip = Sine(997, 1.0, 0.1);
    EXPECT_NEAR(synth::MaxWindowLoudness(blip, 1, synth::kMomentaryWindow), -3.01 - 6.02, 0.2);
    EXPECT_EQ(synth::MeasureLoudness(std::vector<float>(synth::kRate, 0.0f), 1).integrated, synth::kSilence);
}

TEST(Loudness, RangeSpansTheQuietAndLoudPassages)
{
    const std::vector<float> steady = Sine(997, 0.1, 20.0);
    std::vector<float> ten_down = Sine(997, 0.1, 10.0);
    Append(ten_down, Sine(997, 0.1 / std::sqrt(10.0), 10.0));
    // What lies more than 20 LU below the mean is not counted: a passage 30 dB down is gated out.
    std::vector<float> thirty_down = Sine(997, 0.1, 10.0);
    Append(thirty_down, Sine(997, 0.1 / std::sqrt(1000.0), 10.0));
    EXPECT_LT(synth::MeasureLoudness(steady, 1).range, 0.1);
    EXPECT_NEAR(synth::MeasureLoudness(ten_down, 1).range, 10.0, 0.5);
    EXPECT_LT(synth::MeasureLoudness(thirty_down, 1).range, 5.0);
}

}  // namespace
