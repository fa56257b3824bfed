// A practice of the first area's last boss from the stage select, with a fighter that cannot
// be hurt and whose blade beats the boss in a few strokes: the fighter goes to the boss's
// height and sweeps left and right below it with the blade out until the area's result page
// opens, which the stage does once the boss is beaten; once the page is closed the practice
// ends back on the stage select. A practice writes no record and no replay.
#include "scene_driver.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <set>
#include <string>
#include <thread>

namespace {

// A player who has reached Area 1-2 B: the stage select offers the practice of its boss.
const std::string kSaveDataOfTheFirstArea =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<SaveData Arrival=\"13\" />\n";
const std::string kUnhurtAndStrong = "<Debug PlayerInvincible=\"true\" PlayerHyperAttack=\"true\" />\n";

// Two screenshots show the same screen when fewer of their bytes differ than this share.
constexpr double kSameScreen = 0.05;
// The sweeps the fighter makes at the most, each of a second.
constexpr int kBossSweeps = 240;

class PracticeBoss : public ::testing::Test {
protected:
    void PracticeTheLastBoss()
    {
        ASSERT_TRUE(Press(game, window, "Down")) << "to the stage select";
        ASSERT_TRUE(Press(game, window, "z")) << "the stage select";
        ASSERT_TRUE(AfterPresentedFrames(game, window, 30)) << "the stage select, on the first row";
        for (int step = 0; step < 3; ++step)
            ASSERT_TRUE(Press(game, window, "Right")) << "to the row of Area 1-2 B";
        ASSERT_TRUE(AfterPresentedFrames(game, window, 10)) << "the cursor on the row";
        const std::string select = LastScreenshot(game);
        ASSERT_TRUE(Press(game, window, "z")) << "the practice";
        // Up for longer than the page's close, the fade-in and the climb take, so the fighter
        // stops at the field's top edge wherever it started from; then down by a count.
        ASSERT_TRUE(KeysDown(window, "Up"));
        std::this_thread::sleep_for(std::chrono::milliseconds(3000));
        KeysUp("Up");
        ASSERT_TRUE(Hold(game, window, "Down", 24)) << "from the top of the field to the boss's height";

        ASSERT_TRUE(KeysDown(window, "z"));
        std::optional<std::string> result;
        // A sweep lasts a second of the clock, so a loaded machine plays fewer frames in each
        // and needs more of them.
        for (int sweep = 0; sweep < kBossSweeps && !result; ++sweep) {
            KeysUp(sweep % 2 ? "Left" : "Right");
            KeysDown(window, sweep % 2 ? "Right" : "Left");
            result = ScreenWithin(game, window, ShowsAnAreaResult, 1);
        }
        KeysUp("Left Right z");
        ASSERT_TRUE(result.has_value()) << "no result page in " << kBossSweeps << " sweeps: the boss was not beaten or the area not cleared";
        // Decide counts the numbers out, then closes the page; while the page still opens
        // it does nothing, so it is pressed until the practice has ended.
        const auto back = [&](const std::string& shot) { return ShareOfBytesThatDiffer(select, shot) < kSameScreen; };
        bool ended = false;
        for (int decide = 0; decide < 4 && !ended; ++decide) {
            ASSERT_TRUE(Press(game, window, "z")) << "on the result page";
            ended = ScreenWithin(game, window, back, 4).has_value();
        }
        EXPECT_TRUE(ended) << "the stage select did not come back";
        ASSERT_TRUE(Press(game, window, "x")) << "back to the title";
        ASSERT_TRUE(AfterPresentedFrames(game, window, 25)) << "the title";
    }

    GameProcess game;
    std::string window;
};

TEST_F(PracticeBoss, APracticeOfTheLastBossBeatsItAndEndsOnTheStageSelectWritingNothing)
{
    game.WriteFile("SaveData.xml", kSaveDataOfTheFirstArea);
    game.WriteFile("Config.xml", kUnhurtAndStrong);
    window = StartedWindow(game);
    ASSERT_FALSE(window.empty());
    ASSERT_TRUE(PastTheOpeningPage(game, window));
    ASSERT_NO_FATAL_FAILURE(PracticeTheLastBoss());
    ASSERT_TRUE(ExitFromTheTitleEndsTheGame(game, window));
    EXPECT_EQ(game.ReadFile("SaveData.xml"), kSaveDataOfTheFirstArea);
    EXPECT_TRUE(FilesIn(game, "Replay/Save").empty());
    EXPECT_TRUE(FilesIn(game, "Replay/Rewrite").empty());
}

}  // namespace
