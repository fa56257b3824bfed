// The bot's replay of the whole game, watched in the real game from the replay browser at the
// highest speed, under the switches it was recorded with (the fighter invincible), shows each
// area's result page and ends where its headless playback ends: on the same last frame, with
// the same score and the game cleared. Its first area is the bot's replay of the first area,
// byte for byte.
#include "scene_driver.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/unit/gameplay/world/play_digest.h"

namespace {

namespace fs = std::filesystem;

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
            std::sscanf(line.c_str() + at + std::strlen(kReplayEnded), "%d: score %d, arrival %d", &end.frame,
                        &end.score, &end.arrival) == 3)
            return end;
    }
    return std::nullopt;
}

// The areas of the game, each ending in its result page.
constexpr int kAreas = 4;

TEST(ReplayWatch, TheBotsWholeGameWatchedInTheGameShowsEveryAreasResultAndEndsWhereItsHeadlessPlaybackEnds)
{
    using std::chrono::milliseconds;
    const fs::path fixtures = fs::path(QUILL_SOURCE_DIR) / "tests/fixtures/bot";
    const std::optional<EndState> recorded = RecordedEnd((fixtures / "Game.digest").string());
    ASSERT_TRUE(recorded.has_value());

    GameProcess game;
    // The switches the replay was recorded with: the fighter is invincible.
    fs::copy_file(fixtures / "Config.xml", game.WorkDir() / "Config.xml");
    fs::create_directories(game.WorkDir() / "Replay/Save");
    fs::copy_file(fixtures / "Game.rep", game.WorkDir() / "Replay/Save/7 2026_12_16 09_00_00.rep");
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
    // Eight doublings, x256; each press lasts pictures, not time, as a picture takes longer
    // the faster the play. Each area's result page waits for Ok; the pictures are
    // looked at one at a time, as a picture of the many frames behind it, and before every
    // doubling too: on an unloaded machine the first area ends while the play still speeds
    // up, and Cancel held on its page would count it out and close it unseen. The bound ends
    // a replay that never ends.
    int doublings = 0;
    int pages = 0;
    bool on_page = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(540);
    while (game.ReadLog().find(kReplayEnded) == std::string::npos && std::chrono::steady_clock::now() < deadline) {
        const std::string shot = NextPicture(game, window);
        const bool page = ShowsAnAreaResult(shot);
        pages += page && !on_page;
        on_page = page;
        if (page) {
            ASSERT_TRUE(Tap(game, window, "z")) << "on the result page";
        } else if (doublings < 8) {
            ASSERT_TRUE(Tap(game, window, "x")) << "faster";
            ++doublings;
        } else {
            game.WaitForLogLine(kReplayEnded, milliseconds(1000));
        }
    }
    ASSERT_NE(game.ReadLog().find(kReplayEnded), std::string::npos) << "the replay did not end; the log:\n"
                                                                   << game.ReadLog();
    EXPECT_EQ(pages, kAreas) << "the result pages seen";
    const std::optional<EndState> watched = LoggedEnd(game);
    ASSERT_TRUE(watched.has_value()) << game.ReadLog();
    EXPECT_EQ(watched->frame, recorded->frame) << "the replay's last frame";
    EXPECT_EQ(watched->score, recorded->score);
    EXPECT_EQ(watched->arrival, recorded->arrival) << "the game was cleared";
}

}  // namespace
