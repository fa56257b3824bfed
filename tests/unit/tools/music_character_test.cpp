// The tracks heard side by side: their loudness differs from track to track and rises
// and falls within the fights, the boss fights are the loudest, the title tune is as loud as
// the areas' music, every boss has a track of its own that outlasts a long fight, and the
// last fight does not sound like the other fights.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "tests/unit/tools/music_tracks.h"
#include "tools/synth/loudness.h"

namespace {

constexpr std::size_t kFftSize = 16384;  // bins of 2.7 Hz, finer than a semitone from 55 Hz up
// Two tracks whose semitone levels correlate this much or more sound alike.
constexpr double kAlike = 0.8;

void Fft(std::vector<std::complex<double>>& values)
{
    const std::size_t n = values.size();
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j)
            std::swap(values[i], values[j]);
    }
    for (std::size_t length = 2; length <= n; length <<= 1) {
        const std::complex<double> turn = std::polar(1.0, -2.0 * synth::kPi / static_cast<double>(length));
        for (std::size_t i = 0; i < n; i += length) {
            std::complex<double> w = 1.0;
            for (std::size_t k = 0; k < length / 2; ++k, w *= turn) {
                const std::complex<double> odd = values[i + k + length / 2] * w;
                values[i + k + length / 2] = values[i + k] - odd;
                values[i + k] += odd;
            }
        }
    }
}

// The mean power of each frequency of the track (both sides summed), over Hann-windowed
// blocks end to end.
std::vector<double> LongTermSpectrum(const std::vector<std::int16_t>& stereo)
{
    std::vector<double> power(kFftSize / 2);
    std::vector<std::complex<double>> block(kFftSize);
    for (std::size_t start = 0; (start + kFftSize) * 2 <= stereo.size(); start += kFftSize) {
        for (std::size_t i = 0; i < kFftSize; ++i) {
            const double hann = 0.5 - 0.5 * std::cos(2.0 * synth::kPi * static_cast<double>(i) / kFftSize);
            block[i] = hann * (stereo[(start + i) * 2] + stereo[(start + i) * 2 + 1]) / 65536.0;
        }
        Fft(block);
        for (std::size_t bin = 0; bin < power.size(); ++bin)
            power[bin] += std::norm(block[bin]);
    }
    return power;
}

double Mean(const std::vector<double>& values)
{
    double sum = 0.0;
    for (double value : values)
        sum += value;
    return sum / static_cast<double>(values.size());
}

// The power in each semitone from A1 (55 Hz) to about 12 kHz, in decibels: every octave
// weighs the same, so the pitches played count as much as the brightness.
std::vector<double> SemitoneLevels(const std::vector<double>& spectrum)
{
    constexpr int kSemitones = 93;
    std::vector<double> power(kSemitones);
    const double hz_per_bin = static_cast<double>(synth::kRate) / kFftSize;
    for (std::size_t bin = 1; bin < spectrum.size(); ++bin) {
        const double semitone = std::round(12.0 * std::log2(static_cast<double>(bin) * hz_per_bin / 55.0));
        if (semitone >= 0.0 && semitone < kSemitones)
            power[static_cast<std::size_t>(semitone)] += spectrum[bin];
    }
    for (double& level : power)
        level = 10.0 * std::log10(level + 1e-12);
    return power;
}

// How alike two long-term spectra are: the correlation of their semitone levels.
double SpectralCorrelation(const std::vector<double>& a, const std::vector<double>& b)
{
    const std::vector<double> x = SemitoneLevels(a), y = SemitoneLevels(b);
    const double mean_x = Mean(x), mean_y = Mean(y);
    double xy = 0.0, xx = 0.0, yy = 0.0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        xy += (x[i] - mean_x) * (y[i] - mean_y);
        xx += (x[i] - mean_x) * (x[i] - mean_x);
        yy += (y[i] - mean_y) * (y[i] - mean_y);
    }
    return xy / std::sqrt(xx * yy);
}

// Each track decoded and measured once, when a test first asks, for all the tests of the
// run: its loudness, and its long-term spectrum only where a test compares spectra.
class MusicCharacter : public testing::Test {
protected:
    static const synth::Loudness& Loudness(const std::string& name)
    {
        if (!loudness_.count(name)) {
            const std::vector<std::int16_t> stereo = music_tracks::Decode(music_tracks::TrackPath(name));
            std::vector<float> samples(stereo.begin(), stereo.end());
            for (float& sample : samples)
                sample /= 32768.0f;
            const synth::Loudness& heard = loudness_[name] = synth::MeasureLoudness(samples, 2);
            std::printf("%-10s integrated %6.2f LUFS, range %5.2f LU, max short-term %6.2f LUFS\n", name.c_str(),
                        heard.integrated, heard.range, heard.max_short_term);
        }
        return loudness_.at(name);
    }

    static const std::vector<double>& Spectrum(const std::string& name)
    {
        if (!spectra_.count(name))
            spectra_[name] = LongTermSpectrum(music_tracks::Decode(music_tracks::TrackPath(name)));
        return spectra_.at(name);
    }

private:
    static std::map<std::string, synth::Loudness> loudness_;
    static std::map<std::string, std::vector<double>> spectra_;
};

std::map<std::string, synth::Loudness> MusicCharacter::loudness_;
std::map<std::string, std::vector<double>> MusicCharacter::spectra_;

TEST_F(MusicCharacter, TracksDifferInLoudness)
{
    double quietest = 0.0, loudest = synth::kSilence;
    for (const char* name : music_tracks::kNames) {
        ASSERT_GT(Loudness(name).integrated, -60.0) << name << " is silent or unreadable";
        quietest = std::min(quietest, Loudness(name).integrated);
        loudest = std::max(loudest, Loudness(name).integrated);
    }
    EXPECT_GE(loudest - quietest, 6.0) << "the tracks' integrated loudness spans only " << loudest - quietest << " LU";
}

TEST_F(MusicCharacter, FightsRiseAndFall)
{
    for (const char* name : music_tracks::kFightNames)
        EXPECT_GE(Loudness(name).range, 4.0) << name << " keeps one level: its loudness range is "
                                                   << Loudness(name).range << " LU";
}

TEST_F(MusicCharacter, TheBossFightsAreTheLoudest)
{
    const auto is_boss = [](const std::string& name) {
        return std::find(std::begin(music_tracks::kBossNames), std::end(music_tracks::kBossNames), name) !=
               std::end(music_tracks::kBossNames);
    };
    for (const char* boss : music_tracks::kBossNames)
        for (const char* name : music_tracks::kNames) {
            if (is_boss(name))
                continue;
            EXPECT_GT(Loudness(boss).integrated, Loudness(name).integrated) << boss << " against " << name;
        }
}

// The title is the first music a player hears, at the same volume as the areas' tracks.
TEST_F(MusicCharacter, TheTitleTuneIsAsLoudAsTheAreasMusic)
{
    double areas = 0.0;
    for (const char* area : {"Ancient", "Arsenal", "Eschata", "Relict"})
        areas += Loudness(area).integrated / 4.0;
    EXPECT_NEAR(Loudness("Title").integrated, areas, 1.5) << "the areas' tracks average " << areas << " LUFS";
}

// Every boss fight has a track of its own, long enough that a newcomer's fight (the
// longest boss fight seen lasted 74 s, about three times the bot's) hears it through at most
// once, ERASE's, the longest of the game, longer still; and unlike the track the fights
// shared before, the area it ends and the other boss of its area, heard minutes apart.
TEST_F(MusicCharacter, EachBossHasATrackOfItsOwnThatOutlastsALongFight)
{
    constexpr double kLongFight = 74.0, kLastFight = 120.0;
    struct Fight {
        const char* boss;
        const char* track;
        const char* area;
        const char* neighbour;  // the other boss track of the area, or nullptr
        double longest;         // seconds
    } const fights[] = {
        {"Knight of Jet", "JetKnight", "Ancient", "Autha", kLongFight},
        {"AUTHA", "Autha", "Ancient", "JetKnight", kLongFight},
        {"Gigas Wall", "Foundry", "Arsenal", "Mainframe", kLongFight},
        {"A.T.I.S.", "Mainframe", "Arsenal", "Foundry", kLongFight},
        {"Esperanza", "Esperanza", "Eschata", nullptr, kLongFight},
        {"Sacred Keeper", "Sanctum", "Relict", "FinalBoss", kLongFight},
        {"ERASE", "FinalBoss", "Relict", "Sanctum", kLastFight},
    };
    for (const Fight& fight : fights) {
        SCOPED_TRACE(fight.boss);
        const double seconds =
            static_cast<double>(music_tracks::Decode(music_tracks::TrackPath(fight.track)).size()) / 2.0 / synth::kRate;
        std::printf("%s: %.1f s\n", fight.track, seconds);
        EXPECT_GE(seconds, fight.longest) << fight.track;
        for (const char* other : {"BossBattle", fight.area, fight.neighbour}) {
            if (other == nullptr)
                continue;
            const double correlation = SpectralCorrelation(Spectrum(fight.track), Spectrum(other));
            std::printf("%s against %s: spectra correlate at %.3f\n", fight.track, other, correlation);
            EXPECT_LT(correlation, kAlike) << fight.track << " against " << other;
        }
    }
}

TEST_F(MusicCharacter, TheLastFightSoundsUnlikeTheOthers)
{
    for (const char* other : {"BossBattle", "Arsenal"}) {
        const double correlation = SpectralCorrelation(Spectrum("FinalBoss"), Spectrum(other));
        std::printf("FinalBoss against %s: spectra correlate at %.3f\n", other, correlation);
        EXPECT_LT(correlation, kAlike) << "FinalBoss against " << other;
    }
}

}  // namespace
