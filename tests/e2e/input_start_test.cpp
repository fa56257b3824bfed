// The game started with no pad plugged in: the input block of the log, and keys typed
// into its window while it runs.
#include "game_process.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <sys/wait.h>

namespace {

TEST(GameInput, StartsWithoutConfigOrPadAndKeepsRunningWhileKeysArrive)
{
    GameProcess game;
    ASSERT_TRUE(game.Start());
    ASSERT_TRUE(game.WaitForLogLine("○システム初期化完了"));

    std::vector<std::string> lines = game.LogLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "×コンフィグファイル読み込み失敗"), lines.end())
        << "there is no Config.xml, so the defaults apply";
    const std::vector<std::string> block = {
        "　□入力管理初期化開始",
        "　　□パッドの初期化",
        "　　△パッドを未検出",
        "　○入力管理初期化完了",
        "　----------------------------------------",
    };
    EXPECT_NE(std::search(lines.begin(), lines.end(), block.begin(), block.end()), lines.end())
        << game.ReadLog();

    std::string window = game.FindWindow();
    ASSERT_FALSE(window.empty());
    EXPECT_TRUE(game.SendKeys(window, "z x c Left Up Right Down space a s Escape"));
    EXPECT_FALSE(game.WaitForExit(std::chrono::milliseconds(500)).has_value())
        << "the game ended on its keys";
    // Still reading its keys after them: Print Screen writes a picture.
    EXPECT_TRUE(game.SendKeys(window, "Print"));
    const bool snapshot_written = PollUntil(kPatience, [&] {
        std::error_code error;
        return !std::filesystem::is_empty(game.WorkDir() / "Snapshot", error) && !error;
    });
    EXPECT_TRUE(snapshot_written) << "the game stopped reading keys";

    game.Signal(SIGTERM);
    std::optional<int> status = game.WaitForExit();
    ASSERT_TRUE(status.has_value());
    ASSERT_TRUE(WIFEXITED(*status));
    EXPECT_EQ(WEXITSTATUS(*status), 0);
}

}  // namespace
