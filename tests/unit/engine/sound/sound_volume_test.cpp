/*
 * Checks the conversions between linear volume factors, millibels and amplitudes. A volume becomes
 * 1000·log10 of the factor, treated as a power ratio and clamped to -10000..0, with NaN and
 * negatives at the floor. Millibels go back to amplitude as 10^(mB/2000), and pan maps to up to
 * ±10000 millibels taken off the opposite channel.
 */
#include "engine/sound/sound_volume.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

TEST(SoundVolume, FactorsBecomeHundredthsOfADecibelAsPowerRatios)
{
    struct Case {
        float volume;
        int millibels;
    } cases[] = {
        {1.0f, 0},      {0.5f, -301},  {0.7f, -154},   {0.1f, -1000},   {0.0f, -10000},
        {1e-10f, -10000}, {1e-9f, -9000}, {1.5f, 0},   {-1.0f, -10000}, {5.0f, 0},
        {kInf, 0},      {-kInf, -10000}, {kNaN, -10000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Tov::VolumeToMillibels(c.volume), c.millibels) << "volume " << c.volume;
}

TEST(SoundVolume, HalfVolumePlaysAtTheAmplitudeOfHalfThePower)
{
    // 0.5 gives -301 millibels, and 10^(-301/2000) is about 0.7071.
    EXPECT_NEAR(Tov::MillibelsToAmplitude(Tov::VolumeToMillibels(0.5f)), 0.7071f, 0.0005f);
    EXPECT_FLOAT_EQ(Tov::MillibelsToAmplitude(0), 1.0f);
    // The floor maps to exactly zero rather than to 10^-5.
    EXPECT_EQ(Tov::MillibelsToAmplitude(-10000), 0.0f);
    EXPECT_EQ(Tov::MillibelsToAmplitude(-20000), 0.0f);
    EXPECT_FLOAT_EQ(Tov::MillibelsToAmplitude(500), 1.0f);
}

TEST(SoundVolume, PanSpansTheFullRangeAndAttenuatesTheOtherSide)
{
    struct Case {
        float pan;
        int millibels;
        float left;
        float right;
    } cases[] = {
        {-1.0f, -10000, 1.0f, 0.0f},
        {-0.5f, -5000, 1.0f, 0.0031623f},
        {0.0f, 0, 1.0f, 1.0f},
        {0.5f, 5000, 0.0031623f, 1.0f},
        {1.0f, 10000, 0.0f, 1.0f},
        {3.0f, 10000, 0.0f, 1.0f},
        {kNaN, 0, 1.0f, 1.0f},
    };
    // Half pan puts -5000 millibels on the far side, an amplitude of 10^-2.5 ≈ 0.0031623, and full
    // pan silences that side.
    for (const Case& c : cases) {
        int millibels = Tov::PanToMillibels(c.pan);
        EXPECT_EQ(millibels, c.millibels) << "pan " << c.pan;
        Tov::ChannelGains gains = Tov::PanToGains(millibels);
        EXPECT_NEAR(gains.left, c.left, 1e-6f) << "pan " << c.pan;
        EXPECT_NEAR(gains.right, c.right, 1e-6f) << "pan " << c.pan;
    }
}

}  // namespace
