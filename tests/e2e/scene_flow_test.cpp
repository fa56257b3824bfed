// The whole program through its scenes: the first screen, the plays and what they leave.
#include "scene_driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::string kEndBanner = "--------Quillomant　システム終了--------";

// Two screenshots show the same screen when fewer of their bytes differ than this share.
constexpr double kSameScreen = 0.05;

bool StartsWith(const std::string& text, const std::string& prefix)
{
    return text.compare(0, prefix.size(), prefix) == 0;
}

bool EndsWith(const std::string& text, const std::string& suffix)
{
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Only the title's item Exit ends the program: the Exit key on the opening page closes it, and
// the title page comes instead.
TEST(SceneFlow, TheExitKeyOnTheFirstScreenQuitsNothingAndTheItemExitEndsTheProgramWithZero)
{
    GameProcess game;
    const std::string window = StartedWindow(game);
    ASSERT_FALSE(window.empty());
    ASSERT_TRUE(AfterAPresentedFrame(game, window)) << "the menu's own keys work from its first frame";
    ASSERT_TRUE(Press(game, window, "Escape")) << "the Exit key on the opening page";
    ASSERT_TRUE(AfterPresentedFrames(game, window, 40)) << "the game goes on";
    EXPECT_FALSE(game.WaitForExit(std::chrono::milliseconds(200)).has_value()) << "the Exit key quit the game";
    ASSERT_TRUE(ExitFromTheTitleEndsTheGame(game, window));
    EXPECT_EQ(game.LogLines().back(), kEndBanner);
    EXPECT_FALSE(fs::exists(game.WorkDir() / "SaveData.xml"));
    EXPECT_FALSE(fs::exists(game.WorkDir() / "Replay"));
}

// A player who has reached Area 2-1 B (Arrival 21) finds the stage select on the title and
// there the areas up to 2-1 B, and none after.
TEST(SceneFlow, TheStageSelectShowsTheAreasReached)
{
    GameProcess game;
    game.WriteFile("SaveData.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<SaveData Arrival=\"21\" />\n");
    const std::string window = StartedWindow(game);
    ASSERT_FALSE(window.empty());
    ASSERT_TRUE(PastTheOpeningPage(game, window));
    ASSERT_TRUE(Press(game, window, "Down")) << "to the stage select";
    ASSERT_TRUE(Press(game, window, "z")) << "the stage select";
    ASSERT_TRUE(AfterPresentedFrames(game, window, 60)) << "the stage select is up";
    const std::string shot = LastScreenshot(game);

    struct Cell {
        const char* label;
        int column;
        int row;
        bool shown;
    };
    const Cell cells[] = {{"1-1", 0, 0, true}, {"1-2 B", 3, 0, true}, {"2-1 B", 1, 1, true},
                          {"2-2", 2, 1, false}, {"3", 0, 2, false}, {"5-1", 0, 4, false}};
    for (const Cell& cell : cells) {
        const int light = LightPixelsIn(shot, 90 + 60 * cell.column - 20, 130 + 40 * cell.row - 8, 40, 16);
        ASSERT_GE(light, 0) << "a screenshot";
        EXPECT_EQ(light > 0, cell.shown) << cell.label << ": " << light << " light pixels";
    }
    ASSERT_TRUE(Press(game, window, "x")) << "back to the title";
    ASSERT_TRUE(AfterPresentedFrames(game, window, 30)) << "the title page takes keys";
    ASSERT_TRUE(ExitFromTheTitleEndsTheGame(game, window));
}

// Decide on the title's opening page and then on Start begins a normal play; a play of the
// short world is cleared within a second and its fade-out ends it, back to a menu that the
// Exit key ends.
class PlayFromTheFirstScreen : public ::testing::Test {
protected:
    void StartPlay(const std::string& world)
    {
        UseTestWorld(game, world);
        window = StartedWindow(game);
        ASSERT_FALSE(window.empty());
        ASSERT_TRUE(PastTheOpeningPage(game, window));
        first_screen = LastScreenshot(game);
        ASSERT_TRUE(Press(game, window, "z")) << "Start";
        ASSERT_TRUE(AfterPresentedFrames(game, window, 20)) << "the play's first frames, after the page closed";
        ASSERT_FALSE(LooksLikeTheFirstScreen()) << "no play started";
    }

    void QuitFromTheMenu()
    {
        ASSERT_TRUE(ExitFromTheTitleEndsTheGame(game, window));
    }

    // A finished normal play shows the game-over screen, centred on the window, and the play
    // result before the title: Decide ends each.
    void BackToTheTitleAfterTheGameOver()
    {
        ASSERT_TRUE(AfterPresentedFrames(game, window, 60)) << "the play's fade-out";
        // Its light line of small text stands 24 pixels below the page's centre, the window's.
        const std::string gameover = LastScreenshot(game);
        const int left = LightPixelsIn(gameover, 160, 248, 160, 32);
        const int right = LightPixelsIn(gameover, 320, 248, 160, 32);
        EXPECT_GT(left, 20) << "the game-over page's line";
        EXPECT_TRUE(left < 2 * right && right < 2 * left) << "left " << left << ", right " << right;
        EXPECT_EQ(left + right, LightPixelsIn(gameover, 0, 0, 640, 480)) << "nothing light elsewhere";
        ASSERT_TRUE(Press(game, window, "z")) << "past the game-over screen";
        ASSERT_TRUE(AfterPresentedFrames(game, window, 40)) << "the play result";
        ASSERT_TRUE(Press(game, window, "z")) << "past the play result";
        ASSERT_TRUE(AfterPresentedFrames(game, window, 40)) << "back to the title";
    }

    void QuitAfterTheGameOver()
    {
        ASSERT_NO_FATAL_FAILURE(BackToTheTitleAfterTheGameOver());
        QuitFromTheMenu();
    }

    bool WaitForFile(const std::string& relative_path)
    {
        return PollUntil(kPatience, [&] { return fs::exists(game.WorkDir() / relative_path); });
    }

    // Whether the last screenshot is the first screen's picture still, allowing for what
    // moves on it.
    bool LooksLikeTheFirstScreen()
    {
        const std::string last = LastScreenshot(game);
        return ShareOfBytesThatDiffer(first_screen, last) < kSameScreen;
    }

    GameProcess game;
    std::string window;
    std::string first_screen;  // a screenshot of the first screen before the play
};

TEST_F(PlayFromTheFirstScreen, AClearedPlayIsEnteredIntoTheSaveDataAndItsReplayIsKept)
{
    StartPlay("Short");
    ASSERT_TRUE(WaitForFile("SaveData.xml"));
    QuitAfterTheGameOver();

    const std::string save = game.ReadFile("SaveData.xml");
    EXPECT_NE(save.find("PlayNum = \"1\""), std::string::npos) << save;
    EXPECT_NE(save.find("ClearNum = \"1\""), std::string::npos) << save;
    EXPECT_NE(save.find("PlayID = \"0\""), std::string::npos) << save;
    const std::set<std::string> replays = FilesIn(game, "Replay/Save");
    ASSERT_EQ(replays.size(), 1u);
    const std::string replay = *replays.begin();
    EXPECT_TRUE(StartsWith(replay, "0 ") && EndsWith(replay, ".rep")) << replay;
    EXPECT_GT(fs::file_size(game.WorkDir() / "Replay/Save" / replay), 88u) << "a header and the inputs";
    EXPECT_TRUE(FilesIn(game, "Replay/Rewrite").empty());
}

TEST_F(PlayFromTheFirstScreen, WithTenReplaysKeptTheOneOfTheLowestNumberMakesRoom)
{
    const std::vector<std::string> kept = {"3 2026_01_01 00_00_03.rep", "4 2026_01_01 00_00_04.rep",
                                            "5 2026_01_01 00_00_05.rep", "6 2026_01_01 00_00_06.rep",
                                            "7 2026_01_01 00_00_07.rep", "8 2026_01_01 00_00_08.rep",
                                            "9 2026_01_01 00_00_09.rep", "10 2026_01_01 00_00_10.rep",
                                            "11 2026_01_01 00_00_11.rep", "12 2026_01_01 00_00_12.rep"};
    for (const std::string& name : kept)
        game.WriteFile("Replay/Save/" + name, "an older replay");
    StartPlay("Short");
    ASSERT_TRUE(WaitForFile("SaveData.xml"));
    QuitAfterTheGameOver();

    const std::set<std::string> replays = FilesIn(game, "Replay/Save");
    EXPECT_EQ(replays.size(), 10u);
    EXPECT_EQ(replays.count(kept[0]), 0u) << "the lowest number goes";
    for (std::size_t i = 1; i < kept.size(); ++i)
        EXPECT_EQ(replays.count(kept[i]), 1u) << kept[i];
    EXPECT_EQ(std::count_if(replays.begin(), replays.end(), [](const std::string& name) { return StartsWith(name, "0 "); }),
              1) << "the new play's";
}

// The short world's replay, chosen in the browser and started from its first area, plays
// for as long as the play it recorded and then brings the browser back with its cursor on
// that replay; watching it to its end writes nothing.
TEST_F(PlayFromTheFirstScreen, ASavedReplayWatchedFromTheBrowserPlaysToItsEndAndLeadsBackToTheBrowser)
{
    StartPlay("Short");
    ASSERT_TRUE(WaitForFile("SaveData.xml"));
    ASSERT_NO_FATAL_FAILURE(BackToTheTitleAfterTheGameOver());
    const std::string save = game.ReadFile("SaveData.xml");
    const std::set<std::string> replays = FilesIn(game, "Replay/Save");
    ASSERT_EQ(replays.size(), 1u);

    // The play reached no area, so the stage select is not offered and Down skips it.
    ASSERT_TRUE(Press(game, window, "Down")) << "to the tutorial";
    ASSERT_TRUE(Press(game, window, "Down")) << "to the replay browser";
    ASSERT_TRUE(Press(game, window, "z")) << "the replay browser";
    ASSERT_TRUE(AfterPresentedFrames(game, window, 30)) << "the browser, open on the folder Save";
    ASSERT_GT(ShareOfBytesThatDiffer(first_screen, LastScreenshot(game)), kSameScreen) << "the browser did not open";
    ASSERT_TRUE(AfterPresentedFrames(game, window, 10)) << "the cursor on the newest replay, the only one";
    const std::string browser = LastScreenshot(game);
    ASSERT_TRUE(Press(game, window, "z")) << "the replay";
    ASSERT_TRUE(AfterPresentedFrames(game, window, 30)) << "the page of the areas";
    ASSERT_TRUE(Press(game, window, "z")) << "from the first area";

    ASSERT_TRUE(AfterPresentedFrames(game, window, 20)) << "the replay's first frames";
    EXPECT_GT(ShareOfBytesThatDiffer(browser, LastScreenshot(game)), kSameScreen) << "no replay began";
    const std::optional<std::size_t> frames = FramesUntil(
        game, window, [&](const std::string& shot) { return ShareOfBytesThatDiffer(browser, shot) < kSameScreen; }, 600);
    ASSERT_TRUE(frames.has_value()) << "the browser did not come back";
    constexpr std::size_t kRecordedFrames = 70;  // the short world's stage ends then
    EXPECT_GT(20 + *frames, kRecordedFrames) << "the replay ended before its play did";
    EXPECT_EQ(game.ReadFile("SaveData.xml"), save);
    EXPECT_EQ(FilesIn(game, "Replay/Save"), replays);
    EXPECT_TRUE(FilesIn(game, "Replay/Rewrite").empty());

    ASSERT_TRUE(Press(game, window, "x")) << "back to the title";
    ASSERT_TRUE(AfterPresentedFrames(game, window, 30)) << "the title";
    EXPECT_TRUE(LooksLikeTheFirstScreen()) << "the browser did not lead back to the title";
    QuitFromTheMenu();
}

TEST_F(PlayFromTheFirstScreen, APlayLeftThroughThePauseMenuWritesNothing)
{
    StartPlay("Long");
    ASSERT_TRUE(AfterPresentedFrames(game, window, 20)) << "the play's fade-in, which the pause waits for";
    ASSERT_TRUE(Press(game, window, "space"));
    ASSERT_TRUE(Press(game, window, "z"));
    ASSERT_TRUE(AfterPresentedFrames(game, window, 40)) << "the fade-out of the play";
    QuitFromTheMenu();

    EXPECT_FALSE(fs::exists(game.WorkDir() / "SaveData.xml"));
    EXPECT_FALSE(fs::exists(game.WorkDir() / "Replay"));
}

TEST_F(PlayFromTheFirstScreen, ACrashDuringAPlayLeavesItsReplayTheSnapshotAndTheLogInTheCrashFolder)
{
    StartPlay("Long");
    ASSERT_TRUE(AfterPresentedFrames(game, window, 10));
    game.Signal(SIGSEGV);
    std::optional<int> status = game.WaitForExit();
    ASSERT_TRUE(status.has_value());
    ASSERT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == SIGSEGV) << "the game died of SIGSEGV";

    const std::set<std::string> folders = FilesIn(game, "Crash");
    ASSERT_EQ(folders.size(), 1u);
    const std::string folder = "Crash/" + *folders.begin();
    const std::set<std::string> files = FilesIn(game, folder);
    EXPECT_EQ(files.count("Snapshot.bmp"), 1u);
    EXPECT_EQ(files.count("Log.txt"), 1u);
    std::vector<std::string> replays;
    for (const std::string& name : files) {
        if (EndsWith(name, ".rep"))
            replays.push_back(name);
    }
    ASSERT_EQ(replays.size(), 1u) << "the running replay";
    EXPECT_TRUE(StartsWith(replays[0], "0 ")) << replays[0];
    EXPECT_GT(fs::file_size(game.WorkDir() / folder / replays[0]), 88u) << "a header and the inputs";
    EXPECT_FALSE(fs::exists(game.WorkDir() / "SaveData.xml"));
    EXPECT_FALSE(fs::exists(game.WorkDir() / "Replay"));
}

}  // namespace
