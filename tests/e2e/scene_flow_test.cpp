// The whole program through its scenes: the first screen, the plays and what they leave.
#include "game_process.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <thread>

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

// Holds the key down for a few frames, as a player's press does: the game samples the
// keyboard once a frame, so a press and release between two frames is never seen.
::testing::AssertionResult Press(const std::string& window, const std::string& key)
{
    const std::string focus = "xdotool windowfocus --sync " + window + " >/dev/null 2>&1";
    if (std::system(focus.c_str()) != 0)
        return ::testing::AssertionFailure() << "no focus for " << key;
    const std::string down = "xdotool keydown " + key + " >/dev/null 2>&1";
    const std::string up = "xdotool keyup " + key + " >/dev/null 2>&1";
    bool pressed = std::system(down.c_str()) == 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    bool released = std::system(up.c_str()) == 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    if (!pressed || !released)
        return ::testing::AssertionFailure() << "xdotool could not press " << key;
    return ::testing::AssertionSuccess();
}

// Whether the game ended by itself with exit code 0.
::testing::AssertionResult EndedWithZero(GameProcess& game)
{
    std::optional<int> status = game.WaitForExit(GameProcess::Milliseconds(20000));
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
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ASSERT_TRUE(Press(window, "Escape"));
    ASSERT_TRUE(EndedWithZero(game));
    EXPECT_EQ(game.LogLines().back(), kEndBanner);
    EXPECT_FALSE(fs::exists(game.WorkDir() / "SaveData.xml"));
    EXPECT_FALSE(fs::exists(game.WorkDir() / "Replay"));
}

}  // namespace
