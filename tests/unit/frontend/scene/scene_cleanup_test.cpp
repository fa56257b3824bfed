// What the running game's scene switch silences, on a real sound manager and effect manager.
#include "frontend/scene/scene_cleanup.h"

#include "engine/core/matrix.h"
#include "engine/core/tracking_ptr.h"
#include "engine/sound/sound.h"
#include "engine/sound/sound_manager.h"
#include "presentation/effect/effect_file.h"
#include "presentation/effect/effect_manager.h"
#include "tests/support/recording_sound_device.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// One scene switch's cleanup on a real SoundManager. A looping effect-group sound, a looping
// music-group sound and one effect instance are made first. DeleteSoundEffects must end only the
// effect-group sound, and ClearEffects must then empty the EffectManager while the music still
// plays.
TEST(GameSceneCleanup, DeletesTheSoundEffectsAndEveryEffectButLeavesTheMusic)
{
    auto shared = std::make_shared<RecordingSoundDevice::Shared>();
    // Every device the factory makes writes to the same Shared record. Init has to succeed before
    // Play can return sounds, so the test stops at once if it fails.
    SoundManager sounds([shared] { return std::make_unique<RecordingSoundDevice>(shared); }, nullptr);
    ASSERT_TRUE(sounds.Init());
    EffectManager effects(&sounds);
    SilentSoundFile theme("tests/fixtures/data/Music/Theme.ogg");
    SilentSoundFile beep("tests/fixtures/data/Sound/Beep.wav");
    EffectFile effect;
    // The checks below take a null Get() to mean the sound was deleted by the cleanup, and a
    // non-null one to mean it still lives.
    TrackingPtr<Tov::Sound> music(sounds.Play(&theme, SoundManager::kGroupMusic, true, 1.0f));
    TrackingPtr<Tov::Sound> shot(sounds.Play(&beep, SoundManager::kGroupEffects, true, 1.0f));
    // These preconditions make the later checks mean something: each thing the cleanup may remove
    // exists before it runs.
    ASSERT_NE(effects.Create(&effect, Matrix()), nullptr);
    ASSERT_NE(music.Get(), nullptr);
    ASSERT_NE(shot.Get(), nullptr);

    GameSceneCleanup cleanup(&sounds, &effects);
    cleanup.DeleteSoundEffects();
    EXPECT_EQ(shot.Get(), nullptr) << "a sound effect";
    EXPECT_NE(music.Get(), nullptr) << "the music";
    // After DeleteSoundEffects the effect instance is still counted. Only ClearEffects empties the
    // EffectManager.
    EXPECT_EQ(effects.GetInstanceCount(), 1u) << "effects are a call of their own";

    cleanup.ClearEffects();
    EXPECT_EQ(effects.GetInstanceCount(), 0u);
    EXPECT_NE(music.Get(), nullptr);
}

// A missing manager is skipped; the other is still cleaned by its own call.
TEST(GameSceneCleanup, AMissingManagerIsSkippedAndTheOtherStillCleaned)
{
    struct Case {
        bool with_sounds;
        bool with_effects;
    };
    // The three ways one or both managers can be absent. Both present is the first test.
    const Case cases[] = {{true, false}, {false, true}, {false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.with_sounds ? "sounds" : "no sounds") + ", " +
                     (c.with_effects ? "effects" : "no effects"));
        auto shared = std::make_shared<RecordingSoundDevice::Shared>();
        SoundManager sounds([shared] { return std::make_unique<RecordingSoundDevice>(shared); }, nullptr);
        ASSERT_TRUE(sounds.Init());
        EffectManager effects(&sounds);
        SilentSoundFile beep("tests/fixtures/data/Sound/Beep.wav");
        EffectFile effect;
        TrackingPtr<Tov::Sound> shot(sounds.Play(&beep, SoundManager::kGroupEffects, true, 1.0f));
        ASSERT_NE(effects.Create(&effect, Matrix()), nullptr);

        // An absent manager is passed as nullptr. Both calls are still made, and each must do
        // nothing for the missing side.
        GameSceneCleanup cleanup(c.with_sounds ? &sounds : nullptr, c.with_effects ? &effects : nullptr);
        cleanup.DeleteSoundEffects();
        cleanup.ClearEffects();
        // The sound is gone exactly when the cleanup was given the sound manager.
        EXPECT_EQ(shot.Get() == nullptr, c.with_sounds) << "the sound effect";
        EXPECT_EQ(effects.GetInstanceCount(), c.with_effects ? 0u : 1u) << "the effect";
    }
}

}  // namespace
