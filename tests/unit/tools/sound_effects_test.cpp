// The sound-effect synthesiser over the game's own definitions, and the levelling every
// effect goes through.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>

#include "tools/sfx_maker/layer.h"
#include "tools/synth/biquad.h"
#include "tools/synth/effect_level.h"

namespace {

using synth::SoundKind;

// One effect's name, kind and louder_by copied from its definition, kept next to its rendered
// samples so that the tests can compare against the kind's target without rendering again.
struct RenderedEffect {
    std::string name;
    SoundKind kind;
    double louder_by;
    std::vector<float> samples;
};

// Levelling searches for a gain, so every effect is rendered once for all the tests.
const std::vector<RenderedEffect>& RenderedEffects()
{
    // A function-local static is built once, on the first call, and then shared by every test; the
    // lambda renders the definitions in the order GameEffects returns them.
    static const std::vector<RenderedEffect> rendered = [] {
        std::vector<RenderedEffect> all;
        for (const EffectDefinition& effect : GameEffects())
            all.push_back({effect.name, effect.kind, effect.louder_by, RenderEffect(effect)});
        return all;
    }();
    return rendered;
}

// This is a linear search by exact name. The pointer it returns points into the static vector and
// so stays valid for the whole run. It returns nullptr when no effect has that name, and callers
// assert on that.
const RenderedEffect* FindEffect(const std::string& name)
{
    for (const RenderedEffect& effect : RenderedEffects())
        if (effect.name == name)
            return &effect;
    return nullptr;
}

float Peak(const std::vector<float>& samples)
{
    // Starting at zero makes an empty buffer report a peak of 0.
    float peak = 0.0f;
    for (float v : samples)
        peak = std::max(peak, std::abs(v));
    return peak;
}

double Mean(const std::vector<float>& samples)
{
    double sum = 0.0;
    for (float v : samples)
        sum += v;
    // An empty buffer gives 0 instead of dividing by zero.
    return samples.empty() ? 0.0 : sum / static_cast<double>(samples.size());
}

// A 4th-order Butterworth high-pass (two biquads), steep enough that a partial an octave
// above the cut-off counts nearly whole and one an octave below nearly not at all.
class HighPass {
public:
    // Both sections share the cut-off frequency. The two Q values are the pair that make the
    // cascade of two second-order sections a Butterworth response.
    explicit HighPass(double hz) : first_(synth::HighPassSection(hz, 0.5411961)), second_(synth::HighPassSection(hz, 1.3065630)) {}
    // Each sample goes through the first section and then the second. Both sections keep their
    // state between calls, so each HighPass object must filter only one signal, from its start.
    double Run(double x) { return second_.Run(first_.Run(x)); }

private:
    synth::Biquad first_, second_;
};

// Returns the share of the signal's energy that passes the high-pass. For example, if the filtered
// sum of squares is 0.3 and the raw sum is 0.6, it returns 0.5.
double ShareAbove(const std::vector<float>& samples, double hz)
{
    HighPass filter(hz);
    double above = 0.0, all = 0.0;
    for (float v : samples) {
        const double high = filter.Run(v);
        above += high * high;
        all += static_cast<double>(v) * v;
    }
    // Silence, or an empty buffer, gives 0 rather than NaN.
    return all > 0.0 ? above / all : 0.0;
}

TEST(SoundEffects, EveryEffectStaysBelowTheCeilingAndEndsInSilence)
{
    // A lower bound on the count catches definitions that have disappeared from GameEffects.
    ASSERT_GE(RenderedEffects().size(), 24u);
    for (const RenderedEffect& effect : RenderedEffects()) {
        SCOPED_TRACE(effect.name);
        ASSERT_FALSE(effect.samples.empty());
        EXPECT_LE(Peak(effect.samples), synth::kEffectCeiling);
        // The last sample must be exactly zero, because any step left at the end would be heard as
        // a click.
        EXPECT_EQ(effect.samples.back(), 0.0f) << "ends with a click";
        EXPECT_LE(effect.samples.size(), 3u * synth::kRate) << "longer than three seconds";
    }
}

// Blasts and warnings over hits and items, over the fighter's moves, over the menu.
TEST(SoundEffects, EveryKindIsLouderThanEveryEffectOfTheKindsBelowIt)
{
    // The kinds are listed from loudest to quietest, and each index is compared with every index
    // after it.
    const SoundKind order[] = {SoundKind::Blast, SoundKind::Hit, SoundKind::Move, SoundKind::Menu};
    std::map<SoundKind, std::vector<std::pair<double, std::string>>> by_kind;
    for (const RenderedEffect& effect : RenderedEffects())
        by_kind[effect.kind].push_back({synth::EffectLoudness(effect.samples), effect.name});
    for (SoundKind kind : order)
        ASSERT_FALSE(by_kind[kind].empty()) << "kind " << static_cast<int>(kind) << " has no effect";
    for (std::size_t louder = 0; louder + 1 < std::size(order); ++louder) {
        // The pairs compare by loudness first, so this picks the quietest effect of the louder
        // kind.
        const auto quietest = *std::min_element(by_kind[order[louder]].begin(), by_kind[order[louder]].end());
        // Every effect of every lower kind, not just the next kind down, must be more than 1 LU
        // quieter. For example, if the quietest Hit is at -20, every Move and Menu effect must be
        // below -21.
        for (std::size_t quieter = louder + 1; quieter < std::size(order); ++quieter)
            for (const auto& [loudness, name] : by_kind[order[quieter]])
                EXPECT_GT(quietest.first, loudness + 1.0)
                    << quietest.second << " at " << quietest.first << " LUFS is not clearly louder than " << name
                    << " at " << loudness << " LUFS";
    }
}

TEST(SoundEffects, EveryEffectIsAsLoudAsItsKind)
{
    // Each effect must land within 0.2 LU of its kind's target shifted by its own louder_by.
    for (const RenderedEffect& effect : RenderedEffects())
        EXPECT_NEAR(synth::EffectLoudness(effect.samples), synth::TargetLoudness(effect.kind) + effect.louder_by, 0.2)
            << effect.name;
}

TEST(SoundEffects, NoEffectHasAnOffset)
{
    for (const RenderedEffect& effect : RenderedEffects())
        EXPECT_LT(std::abs(Mean(effect.samples)), 1e-4) << effect.name << " peaks at " << Peak(effect.samples);
}

// A small speaker plays little below 150 Hz: the low effects carry their pitch above it too.
TEST(SoundEffects, LowEffectsKeepMostOfTheirEnergyAbove150Hz)
{
    // These are the effects with the lowest pitch. More than 40% of each one's energy must lie
    // above 150 Hz.
    for (const char* name : {"BossAppear", "LargeBlast", "SmallBlast", "Ruler", "Smash", "CutBig"}) {
        const RenderedEffect* effect = FindEffect(name);
        ASSERT_NE(effect, nullptr) << name;
        EXPECT_GT(ShareAbove(effect->samples, 150.0), 0.4) << name;
    }
}

// The blade's cuts, small to big: each one louder and longer than the one before it.
TEST(SoundEffects, TheBladesBiggerCutsSoundBigger)
{
    // This holds the previous cut, so the first name in the list is only looked up and not
    // compared.
    const RenderedEffect* smaller = nullptr;
    for (const char* name : {"CutSml", "CutMid", "CutBig"}) {
        const RenderedEffect* effect = FindEffect(name);
        ASSERT_NE(effect, nullptr) << name;
        if (smaller != nullptr) {
            // Each cut must beat the one before it by more than 1 LU and also have more samples.
            EXPECT_GT(synth::EffectLoudness(effect->samples), synth::EffectLoudness(smaller->samples) + 1.0)
                << name << " over " << smaller->name;
            EXPECT_GT(effect->samples.size(), smaller->samples.size()) << name << " against " << smaller->name;
        }
        smaller = effect;
    }
}

TEST(SoundEffects, NamesAreDistinctInTheirFirstSevenCharacters)
{
    std::set<std::string> keys;
    // insert's second member is false when the prefix is already in the set. substr keeps a name
    // shorter than seven characters whole.
    for (const EffectDefinition& effect : GameEffects())
        EXPECT_TRUE(keys.insert(effect.name.substr(0, 7)).second) << effect.name;
}

TEST(SoundEffects, ALayerStartsAfterItsDelayAndTheEffectLastsToItsLongestLayer)
{
    Layer late;
    late.wave = synth::Wave::Square;
    late.delay = 0.1;
    late.attack = 0.001;
    late.decay = 0.05;
    // The early layer is a copy of the late one with no delay and a shorter decay, so the two
    // differ only in timing.
    Layer early = late;
    early.delay = 0.0;
    early.decay = 0.02;
    const std::vector<float> samples = RenderEffect({"Test", SoundKind::Move, {early, late}});
    // The late layer ends at 0.1 + 0.001 + 0.05 = 0.151 s. The expected length is that time in
    // samples, rounded, plus one.
    EXPECT_EQ(samples.size(), static_cast<std::size_t>(std::lround(0.151 * synth::kRate)) + 1);
    // The early layer is over by 0.021 s. From 0.025 s until the late layer starts at 0.1 s, every
    // sample must be exactly zero.
    const std::size_t quiet_from = static_cast<std::size_t>(0.025 * synth::kRate);
    const std::size_t late_from = static_cast<std::size_t>(0.1 * synth::kRate);
    for (std::size_t i = quiet_from; i < late_from; ++i)
        ASSERT_EQ(samples[i], 0.0f) << "sample " << i << " between the layers";
    // Twenty samples after its delay, the late layer must already be sounding.
    EXPECT_NE(samples[late_from + 20], 0.0f);
}

TEST(EffectLevel, TheLimiterPassesTheKneeAndBendsSmoothlyBelowTheCeiling)
{
    const double knee = synth::kEffectKnee, ceiling = synth::kEffectCeiling;
    struct Case {
        double input;
        double low, high;  // the output lies in [low, high]
    } const cases[] = {
        {0.0, 0.0, 0.0},
        {0.5 * knee, 0.5 * knee, 0.5 * knee},
        {-knee, -knee, -knee},
        {knee + 1e-6, knee, knee + 1e-6},            // no corner: the slope is still 1 past the knee
        {2.0 * knee, knee, ceiling},
        {-2.0 * knee, -ceiling, -knee},
        {100.0, ceiling - 1e-6, ceiling},            // far over, yet below the ceiling
        {-100.0, -ceiling, -ceiling + 1e-6},
    };
    for (const Case& c : cases) {
        const double out = synth::SoftLimit(c.input);
        EXPECT_GE(out, c.low) << "input " << c.input;
        EXPECT_LE(out, c.high) << "input " << c.input;
    }
    // The sweep steps the input by 0.001 up to four times the ceiling. Each output step must be
    // positive and no larger than the input step, which means the slope stays within (0, 1]; the
    // 1e-12 allows for rounding.
    double previous = synth::SoftLimit(0.0);
    for (double x = 0.001; x < 4.0 * ceiling; x += 0.001) {
        const double out = synth::SoftLimit(x);
        ASSERT_GT(out, previous) << "flat or falling at " << x;
        ASSERT_LE(out - previous, 0.001 + 1e-12) << "steeper than the signal at " << x;
        previous = out;
    }
}

// A lopsided wave (a quarter-duty pulse) driven into the limiter comes out centred, at its
// kind's loudness, with the silence around it untouched.
TEST(EffectLevel, ALopsidedLoudWaveComesOutCentredAtItsLoudnessWithItsSilenceKept)
{
    // The buffer holds half a second of silence, and the pulse fills only the span from a tenth to
    // a fifth of a second.
    std::vector<double> mix(synth::kRate / 2, 0.0);
    const std::size_t from = synth::kRate / 10, to = synth::kRate / 5;
    for (std::size_t i = from; i < to; ++i)
        mix[i] = synth::Oscillate(synth::Wave::Pulse, 300.0 * static_cast<double>(i) / synth::kRate, 0.25);
    for (SoundKind kind : {SoundKind::Move, SoundKind::Menu}) {
        SCOPED_TRACE(static_cast<int>(kind));
        const std::vector<float> out = synth::LevelSound(mix, kind);
        ASSERT_EQ(out.size(), mix.size());
        EXPECT_NEAR(synth::EffectLoudness(out), synth::TargetLoudness(kind), 0.2);
        EXPECT_LT(std::abs(Mean(out)), 1e-5);
        EXPECT_LE(Peak(out), synth::kEffectCeiling);
        // Every sample outside [from, to) must stay exactly zero after levelling, so neither the
        // centring nor the limiter may spread into the silence.
        for (std::size_t i = 0; i < mix.size(); ++i) {
            if (i < from || i >= to) {
                ASSERT_EQ(out[i], 0.0f) << "sample " << i << " of the silence";
            }
        }
    }
    // An all-zero input must come back as the same number of zeros, even for the loudest kind.
    EXPECT_EQ(synth::LevelSound(std::vector<double>(100, 0.0), SoundKind::Blast), std::vector<float>(100, 0.0f));
}

}  // namespace
