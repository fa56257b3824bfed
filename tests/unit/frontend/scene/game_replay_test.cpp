// The bot's replay watched inside the game root, without a window: after the title and a
// play of the same area left half-way, through the scene manager, in the game's order of a frame's steps, with the bones' effects and the
// effects drawn as in the game, it plays frame for frame as its headless recording.
#include "frontend/scene/game.h"

#include "engine/core/log.h"
#include "engine/input/config.h"
#include "frontend/scene/play_scene.h"
#include "frontend/scene/scene.h"
#include "frontend/scene/scene_flow.h"
#include "frontend/scene/scene_manager.h"
#include "gameplay/score/score.h"
#include "gameplay/world/world.h"
#include "tests/support/scratch_directory.h"
#include "tests/unit/gameplay/world/bot_area.h"
#include "tests/unit/gameplay/world/play_digest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The game as it starts: its configuration (the one the replay was recorded under) read
// first, then the root, which opens the title.
class GameReplayTest : public ::testing::Test {
protected:
    GameReplayTest()
    {
        Log::Open("Log.txt");
        fs::create_directory_symlink(fs::path(QUILL_SOURCE_DIR) / "Data", "Data");
        fs::create_directory_symlink(fs::path(QUILL_SOURCE_DIR) / "tests", "tests");
        Config::Create();
        Config::Get()->Load(std::string(BotArea::kFolder) + "/" + BotArea::kConfigName);
        CreateGame();
    }
    ~GameReplayTest() override
    {
        DestroyGame();
        Config::Destroy();
    }

    ScratchDirectory scratch_;
};

TEST_F(GameReplayTest, TheBotsReplayWatchedAfterTheTitleAndAnotherPlayPlaysFrameForFrameAsRecorded)
{
    std::vector<PlayDigest> recorded;
    std::string error;
    ASSERT_TRUE(PlayDigestFile::Read(BotArea::First().DigestPath(), recorded, error)) << error;
    ASSERT_FALSE(recorded.empty());
    ASSERT_TRUE(Config::Get()->GetDebug().player_invincible) << "the switches the replay was recorded with";
    SceneManager& scenes = *GetGame()->GetSceneManager();
    for (int frame = 0; frame < 60; ++frame)
        GetGame()->Update();
    ASSERT_EQ(scenes.GetCurrent()->GetName(), ShortKey("Title"));
    // A play of the same area left half-way leaves nothing the replay's play could meet.
    scenes.SetNext(MakeWorldScene("Data/World/World.xml"));
    for (int frame = 0; frame < 600; ++frame)
        GetGame()->Update();
    ASSERT_NE(dynamic_cast<PlayScene*>(scenes.GetCurrent()), nullptr);

    scenes.SetNext(MakeReplayScene("Data/World/World.xml", BotArea::First().ReplayPath(), 0));
    GetGame()->Update();
    auto* scene = dynamic_cast<PlayScene*>(scenes.GetCurrent());
    ASSERT_NE(scene, nullptr);
    ASSERT_NE(scene->GetWorld(), nullptr);
    World& world = *scene->GetWorld();
    // The scene's first update came with the switch: one digest a frame counter from then on.
    std::size_t at = 0;
    int counted = 0;
    for (int guard = 0; at < recorded.size() && guard < BotArea::kFrameLimit * 2 && !scenes.GetNext(); ++guard) {
        if (guard > 0)
            GetGame()->Update();
        if (world.GetFrameCounter() == counted)
            continue;
        counted = world.GetFrameCounter();
        const std::string difference = PlayDigest::Of(world).DifferenceFrom(recorded[at]);
        ASSERT_TRUE(difference.empty()) << "frame " << counted << " differs: " << difference;
        ++at;
    }
    EXPECT_EQ(at, recorded.size()) << "the watched replay ended before its recording";
    EXPECT_EQ(world.GetScore()->GetArrival(), BotArea::First().last_arrival);
}

}  // namespace
