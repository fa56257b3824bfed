/*
 * Tests SoundManager over RecordingSoundDevice, which appends each call it gets to a shared list
 * as strings such as "1 Volume 0.40", counts voices made and alive, and can be told to fail stops,
 * plays or voice creation. The manager takes two device factories, and Init falls back to the
 * second when the first fails. Tests cover how plays of one file in one frame are merged and when
 * sounds no one holds are disposed. They also cover how deleting sounds or groups clears
 * TrackingPtr holders, and how group volume, mute and pause turn into device calls.
 */
#include "engine/core/log.h"
#include "engine/sound/sound.h"
#include "engine/sound/sound_file.h"
#include "engine/sound/sound_manager.h"

#include "tests/support/recording_sound_device.h"
#include "tests/support/sound_test_files.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {


using ::testing::ElementsAre;
using ::testing::IsEmpty;
using State = Tov::Sound::State;

class SoundManagerTest : public ::testing::Test {
protected:
    SoundManagerTest()
        : shared_(std::make_shared<RecordingSoundDevice::Shared>()),
          manager_([this] { return std::make_unique<RecordingSoundDevice>(shared_); }, nullptr)
    {
        Log::Open(dir_.File("Log.txt"));
        manager_.Init();
        // Both group volumes are set to 1 so the volumes sent equal each sound's own volume. No
        // sound exists yet, so this records no calls.
        manager_.SetGroupVolume(SoundManager::kGroupMusic, 1.0f);
        manager_.SetGroupVolume(SoundManager::kGroupEffects, 1.0f);
    }

    // The calls recorded since the last look.
    std::vector<std::string> Calls()
    {
        std::vector<std::string> calls;
        // Swapping empties the shared list, so each call returns only what happened since the
        // previous one.
        calls.swap(shared_->calls);
        return calls;
    }

    sound_test::TempDir dir_;
    std::shared_ptr<RecordingSoundDevice::Shared> shared_;
    SoundManager manager_;
    SilentSoundFile shot_{"Data/Sound/Shot.wav"};
    SilentSoundFile boom_{"Data/Sound/Boom.wav"};
};

TEST_F(SoundManagerTest, TwoPlaysOfOneFileInOneFrameGiveOneSoundRestartedAtTheSecondVolume)
{
    Tov::Sound* first = manager_.Play(&shot_, SoundManager::kGroupEffects, false, 0.4f);
    ASSERT_NE(first, nullptr);
    EXPECT_THAT(Calls(), ElementsAre("1 Volume 0.40", "1 Rewind", "1 Volume 0.40", "1 Play"));

    Tov::Sound* second = manager_.Play(&shot_, SoundManager::kGroupMusic, true, 0.8f);
    // The same file played twice in one frame gives back the first sound, restarted with Stop and
    // Rewind at the new volume. Its group stays effects even though music was asked for.
    EXPECT_EQ(second, first);
    EXPECT_EQ(second->GetGroup(), SoundManager::kGroupEffects);
    EXPECT_THAT(Calls(), ElementsAre("1 Volume 0.80", "1 Stop", "1 Rewind", "1 Volume 0.80", "1 Play"));

    EXPECT_NE(manager_.Play(&boom_, SoundManager::kGroupEffects, false, 1.0f), first);
    manager_.Update();
    // After Update a new frame begins, so the same file makes a third voice instead of reusing the
    // first.
    Tov::Sound* next_frame = manager_.Play(&shot_, SoundManager::kGroupEffects, false, 1.0f);
    EXPECT_NE(next_frame, first);
    EXPECT_EQ(shared_->voices_made, 3);
    EXPECT_EQ(manager_.GetSoundCount(), 3u);
}

TEST_F(SoundManagerTest, DisposesOfSoundsNobodyHoldsOnceTheyHaveStoppedOrWhenTheyLoop)
{
    // An unheld looping sound goes at the first update, since it would never end by itself. An
    // unheld one-shot stays through the update that stops its finished voice and goes at the next.
    // Held sounds of either kind stay until the holder lets go, then go at the following update.
    struct Case {
        const char* name;
        bool loop;
        bool held;
        // Sounds alive after each of five updates; the voice ends by itself after the
        // first and the holder lets go after the third.
        std::vector<std::size_t> alive;
    } cases[] = {
        {"unheld one-shot", false, false, {1, 1, 0, 0, 0}},
        {"unheld looping", true, false, {0, 0, 0, 0, 0}},
        {"held looping", true, true, {1, 1, 1, 0, 0}},
        {"held one-shot", false, true, {1, 1, 1, 0, 0}},
    };
    for (const Case& c : cases) {
        shared_->voices_made = 0;
        TrackingPtr<Tov::Sound> holder;
        Tov::Sound* sound = manager_.Play(&shot_, SoundManager::kGroupEffects, c.loop, 1.0f);
        if (c.held)
            holder.Assign(sound);
        std::vector<std::size_t> alive;
        for (int frame = 0; frame < 5; ++frame) {
            manager_.Update();
            alive.push_back(manager_.GetSoundCount());
            // Only one-shot cases finish their voice; looping voices are left running.
            if (frame == 0 && !c.loop && FindRecordingVoice(1))
                FindRecordingVoice(1)->Finish();
            if (frame == 2)
                holder.Reset();
        }
        EXPECT_EQ(alive, c.alive) << c.name;
        // Every voice made for the case is gone after five updates, however the sound ended.
        EXPECT_EQ(shared_->voices_alive, 0) << c.name;
    }
}

TEST_F(SoundManagerTest, ASoundThatEndsByItselfStopsAtTheNextUpdate)
{
    TrackingPtr<Tov::Sound> sound(manager_.Play(&shot_, SoundManager::kGroupEffects, false, 1.0f));
    manager_.Update();
    EXPECT_EQ(sound->GetState(), State::Playing);
    // Finish ends the voice without any call from the manager; the next Update notices this and
    // sends Stop.
    FindRecordingVoice(1)->Finish();
    Calls();
    manager_.Update();
    EXPECT_EQ(sound->GetState(), State::Stopped);
    EXPECT_THAT(Calls(), ElementsAre("1 Stop"));
}

TEST_F(SoundManagerTest, DeletingAGroupForgetsItsSoundsForTheRestOfTheFrame)
{
    TrackingPtr<Tov::Sound> music(manager_.Play(&boom_, SoundManager::kGroupMusic, true, 1.0f));
    TrackingPtr<Tov::Sound> effect(manager_.Play(&shot_, SoundManager::kGroupEffects, true, 1.0f));
    manager_.DeleteGroup(SoundManager::kGroupEffects);
    // DeleteGroup nulls every TrackingPtr to a sound of that group at once.
    EXPECT_FALSE(effect);
    EXPECT_TRUE(music);

    // Under AddressSanitizer a sound handed out again from the frame's map would be a use
    // after free here.
    Tov::Sound* again = manager_.Play(&shot_, SoundManager::kGroupEffects, false, 1.0f);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetState(), State::Playing);
    // A third voice shows the replay made a new sound rather than handing back the deleted one.
    EXPECT_EQ(shared_->voices_made, 3);

    manager_.DeleteAll();
    EXPECT_FALSE(music);
    EXPECT_EQ(shared_->voices_alive, 0);
    Tov::Sound* after_all = manager_.Play(&boom_, SoundManager::kGroupMusic, false, 1.0f);
    ASSERT_NE(after_all, nullptr);
    EXPECT_EQ(after_all->GetState(), State::Playing);
}

TEST_F(SoundManagerTest, DeletingOneSoundNullsItsTrackersAndItIsNotHandedOutAgain)
{
    TrackingPtr<Tov::Sound> first(manager_.Play(&shot_, SoundManager::kGroupMusic, true, 1.0f));
    TrackingPtr<Tov::Sound> other(manager_.Play(&boom_, SoundManager::kGroupMusic, true, 1.0f));
    manager_.Delete(first.Get());
    EXPECT_FALSE(first);
    EXPECT_TRUE(other);
    EXPECT_EQ(shared_->voices_alive, 1);
    Tov::Sound* again = manager_.Play(&shot_, SoundManager::kGroupMusic, true, 1.0f);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(shared_->voices_made, 3) << "a new sound in the same frame";
    manager_.Delete(nullptr);
    // Delete(nullptr) leaves both remaining sounds in place.
    EXPECT_EQ(manager_.GetSoundCount(), 2u);
}

TEST_F(SoundManagerTest, GroupVolumesReachEverySoundOfTheirGroupClamped)
{
    TrackingPtr<Tov::Sound> music(manager_.Play(&boom_, SoundManager::kGroupMusic, true, 0.5f));
    TrackingPtr<Tov::Sound> effect(manager_.Play(&shot_, SoundManager::kGroupEffects, true, 1.0f));
    Calls();
    // stored is the clamped group volume. sent is the music sound's resulting call, the group
    // volume times the sound's own 0.5: 0.7 sends 0.35, infinity is stored as 1, and NaN is stored
    // as 0.
    struct Case {
        float volume;
        float stored;
        const char* sent;
    } cases[] = {
        {0.7f, 0.7f, "1 Volume 0.35"},
        {-1.0f, 0.0f, "1 Volume 0.00"},
        {5.0f, 1.0f, "1 Volume 0.50"},
        {std::numeric_limits<float>::infinity(), 1.0f, "1 Volume 0.50"},
        {std::numeric_limits<float>::quiet_NaN(), 0.0f, "1 Volume 0.00"},
    };
    for (const Case& c : cases) {
        manager_.SetGroupVolume(SoundManager::kGroupMusic, c.volume);
        EXPECT_EQ(manager_.GetGroupVolume(SoundManager::kGroupMusic), c.stored) << c.volume;
        // There is exactly one call each time, because the effects sound is not touched by the
        // music group.
        EXPECT_THAT(Calls(), ElementsAre(c.sent)) << c.volume;
    }
    // A group holding none of these sounds sends no call.
    manager_.SetGroupVolume(7, 0.3f);
    EXPECT_THAT(Calls(), IsEmpty());
}

TEST_F(SoundManagerTest, VolumeMuteAndPauseSendOnlyWhatChanges)
{
    TrackingPtr<Tov::Sound> sound(manager_.Play(&shot_, SoundManager::kGroupEffects, true, 1.0f));
    Calls();
    // volume is what GetVolume reports, the product sent to the voice. It is 0 while muted; after
    // unmuting it is the stored 0.5 times group 0.8, so 0.4. A call goes out only when that
    // product changes, even while paused, and resuming sends Play alone.
    struct Step {
        const char* name;
        std::function<bool()> act;
        bool result;
        std::vector<std::string> calls;
        float volume;
        State state;
    } steps[] = {
        {"volume above 1 is stored as 1", [&] { sound->SetVolume(1.5f); return true; }, true, {"1 Volume 1.00"}, 1.0f, State::Playing},
        {"group 0.7", [&] { manager_.SetGroupVolume(1, 0.7f); return true; }, true, {"1 Volume 0.70"}, 0.7f, State::Playing},
        {"mute", [&] { sound->SetMute(true); return true; }, true, {"1 Volume 0.00"}, 0.0f, State::Playing},
        {"mute twice sends nothing", [&] { sound->SetMute(true); return true; }, true, {}, 0.0f, State::Playing},
        {"volume while muted is stored only", [&] { sound->SetVolume(0.5f); return true; }, true, {}, 0.0f, State::Playing},
        {"group while muted sends nothing", [&] { manager_.SetGroupVolume(1, 0.8f); return true; }, true, {}, 0.0f, State::Playing},
        {"unmute", [&] { sound->SetMute(false); return true; }, true, {"1 Volume 0.40"}, 0.4f, State::Playing},
        {"pan is clamped", [&] { sound->SetPan(-3.0f); return true; }, true, {"1 Pan -1.00"}, 0.4f, State::Playing},
        {"pause", [&] { return sound->Pause(true); }, true, {"1 Stop"}, 0.4f, State::Paused},
        {"pause again fails", [&] { return sound->Pause(true); }, false, {}, 0.4f, State::Paused},
        {"group while paused", [&] { manager_.SetGroupVolume(1, 1.0f); return true; }, true, {"1 Volume 0.50"}, 0.5f, State::Paused},
        {"resume does not resend the volume", [&] { return sound->Pause(false); }, true, {"1 Play"}, 0.5f, State::Playing},
        {"resume while playing fails", [&] { return sound->Pause(false); }, false, {}, 0.5f, State::Playing},
        {"stop", [&] { return sound->Stop(); }, true, {"1 Stop"}, 0.5f, State::Stopped},
        {"pause while stopped fails", [&] { return sound->Pause(true); }, false, {}, 0.5f, State::Stopped},
    };
    // Steps run in order on one sound, each checking only the calls made since the previous step.
    for (Step& step : steps) {
        EXPECT_EQ(step.act(), step.result) << step.name;
        EXPECT_EQ(Calls(), step.calls) << step.name;
        EXPECT_FLOAT_EQ(sound->GetVolume(), step.volume) << step.name;
        EXPECT_EQ(sound->GetState(), step.state) << step.name;
    }
}

TEST_F(SoundManagerTest, FailedVoiceCallsLeaveTheStateAsItWas)
{
    TrackingPtr<Tov::Sound> sound(manager_.Play(&shot_, SoundManager::kGroupEffects, true, 1.0f));
    shared_->fail_stop = true;
    // Pause goes through the voice's Stop, so it fails along with Stop.
    EXPECT_FALSE(sound->Stop());
    EXPECT_FALSE(sound->Pause(true));
    EXPECT_EQ(sound->GetState(), State::Playing);
    shared_->fail_stop = false;
    ASSERT_TRUE(sound->Stop());
    shared_->fail_play = true;
    EXPECT_FALSE(sound->Start());
    // A failed Start leaves the sound Stopped rather than Playing.
    EXPECT_EQ(sound->GetState(), State::Stopped);
}

TEST_F(SoundManagerTest, AVoiceThatCannotBeMadeGivesNoSound)
{
    shared_->fail_voices = true;
    EXPECT_EQ(manager_.Play(&shot_, SoundManager::kGroupEffects, false, 1.0f), nullptr);
    EXPECT_EQ(manager_.Play(nullptr, SoundManager::kGroupEffects, false, 1.0f), nullptr);
    // Neither failure leaves a sound behind in the count.
    EXPECT_EQ(manager_.GetSoundCount(), 0u);
    shared_->fail_voices = false;
    EXPECT_NE(manager_.Play(&shot_, SoundManager::kGroupEffects, false, 1.0f), nullptr);
}

TEST_F(SoundManagerTest, TheWindowPausesTheOutput)
{
    manager_.SetOutputPaused(true);
    manager_.SetOutputPaused(false);
    // Pausing the output reaches the device as one call each way, not as calls on voices.
    EXPECT_THAT(Calls(), ElementsAre("Paused", "Resumed"));
}

TEST(SoundManagerInit, TakesTheSecondDeviceWhenTheFirstFailsAndPlaysNothingWithNeither)
{
    sound_test::TempDir dir;
    auto shared = std::make_shared<RecordingSoundDevice::Shared>();
    auto failing = [&] { return std::make_unique<RecordingSoundDevice>(shared, false); };
    auto working = [&] { return std::make_unique<RecordingSoundDevice>(shared, true); };
    SilentSoundFile file("Shot.wav");

    Log::Open(dir.File("fallback.txt"));
    SoundManager fallback(failing, working);
    EXPECT_TRUE(fallback.Init());
    EXPECT_TRUE(fallback.HasDevice());
    // The failing first device is passed over without a failure line in the log.
    EXPECT_EQ(ReadFile(dir.File("fallback.txt")),
              "　□サウンド初期化開始\n　○サウンド初期化完了\n　----------------------------------------\n");

    Log::Open(dir.File("silent.txt"));
    // With no device, Init fails after the start line, and every later call either returns null or
    // does nothing; Update still returns true.
    SoundManager silent(failing, failing);
    EXPECT_FALSE(silent.Init());
    EXPECT_FALSE(silent.HasDevice());
    EXPECT_EQ(ReadFile(dir.File("silent.txt")), "　□サウンド初期化開始\n");
    EXPECT_EQ(silent.Play(&file, SoundManager::kGroupEffects, false, 1.0f), nullptr);
    EXPECT_EQ(silent.StartSound(&file, SoundManager::kGroupEffects, false), nullptr);
    EXPECT_TRUE(silent.Update());
    silent.SetGroupVolume(0, 0.3f);
    silent.DeleteAll();
}

}  // namespace
