/*
 * Tests BgmPlayer, which plays one music track at a time. It loads the track through a
 * ResourceManager, plays it as a looping voice in the music group of a SoundManager, and steps
 * fades once per Update. The fixture gives the SoundManager a recording device whose shared record
 * lists calls and counts voices made and alive. It also writes two short Ogg files and sets the
 * music group volume to 1. A Frame runs the player's step before the sound manager's.
 */
#include "presentation/screen/bgm_player.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/sound/sound.h"
#include "engine/sound/sound_manager.h"
#include "presentation/resource/resource_manager.h"
#include "presentation/resource/sound_resource.h"
#include "tests/support/recording_sound_device.h"
#include "tests/support/scratch_directory.h"
#include "tests/support/sound_test_files.h"

namespace {

using ::testing::Contains;
using ::testing::ElementsAre;

class BgmPlayerTest : public ::testing::Test {
protected:
    // Members are built in declaration order: scratch_ first, so the files land in it, and player_
    // last. Members are destroyed in reverse, so player_ goes first and releases its track while
    // resources_ and sounds_ still exist.
    BgmPlayerTest()
        : shared_(std::make_shared<RecordingSoundDevice::Shared>()),
          sounds_([this] { return std::make_unique<RecordingSoundDevice>(shared_); }, nullptr)
    {
        Log::Open("Log.txt");
        const auto tone = sound_test::Sine(440, 22050, 2205, 2);
        sound_test::WriteOgg(scratch_.Path() / "FieldMarch.ogg", tone, 2, 22050);
        sound_test::WriteOgg(scratch_.Path() / "BossTheme.ogg", tone, 2, 22050);
        sounds_.Init();
        sounds_.SetGroupVolume(SoundManager::kGroupMusic, 1.0f);
    }

    // The music voice's own volume; -1 when there is none.
    float Volume() const { return player_.GetVoice() ? player_.GetVoice()->GetVolume() : -1.0f; }

    // One frame: the player's fade step, then the sound manager's.
    void Frame()
    {
        player_.Update();
        sounds_.Update();
    }

    // Swapping drains the record, so each call returns only what was recorded since the previous
    // call.
    std::vector<std::string> Calls()
    {
        std::vector<std::string> calls;
        calls.swap(shared_->calls);
        return calls;
    }

    int References(const char* key) const
    {
        const Resource* track = resources_.Find(RESOURCE_SOUND, ShortKey(key));
        return track ? track->ReferenceCount() : 0;
    }

    ScratchDirectory scratch_;
    std::shared_ptr<RecordingSoundDevice::Shared> shared_;
    SoundManager sounds_;
    ResourceManager resources_;
    BgmPlayer player_{resources_, &sounds_};
};

TEST_F(BgmPlayerTest, PlaysOneLoopingTrackInTheMusicGroup)
{
    player_.Play("FieldMarch.ogg", 0.8f);
    ASSERT_NE(player_.GetVoice(), nullptr);
    EXPECT_EQ(player_.GetVoice()->GetGroup(), SoundManager::kGroupMusic);
    EXPECT_EQ(player_.GetVoice()->GetState(), Tov::Sound::State::Playing);
    EXPECT_TRUE(FindRecordingVoice(1)->IsLooping());
    EXPECT_FLOAT_EQ(Volume(), 0.8f);
    // "FieldMarch.ogg" is keyed by its first seven characters, "FieldMa".
    EXPECT_EQ(References("FieldMa"), 1);

    // A looping sound nobody holds would go at the next frame; the player's link keeps it.
    Frame();
    EXPECT_EQ(shared_->voices_alive, 1);

    // Playing a track of another key replaces the current track and voice.
    player_.Play("BossTheme.ogg", 0.5f);
    Frame();
    EXPECT_EQ(References("FieldMa"), 0) << "the previous track is released";
    EXPECT_EQ(References("BossThe"), 1);
    EXPECT_EQ(shared_->voices_alive, 1) << "the previous voice is stopped and let go";
    EXPECT_FLOAT_EQ(Volume(), 0.5f);
}

TEST_F(BgmPlayerTest, FadeStepsAgainstTheRecordedVoice)
{
    struct Case {
        const char* name;
        void (*fade)(BgmPlayer&);
        int frames;
        std::vector<float> volumes;  // after each frame; -1: no voice any more
    };
    // With FadeOut(15), the volume after frame k is (15 - k)/15. At frame 15 it reaches 0 and the
    // voice is stopped, so Volume returns -1. FadeTo(3, 0.1) gives 0.1 + counter/3 * 0.9 for
    // counters 2, 1 and 0, then stays at 0.1.
    const std::vector<Case> cases = {
        {"fade-out over 15 frames", [](BgmPlayer& p) { p.FadeOut(15); }, 16,
         {14 / 15.f, 13 / 15.f, 12 / 15.f, 11 / 15.f, 10 / 15.f, 9 / 15.f, 8 / 15.f, 7 / 15.f, 6 / 15.f, 5 / 15.f,
          4 / 15.f, 3 / 15.f, 2 / 15.f, 1 / 15.f, -1, -1}},
        {"fade-out of 0 frames plays on", [](BgmPlayer& p) { p.FadeOut(0); }, 3, {1, 1, 1}},
        {"fade-to then rest at the target", [](BgmPlayer& p) { p.FadeTo(3, 0.1f); }, 5,
         {0.1f + 2 / 3.f * 0.9f, 0.1f + 1 / 3.f * 0.9f, 0.1f, 0.1f, 0.1f}},
        {"set-volume cancels the fade", [](BgmPlayer& p) { p.FadeOut(4); p.SetVolume(0); }, 6, {0, 0, 0, 0, 0, 0}},
    };
    // Each case plays afresh and ends with Stop plus a frame, which must leave no reference and no
    // voice behind.
    for (const Case& c : cases) {
        player_.Play("FieldMarch.ogg", 1.0f);
        c.fade(player_);
        std::vector<float> seen;
        for (int i = 0; i < c.frames; ++i) {
            Frame();
            seen.push_back(Volume());
        }
        ASSERT_EQ(seen.size(), c.volumes.size()) << c.name;
        for (std::size_t i = 0; i < seen.size(); ++i)
            EXPECT_NEAR(seen[i], c.volumes[i], 1e-6) << c.name << ", frame " << i + 1;
        player_.Stop();
        Frame();
        EXPECT_EQ(References("FieldMa"), 0) << c.name;
        EXPECT_EQ(shared_->voices_alive, 0) << c.name;
    }
}

TEST_F(BgmPlayerTest, FadeOutStopsTheVoiceAndReleasesTheTrack)
{
    player_.Play("FieldMarch.ogg", 1.0f);
    player_.FadeOut(15);
    for (int i = 0; i < 14; ++i)
        Frame();
    // Draining the record after 14 frames leaves only the calls from the 15th frame, the one at
    // which the fade ends.
    Calls();
    Frame();
    EXPECT_THAT(Calls(), Contains("1 Stop"));
    EXPECT_EQ(player_.GetVoice(), nullptr);
    EXPECT_EQ(player_.GetTrack(), nullptr);
    EXPECT_EQ(References("FieldMa"), 0);
    EXPECT_EQ(resources_.Find(RESOURCE_SOUND, ShortKey("FieldMa")), nullptr) << "the last release deletes it";
    EXPECT_EQ(shared_->voices_alive, 0);
}

TEST_F(BgmPlayerTest, ANewFadeStartsFromTheBaseVolume)
{
    player_.Play("FieldMarch.ogg", 1.0f);
    player_.FadeTo(30, 0.05f);
    // The counter runs down from 29, and the volume is 0.05 + counter/30 * 0.95.
    for (int c = 29; c >= 1; --c) {
        Frame();
        ASSERT_NEAR(Volume(), 0.05f + c / 30.f * 0.95f, 1e-6) << "counter " << c;
    }
    Frame();
    EXPECT_FLOAT_EQ(Volume(), 0.05f);
    EXPECT_FLOAT_EQ(player_.GetBaseVolume(), 0.05f) << "the end of a fade sets the base";
    player_.FadeTo(10, 1.0f);
    Frame();
    // The new fade's first frame has counter 9, giving 1 + 9/10 * (0.05 - 1) = 0.145.
    EXPECT_NEAR(Volume(), 1.0f + 0.9f * (0.05f - 1.0f), 1e-6) << "rises from 0.05";

    // Interrupted half-way, the next fade starts again from the base, 0.05, not from where
    // the volume had got to.
    for (int i = 0; i < 4; ++i)
        Frame();
    player_.FadeTo(10, 0.5f);
    Frame();
    // From a base of 0.05 toward 0.5: 0.5 + 0.9 * (-0.45) = 0.095.
    EXPECT_NEAR(Volume(), 0.5f + 0.9f * (0.05f - 0.5f), 1e-6);

    player_.SetVolume(0.0f);
    EXPECT_FALSE(player_.IsFading());
    Frame();
    EXPECT_FLOAT_EQ(Volume(), 0.0f);
    player_.SetVolume(1.0f);
    // SetVolume takes effect at once, without waiting for a frame.
    EXPECT_FLOAT_EQ(Volume(), 1.0f);
}

TEST_F(BgmPlayerTest, APathWithTheCurrentKeyKeepsTheTrack)
{
    player_.Play("FieldMarch.ogg", 1.0f);
    // One frame of FadeTo(10, 0) leaves the volume at 0.9. The next frame gives 8/10 of 1.0, which
    // is 0.8.
    player_.FadeTo(10, 0.0f);
    Frame();
    Calls();
    // "FieldMa" again, through another path and another volume: nothing changes.
    player_.Play("Other/FieldMarchAgain.ogg", 0.3f);
    EXPECT_THAT(Calls(), ElementsAre());
    EXPECT_EQ(shared_->voices_made, 1);
    EXPECT_EQ(References("FieldMa"), 1);
    EXPECT_TRUE(player_.IsFading()) << "the running fade goes on";
    Frame();
    EXPECT_NEAR(Volume(), 0.8f, 1e-6);
}

// Unlike a repeated play of the same key, a play after the voice was deleted starts the track
// again.
TEST_F(BgmPlayerTest, TheCurrentTrackStartsAgainOnceItsSoundWasDeleted)
{
    player_.Play("FieldMarch.ogg", 0.7f);
    sounds_.DeleteAll();
    ASSERT_EQ(player_.GetVoice(), nullptr);
    Frame();
    EXPECT_EQ(player_.GetVoice(), nullptr) << "no voice: the fade step does nothing";

    player_.Play("FieldMarch.ogg", 0.6f);
    ASSERT_NE(player_.GetVoice(), nullptr);
    EXPECT_EQ(player_.GetVoice()->GetState(), Tov::Sound::State::Playing);
    EXPECT_FLOAT_EQ(Volume(), 0.6f);
    EXPECT_EQ(References("FieldMa"), 1);
}

TEST_F(BgmPlayerTest, ATrackStoppedAndPlayedAgainInOneFrameGetsAFreshSound)
{
    // The stopped sound must not be handed out again for the reloaded file: it would play
    // from the file released by the stop.
    player_.Play("FieldMarch.ogg", 1.0f);
    player_.Stop();
    EXPECT_EQ(shared_->voices_alive, 0) << "the stop deletes the sound before the file goes";
    player_.Play("FieldMarch.ogg", 0.5f);
    // voices_made counts every voice created. The two plays here make 2, and then BossTheme and
    // FieldMarch again bring it to 4.
    EXPECT_EQ(shared_->voices_made, 2);
    player_.Play("BossTheme.ogg", 1.0f);
    player_.Play("FieldMarch.ogg", 0.25f);
    EXPECT_EQ(shared_->voices_made, 4);
    EXPECT_EQ(shared_->voices_alive, 1);
    EXPECT_FLOAT_EQ(Volume(), 0.25f);
}

// A failed load still drops the previous track and voice, leaving the player silent.
TEST_F(BgmPlayerTest, AFileThatDoesNotLoadLeavesThePlayerSilent)
{
    player_.Play("FieldMarch.ogg", 1.0f);
    player_.Play("Missing.ogg", 1.0f);
    Frame();
    EXPECT_EQ(player_.GetVoice(), nullptr);
    EXPECT_EQ(player_.GetTrack(), nullptr);
    EXPECT_EQ(References("FieldMa"), 0);
    EXPECT_EQ(shared_->voices_alive, 0);
}

// The game's own files are used here. Their keys "Ancient" and "Boss" differ, so the second play
// starts a new voice.
TEST_F(BgmPlayerTest, TheGameTracksAreTwoLoopingStreamsOfTheirOwnKeys)
{
    const std::string music = std::string(QUILL_SOURCE_DIR) + "/Data/Music/";
    player_.Play(music + "Ancient.ogg", 1.0f);
    ASSERT_NE(player_.GetTrack(), nullptr);
    EXPECT_TRUE(player_.GetTrack()->Get()->IsStream());
    const ShortKey stage = player_.GetTrack()->Key();
    player_.Play(music + "Boss.ogg", 1.0f);
    ASSERT_NE(player_.GetTrack(), nullptr);
    EXPECT_TRUE(player_.GetTrack()->Get()->IsStream());
    EXPECT_NE(player_.GetTrack()->Key(), stage);
    EXPECT_EQ(shared_->voices_made, 2) << "a track of another key starts its own voice";
    EXPECT_TRUE(FindRecordingVoice(2)->IsLooping());
}

TEST(BgmPlayer, WithoutASoundManagerStaysSilentButKeepsItsTrack)
{
    ScratchDirectory scratch;
    sound_test::WriteOgg(scratch.Path() / "Quiet.ogg", sound_test::Sine(440, 22050, 2205, 1), 1, 22050);
    ResourceManager resources;
    {
        // With no SoundManager, no voice is made, but the track stays cached. Closing the inner
        // scope ends the player before the final check.
        BgmPlayer player(resources, nullptr);
        player.Play("Quiet.ogg", 1.0f);
        player.FadeOut(2);
        player.Update();
        EXPECT_EQ(player.GetVoice(), nullptr);
        ASSERT_NE(resources.Find(RESOURCE_SOUND, ShortKey("Quiet")), nullptr);
    }
    EXPECT_EQ(resources.Find(RESOURCE_SOUND, ShortKey("Quiet")), nullptr) << "the destructor releases the track";
}

}  // namespace
