// The sound-effect synthesiser over the game's own definitions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "tools/sfx_maker/layer.h"

namespace {

TEST(SoundEffects, EveryEffectPeaksAtTheSameLevelAndEndsInSilence)
{
    ASSERT_GE(GameEffects().size(), 24u);
    EXPECT_LT(3.0 * kEffectPeak, 1.0) << "three effects at their peaks would clip";
    for (const EffectDefinition& effect : GameEffects()) {
        SCOPED_TRACE(effect.name);
        const std::vector<float> samples = RenderEffect(effect);
        ASSERT_FALSE(samples.empty());
        float peak = 0.0f;
        for (float v : samples)
            peak = std::max(peak, std::abs(v));
        EXPECT_NEAR(peak, kEffectPeak, 1e-6);
        EXPECT_EQ(samples.back(), 0.0f) << "ends with a click";
        EXPECT_LE(samples.size(), 3u * synth::kRate) << "longer than three seconds";
    }
}

TEST(SoundEffects, NamesAreDistinctInTheirFirstSevenCharacters)
{
    std::set<std::string> keys;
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
    Layer early = late;
    early.delay = 0.0;
    early.decay = 0.02;
    const std::vector<float> samples = RenderEffect({"Test", {early, late}});
    EXPECT_EQ(samples.size(), static_cast<std::size_t>(std::lround(0.151 * synth::kRate)) + 1);
    const std::size_t quiet_from = static_cast<std::size_t>(0.025 * synth::kRate);
    const std::size_t late_from = static_cast<std::size_t>(0.1 * synth::kRate);
    for (std::size_t i = quiet_from; i < late_from; ++i)
        ASSERT_EQ(samples[i], 0.0f) << "sample " << i << " between the layers";
    EXPECT_NE(samples[late_from + 20], 0.0f);
}

}  // namespace
