// What a play's end does: its music goes with it, and the stage script can no longer open
// the result page or the replay menu over the closing fade.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/sound/sound_manager.h"
#include "gameplay/world/world_replay_menu.h"
#include "gameplay/world/world_result.h"
#include "presentation/screen/bgm_player.h"
#include "tests/support/recording_sound_device.h"
#include "tests/unit/gameplay/world/world_fixture.h"

namespace {

// The play with a sound manager on the recording device and the music player.
class WorldEndTest : public WorldTest {
protected:
    WorldEndTest() { sounds_.Init(); }
    // The play stops the music player as it goes, so it goes first.
    ~WorldEndTest() override { world_.reset(); }

    World& StartWithMusic()
    {
        WorldServices services = Services();
        services.sounds = &sounds_;
        services.music = &music_;
        world_ = std::make_unique<World>(services);
        world_->Init(LoadWorld(kPlayFile), {});
        return *world_;
    }

    std::shared_ptr<RecordingSoundDevice::Shared> shared_ = std::make_shared<RecordingSoundDevice::Shared>();
    SoundManager sounds_{[this] { return std::make_unique<RecordingSoundDevice>(shared_); }, nullptr};
    BgmPlayer music_{cache_, &sounds_};
};

TEST_F(WorldEndTest, TheMusicEndsWithThePlayWhetherItFinishedOrNot)
{
    for (const bool finished : {false, true}) {
        SCOPED_TRACE(finished ? "finished" : "still playing");
        World& world = StartWithMusic();
        for (int i = 0; i < 30; ++i)
            Frame();
        music_.Play("tests/fixtures/data/Music/Theme.ogg", 1.0f);
        ASSERT_NE(music_.GetVoice(), nullptr);
        if (finished) {
            world.Finish("Exit");
            while (!world.IsOver())
                Frame();
        }
        EXPECT_NE(music_.GetVoice(), nullptr) << "the music plays as long as the play lasts";
        world_.reset();
        EXPECT_EQ(music_.GetVoice(), nullptr);
        EXPECT_EQ(music_.GetTrack(), nullptr);
        EXPECT_EQ(shared_->voices_alive, 0) << "no voice is left playing";
    }
}

TEST_F(WorldEndTest, AFinishedPlayOpensNeitherTheResultPageNorTheReplayMenu)
{
    struct Case {
        const char* what;
        bool finished;
        bool opens;
    };
    const Case cases[] = {
        {"while playing", false, true},
        {"once finished", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World& world = StartWithMusic();
        for (int i = 0; i < 30; ++i)
            Frame();
        if (c.finished)
            world.Finish("Clear");
        world.OpenResult();
        EXPECT_EQ(world.GetResult()->IsOpen(), c.opens) << "the result page";
        world.OpenReplayMenu(false);
        EXPECT_EQ(world.GetReplayMenu()->IsOpen(), c.opens) << "the replay menu";
    }
}

}  // namespace
