// The bot's replay of the first area, watched in the real game from the replay browser in
// fast-forward, under the switches it was recorded with (the fighter invincible), ends where its headless
// playback ends: on the same last frame, with the same score and arrival.
#include "scene_driver.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/unit/gameplay/world/play_digest.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kReplayEnded = "▽ the replay ended at frame ";

struct EndState {
    int frame = 0;
    int score = 0;
    int arrival = 0;
};

// The end of the recording: its last digest's frame, score and arrival.
std::optional<EndState> RecordedEnd(const std::string& digest_file)
{
    std::vector<PlayDigest> frames;
    std::string error;
    if (!PlayDigestFile::Read(digest_file, frames, error) || frames.empty())
        return std::nullopt;
    const PlayDigest& last = frames.back();
    return EndState{std::stoi(*last.Find("frame")), std::stoi(*last.Find("score")), std::stoi(*last.Find("arrive"))};
}

// The end the game logged when the replay's recorded frames ran out.
std::optional<EndState> LoggedEnd(const GameProcess& game)
{
    for (const std::string& line : game.LogLines()) {
        const std::size_t at = line.find(kReplayEnded);
        EndState end;
        if (at != std::string::npos &&
            std::sscanf(line.c_str() + at + std::string(kReplayEnded).size(), "%d: score %d, arrival %d", &end.frame,
                        &end.score, &end.arrival) == 3)
            return end;
    }
    return std::nullopt;
}

TEST(ReplayWatch, TheBotsReplayWatchedInTheGameEndsWhereItsHeadlessPlaybackEnds)
{
    const fs::path fixtures = fs::path(QUILL_SOURCE_DIR) / "tests/fixtures/bot";
    const std::optional<EndState> recorded = RecordedEnd((fixtures / "Ancient.digest").string());
    ASSERT_TRUE(recorded.has_value());

    GameProcess game;
    // The switches the replay was recorded with: the fighter is invincible.
    fs::copy_file(fixtures / "Config.xml", game.WorkDir() / "Config.xml");
    fs::create_directories(game.WorkDir() / "Replay/Save");
    fs::copy_file(fixtures / "Ancient.rep", game.WorkDir() / "Replay/Save/7 2026_12_16 09_00_00.rep");
    const std::string window = StartedWindow(game);
    ASSERT_FALSE(window.empty());
    ASSERT_TRUE(PastTheOpeningPage(game, window));

    // No play has reached an area yet, so the title offers no stage select.
    ASSERT_TRUE(Press(game, window, "Down")) << "to the tutorial";
    ASSERT_TRUE(Press(game, window, "Down")) << "to the replay browser";
    ASSERT_TRUE(Press(game, window, "z")) << "the replay browser";
    ASSERT_TRUE(AfterPresentedFrames(game, window, 30)) << "the browser, open on the folder Save";
    ASSERT_TRUE(AfterPresentedFrames(game, window, 10)) << "the cursor on the newest replay, the only one";
    ASSERT_TRUE(Press(game, window, "z")) << "the replay";
    ASSERT_TRUE(AfterPresentedFrames(game, window, 30)) << "the page of the areas";
    const std::string browser = LastScreenshot(game);
    ASSERT_TRUE(Press(game, window, "z")) << "from Area 1";
    ASSERT_TRUE(AfterPresentedFrames(game, window, 20)) << "the replay's first frames";
    EXPECT_GT(ShareOfBytesThatDiffer(browser, LastScreenshot(game)), 0.05) << "no replay began";
    // Seven doublings, x128: a press seen twice or not at all still plays fast, where an
    // eighth press seen twice would wrap the speed round to x1.
    for (int doubling = 0; doubling < 7; ++doubling)
        ASSERT_TRUE(Tap(window, "x")) << "faster";

    // About 160 pictures at x128; a few minutes on a loaded machine under the sanitizers.
    ASSERT_TRUE(game.WaitForLogLine(kReplayEnded, GameProcess::Milliseconds(300000)))
        << "the replay did not end; the log:\n"
        << game.ReadLog();
    const std::optional<EndState> watched = LoggedEnd(game);
    ASSERT_TRUE(watched.has_value()) << game.ReadLog();
    EXPECT_EQ(watched->frame, recorded->frame) << "the replay's last frame";
    EXPECT_EQ(watched->score, recorded->score);
    EXPECT_EQ(watched->arrival, recorded->arrival) << "the area's last boss was beaten";
}

}  // namespace
