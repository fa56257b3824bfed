// The whole program through its scenes: the first screen, the plays and what they leave.
#include "game_process.h"

#include <gtest/gtest.h>

#include <chrono>
#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::string kEndBanner = "--------Quillomant　システム終了--------";

// The game's window once its first screen is up.
std::string StartedWindow(GameProcess& game)
{
    if (!game.Start() || !game.WaitForLogLine("○システム初期化完了"))
        return "";
    return game.FindWindow();
}

// Plays the world of tests/fixtures/scenes/<name>.xml as the game's own: Data/ becomes a
// folder of links to the project's Data/ entries with a World/ of its own, and the fixtures
// that the world file names are reached through a link to the project's tests/.
void UseTestWorld(const GameProcess& game, const std::string& name)
{
    const fs::path source = fs::path(QUILL_SOURCE_DIR);
    const fs::path data = game.WorkDir() / "Data";
    fs::remove(data);
    fs::create_directory(data);
    for (const fs::directory_entry& entry : fs::directory_iterator(source / "Data")) {
        if (entry.path().filename() != "World")
            fs::create_symlink(entry.path(), data / entry.path().filename());
    }
    fs::create_directory(data / "World");
    fs::copy_file(source / "tests/fixtures/scenes" / (name + ".xml"), data / "World/World.xml");
    fs::create_directory_symlink(source / "tests", game.WorkDir() / "tests");
}

// The names of the files in a folder of the game's, sorted; none when it is missing.
std::set<std::string> FilesIn(const GameProcess& game, const std::string& folder)
{
    std::set<std::string> names;
    std::error_code missing;
    for (const fs::directory_entry& entry : fs::directory_iterator(game.WorkDir() / folder, missing))
        names.insert(entry.path().filename().string());
    return names;
}

bool StartsWith(const std::string& text, const std::string& prefix)
{
    return text.compare(0, prefix.size(), prefix) == 0;
}

bool EndsWith(const std::string& text, const std::string& suffix)
{
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The share of the bytes of two screenshots of one size that differ, 0 to 1 (1 when their
// sizes differ).
double ShareOfBytesThatDiffer(const std::string& a, const std::string& b)
{
    if (a.size() != b.size() || a.empty())
        return 1.0;
    std::size_t differing = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        differing += a[i] != b[i];
    return static_cast<double>(differing) / static_cast<double>(a.size());
}

// The number of light pixels (every channel above 128) of a 24- or 32-bit screenshot in the
// box of that top-left corner and size; -1 when the file is no such picture.
int LightPixelsIn(const std::string& bmp, int left, int top, int width, int height)
{
    const auto word = [&](std::size_t at, std::size_t bytes) {
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < bytes; ++i)
            value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bmp[at + i])) << (8 * i);
        return value;
    };
    if (bmp.size() < 54 || bmp[0] != 'B' || bmp[1] != 'M')
        return -1;
    const std::size_t offset = word(10, 4);
    const int picture_width = static_cast<int>(word(18, 4));
    const int picture_height = static_cast<int>(static_cast<std::int32_t>(word(22, 4)));
    const int pixel_bytes = static_cast<int>(word(28, 2)) / 8;
    if (pixel_bytes < 3 || picture_width <= 0 || picture_height == 0)
        return -1;
    const std::size_t stride = (static_cast<std::size_t>(picture_width * pixel_bytes) + 3) & ~std::size_t{3};
    const int rows = picture_height < 0 ? -picture_height : picture_height;
    int light = 0;
    for (int y = top; y < top + height && y < rows; ++y) {
        const int row = picture_height > 0 ? rows - 1 - y : y;
        for (int x = left; x < left + width && x < picture_width; ++x) {
            const std::size_t at = offset + static_cast<std::size_t>(row) * stride + static_cast<std::size_t>(x * pixel_bytes);
            if (at + 3 > bmp.size())
                return -1;
            if (word(at, 1) > 128 && word(at + 1, 1) > 128 && word(at + 2, 1) > 128)
                ++light;
        }
    }
    return light;
}

// Holds Print Screen until a screenshot is written, which happens only when a frame that saw
// the key down is presented: the screen shown is then up and its files loaded.
::testing::AssertionResult AfterPresentedFrames(const GameProcess& game, const std::string& window, std::size_t frames)
{
    const auto count = [&] {
        std::size_t files = 0;
        std::error_code missing;
        for (auto it = fs::directory_iterator(game.WorkDir() / "Snapshot", missing); it != fs::directory_iterator(); ++it)
            ++files;
        return files;
    };
    const std::size_t before = count();
    const std::string focus = "xdotool windowfocus --sync " + window + " >/dev/null 2>&1";
    if (std::system(focus.c_str()) != 0 || std::system("xdotool keydown Print >/dev/null 2>&1") != 0)
        return ::testing::AssertionFailure() << "xdotool could not press Print";
    for (int tries = 0; tries < 1200 && count() < before + frames; ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const bool shown = count() >= before + frames;
    std::system("xdotool keyup Print >/dev/null 2>&1");
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    if (!shown)
        return ::testing::AssertionFailure() << "fewer than " << frames << " frames were presented in a minute";
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult AfterAPresentedFrame(const GameProcess& game, const std::string& window)
{
    return AfterPresentedFrames(game, window, 1);
}

// Presses the key as a player does, for one frame at least: the game samples the keyboard
// once a frame, so a press and release between two samples, or within one long frame that
// loads a screen, is never seen. The key stays down until a frame that sampled it is
// presented, and the release is seen before the next press.
::testing::AssertionResult Press(const GameProcess& game, const std::string& window, const std::string& key)
{
    const std::string focus = "xdotool windowfocus --sync " + window + " >/dev/null 2>&1";
    const std::string down = "xdotool keydown " + key + " >/dev/null 2>&1";
    const std::string up = "xdotool keyup " + key + " >/dev/null 2>&1";
    if (std::system(focus.c_str()) != 0 || std::system(down.c_str()) != 0)
        return ::testing::AssertionFailure() << "xdotool could not press " << key;
    ::testing::AssertionResult held = AfterAPresentedFrame(game, window);
    std::system(up.c_str());
    if (!held)
        return held << " while " << key << " was down";
    return AfterAPresentedFrame(game, window);
}

// Holds the Exit key down until the game ends, which it should do by itself with exit code 0.
::testing::AssertionResult EscapeEndsTheGame(GameProcess& game, const std::string& window)
{
    const std::string focus = "xdotool windowfocus --sync " + window + " >/dev/null 2>&1";
    if (std::system(focus.c_str()) != 0 || std::system("xdotool keydown Escape >/dev/null 2>&1") != 0)
        return ::testing::AssertionFailure() << "xdotool could not press Escape";
    std::optional<int> status = game.WaitForExit(GameProcess::Milliseconds(20000));
    std::system("xdotool keyup Escape >/dev/null 2>&1");
    if (!status)
        return ::testing::AssertionFailure() << "the game did not end by itself";
    if (!WIFEXITED(*status))
        return ::testing::AssertionFailure() << "the game died of signal " << WTERMSIG(*status);
    if (WEXITSTATUS(*status) != 0)
        return ::testing::AssertionFailure() << "exit code " << WEXITSTATUS(*status);
    return ::testing::AssertionSuccess();
}

TEST(SceneFlow, TheExitKeyOnTheFirstScreenEndsTheProgramWithZeroAndWritesNothing)
{
    GameProcess game;
    const std::string window = StartedWindow(game);
    ASSERT_FALSE(window.empty());
    ASSERT_TRUE(AfterAPresentedFrame(game, window)) << "the menu's own keys work from its first frame";
    ASSERT_TRUE(EscapeEndsTheGame(game, window));
    EXPECT_EQ(game.LogLines().back(), kEndBanner);
    EXPECT_FALSE(fs::exists(game.WorkDir() / "SaveData.xml"));
    EXPECT_FALSE(fs::exists(game.WorkDir() / "Replay"));
}

// A player who has reached Area 2-2 (Arrival 21) finds the stage select on the title and
// there the areas up to 2-2, and none after.
TEST(SceneFlow, TheStageSelectShowsTheAreasReached)
{
    GameProcess game;
    game.WriteFile("SaveData.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<SaveData Arrival=\"21\" />\n");
    const std::string window = StartedWindow(game);
    ASSERT_FALSE(window.empty());
    ASSERT_TRUE(AfterPresentedFrames(game, window, 30)) << "the opening page takes keys";
    ASSERT_TRUE(Press(game, window, "z")) << "past the opening page";
    ASSERT_TRUE(AfterPresentedFrames(game, window, 30)) << "the title page takes keys";
    ASSERT_TRUE(Press(game, window, "Down")) << "to the stage select";
    ASSERT_TRUE(Press(game, window, "z")) << "the stage select";
    ASSERT_TRUE(AfterPresentedFrames(game, window, 60)) << "the stage select is up";
    const std::string shot = game.ReadFile("Snapshot/" + *FilesIn(game, "Snapshot").rbegin());

    struct Cell {
        const char* label;
        int column;
        int row;
        bool shown;
    };
    const Cell cells[] = {{"1-1", 0, 0, true}, {"1-4", 3, 0, true}, {"2-2", 1, 1, true},
                          {"2-3", 2, 1, false}, {"3-1", 0, 2, false}, {"5-1", 0, 4, false}};
    for (const Cell& cell : cells) {
        const int light = LightPixelsIn(shot, 90 + 60 * cell.column - 20, 130 + 40 * cell.row - 8, 40, 16);
        ASSERT_GE(light, 0) << "a screenshot";
        EXPECT_EQ(light > 0, cell.shown) << cell.label << ": " << light << " light pixels";
    }
    ASSERT_TRUE(Press(game, window, "x")) << "back to the title";
    ASSERT_TRUE(AfterPresentedFrames(game, window, 30)) << "the title page takes keys";
    ASSERT_TRUE(EscapeEndsTheGame(game, window));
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
        ASSERT_TRUE(AfterPresentedFrames(game, window, 30)) << "the first screen's menu takes keys";
        ASSERT_TRUE(Press(game, window, "z")) << "past the title's opening page";
        ASSERT_TRUE(AfterPresentedFrames(game, window, 30)) << "the title page takes keys";
        first_screen = game.ReadFile("Snapshot/" + *FilesIn(game, "Snapshot").rbegin());
        ASSERT_TRUE(Press(game, window, "z")) << "Start";
        ASSERT_TRUE(AfterPresentedFrames(game, window, 20)) << "the play's first frames, after the page closed";
        ASSERT_FALSE(LooksLikeTheFirstScreen()) << "no play started";
    }

    void QuitFromTheMenu()
    {
        ASSERT_TRUE(EscapeEndsTheGame(game, window));
    }

    // A finished normal play shows the game-over screen and the play result before the
    // title: Decide ends each.
    void QuitAfterTheGameOver()
    {
        ASSERT_TRUE(AfterPresentedFrames(game, window, 60)) << "the play's fade-out";
        ASSERT_TRUE(Press(game, window, "z")) << "past the game-over screen";
        ASSERT_TRUE(AfterPresentedFrames(game, window, 40)) << "the play result";
        ASSERT_TRUE(Press(game, window, "z")) << "past the play result";
        ASSERT_TRUE(AfterPresentedFrames(game, window, 40)) << "back to the title";
        QuitFromTheMenu();
    }

    // Waits at most 20 seconds for the file to appear.
    bool WaitForFile(const std::string& relative_path)
    {
        for (int tries = 0; tries < 200 && !fs::exists(game.WorkDir() / relative_path); ++tries)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        return fs::exists(game.WorkDir() / relative_path);
    }

    // Whether the last screenshot is the first screen's picture still, allowing for what
    // moves on it.
    bool LooksLikeTheFirstScreen()
    {
        const std::string last = game.ReadFile("Snapshot/" + *FilesIn(game, "Snapshot").rbegin());
        return ShareOfBytesThatDiffer(first_screen, last) < 0.05;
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

TEST_F(PlayFromTheFirstScreen, APlayLeftThroughThePauseMenuWritesNothing)
{
    StartPlay("Long");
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
