// One session of the real game, its own world and content, played at the keyboard: a normal
// play of the first area whose fighter is knocked out, continues and is knocked out again,
// its game over, result and record, its replay watched in fast-forward from the browser, and
// a practice of the area's last boss played to the area's clear.
#include "scene_driver.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;

// A player who has reached Area 1-2 B: the stage select offers the practice of its boss.
const std::string kSaveDataOfTheFirstArea =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<SaveData Arrival=\"13\" />\n";

// The normal play has no debug switch: a fighter held among the first area's waves loses its
// shields and is knocked out within a minute or two.
const std::string kNormalPlay = "<Debug />\n";
// The practice fighter cannot be hurt, and its blade beats the boss in a few strokes.
const std::string kUnhurtAndStrong = "<Debug PlayerInvincible=\"true\" PlayerHyperAttack=\"true\" />\n";

// Two screenshots show the same screen when fewer of their bytes differ than this share.
constexpr double kSameScreen = 0.05;

struct Box {
    int left;
    int top;
    int width;
    int height;
};

int LightPixels(const std::string& shot, const Box& box, int level = 128)
{
    return LightPixelsIn(shot, box.left, box.top, box.width, box.height, level);
}

std::string Pixels(const std::string& shot, const Box& box)
{
    return PixelsIn(shot, box.left, box.top, box.width, box.height);
}

// The pages the play opens in the middle of the field, each in a light frame.
// The continue page: its title, the continues left ("Rest:" and two digits) and its two
// items, the one under the cursor on a lit bar.
constexpr Box kContinueFrame[] = {{197, 190, 3, 100}, {442, 190, 3, 100}};
constexpr Box kContinueTitle{270, 192, 100, 20};
constexpr Box kContinueRestLabel{300, 212, 20, 14};
constexpr Box kContinueRestNumber{330, 212, 20, 14};
constexpr Box kContinueItems[] = {{240, 243, 160, 22}, {240, 266, 160, 22}};
enum ContinueItem { kContinue = 0, kGiveUp = 1 };
// More frames than a knock-out of the fighter held in the corner takes (4812 from the start,
// 1911 after the continue).
constexpr double kKnockOutFrames = 5000.0;
// The frames in which the continue page takes no key.
constexpr std::size_t kContinuePageWaits = 30;
constexpr int kLitBar = 80;

// The replay page, a taller frame: its title, "Watch on" (grey when the replay has ended)
// and "Take over".
constexpr Box kReplayFrame[] = {{197, 168, 3, 144}, {442, 168, 3, 144}};
constexpr Box kReplayTitle{280, 182, 80, 16};
constexpr Box kReplayWatchOn{280, 218, 80, 16};
constexpr Box kReplayTakeOver{280, 241, 80, 16};

// The field above the pages, frozen while a page is open: what still moves there changes a
// few hundredths of its bytes, where another frame of the scrolling floor changes most.
constexpr Box kFieldAbove{0, 0, 640, 160};
// The boss fight: sweeps of a second of play each, at most two minutes of them; after each
// decide on the result page, time for the page's count and close and the practice's fade-out.
constexpr int kBossSweeps = 120;
constexpr std::size_t kSweepFrames = 60;
constexpr std::size_t kAfterADecideFrames = 120;
// The practice's page closing, its fade-in and the fighter's climb from its start to the top.
constexpr std::size_t kClimbFrames = 240;
constexpr double kSameFrozenField = 0.25;

// The first two rows of the tables of the play result (its areas), the records (the best
// plays) and the replay browser (the replays of a folder).
constexpr Box kResultRows[] = {{60, 294, 460, 14}, {60, 312, 460, 14}};
constexpr Box kRecordRows[] = {{60, 270, 440, 14}, {60, 290, 440, 14}};
constexpr Box kBrowserRows[] = {{100, 132, 400, 16}, {100, 152, 400, 16}};

bool Framed(const std::string& shot, const Box (&frame)[2], int light)
{
    return LightPixels(shot, frame[0]) >= light && LightPixels(shot, frame[1]) >= light;
}

bool ShowsTheContinuePage(const std::string& shot)
{
    return Framed(shot, kContinueFrame, 90) && LightPixels(shot, kContinueTitle) >= 90 &&
           LightPixels(shot, kContinueItems[kGiveUp]) >= 80;
}

ContinueItem ContinueCursor(const std::string& shot)
{
    return LightPixels(shot, kContinueItems[kGiveUp], kLitBar) > LightPixels(shot, kContinueItems[kContinue], kLitBar)
               ? kGiveUp
               : kContinue;
}

bool ShowsTheReplayPage(const std::string& shot)
{
    return Framed(shot, kReplayFrame, 130) && LightPixels(shot, kReplayTitle) >= 50 &&
           LightPixels(shot, kReplayTakeOver) >= 100;
}

// Whether the first row of a table holds text and the second none.
bool ShowsOneRow(const std::string& shot, const Box (&rows)[2])
{
    return LightPixels(shot, rows[0]) > 0 && LightPixels(shot, rows[1]) == 0;
}

double ShareThatDiffers(const std::string& a, const std::string& b, const Box& box)
{
    return ShareOfBytesThatDiffer(Pixels(a, box), Pixels(b, box));
}

// The fields of a replay file's header that the play fills.
struct ReplayHeader {
    std::uint32_t inputs = 0;
    std::uint32_t events = 0;
    std::int32_t arrival = 0;
    std::int32_t continues = 0;
};

std::optional<ReplayHeader> ReadReplayHeader(const std::string& file)
{
    constexpr std::size_t kHeaderSize = 88;
    if (file.size() < kHeaderSize || file.compare(0, 4, "KWZD") != 0)
        return std::nullopt;
    const auto word = [&](std::size_t at) {
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < 4; ++i)
            value |= static_cast<std::uint32_t>(static_cast<unsigned char>(file[at + i])) << (8 * i);
        return value;
    };
    return ReplayHeader{word(28), word(32), static_cast<std::int32_t>(word(40)), static_cast<std::int32_t>(word(48))};
}

class GameLoop : public ::testing::Test {
protected:
    void StartTheGame(const std::string& config)
    {
        game.WriteFile("Config.xml", config);
        fs::remove(game.WorkDir() / "Log.txt");
        window = StartedWindow(game);
        ASSERT_FALSE(window.empty());
        ASSERT_TRUE(PastTheOpeningPage(game, window));
    }

    // Holds Up and Left, which keep the fighter in the field's top left corner among the
    // waves, until the continue page shows. Once there the fighter meets the same shots
    // whenever the keys came: the first knock-out comes about 80 seconds into the play and the
    // second about 30 after the continue, well before the area's first section ends.
    void IntoTheCornerUntilTheContinuePage(const char* which)
    {
        // A bound for a hang, not for speed: twice the frames a knock-out takes, at the pace
        // the game keeps on this machine now.
        const int seconds = static_cast<int>(2 * kKnockOutFrames / FramesPerSecond(game, window));
        EXPECT_TRUE(KeysDown(window, "Up Left"));
        const std::optional<std::string> page = ScreenWithin(game, window, ShowsTheContinuePage, seconds);
        KeysUp("Up Left");
        ASSERT_TRUE(page.has_value()) << "the fighter was not knocked out a " << which << " time in " << seconds
                                      << " seconds";
    }

    // Moves the continue page's cursor onto the item and decides; the page's picture once it
    // had settled. The page takes no key in its first half second, which it may have been
    // seen in, so the first look waits that long more.
    std::string Choose(ContinueItem item)
    {
        std::string settled;
        std::string shot;
        // A press the page did not take (a loaded machine's frames are late) is made again.
        for (int moves = 0; moves < 6; ++moves) {
            EXPECT_TRUE(AfterPresentedFrames(game, window, moves == 0 ? kContinuePageWaits + 12 : 12))
                << "the page settles";
            shot = LastScreenshot(game);
            if (settled.empty())
                settled = shot;
            if (ContinueCursor(shot) == item)
                break;
            EXPECT_TRUE(Press(game, window, "Down"));
        }
        EXPECT_EQ(ContinueCursor(shot), item);
        EXPECT_TRUE(Press(game, window, "z"));
        return settled;
    }

    // Start, knocked out, Continue, knocked out again, Give up; the second continue page.
    std::string PlayUntilGivingUp()
    {
        EXPECT_TRUE(Press(game, window, "z")) << "Start";
        IntoTheCornerUntilTheContinuePage("first");
        if (HasFatalFailure())
            return "";
        const std::string first = Choose(kContinue);
        IntoTheCornerUntilTheContinuePage("second");
        if (HasFatalFailure())
            return "";
        const std::string second = Choose(kGiveUp);
        EXPECT_TRUE(Pixels(first, kContinueRestLabel) == Pixels(second, kContinueRestLabel)) << "the same page";
        EXPECT_TRUE(Pixels(first, kContinueRestNumber) != Pixels(second, kContinueRestNumber))
            << "a continue was taken: one fewer is left";
        return second;
    }

    // The game-over screen and the play result, which lists the play's one area.
    void FromTheGameOverToTheTitle()
    {
        ASSERT_TRUE(AfterPresentedFrames(game, window, 60)) << "the play's fade-out and the game-over screen";
        ASSERT_TRUE(Press(game, window, "z")) << "past the game-over screen";
        ASSERT_TRUE(AfterPresentedFrames(game, window, 40)) << "the play result";
        EXPECT_TRUE(ShowsOneRow(LastScreenshot(game), kResultRows)) << "the play result lists one area";
        ASSERT_TRUE(Press(game, window, "z")) << "past the play result";
        ASSERT_TRUE(AfterPresentedFrames(game, window, 30)) << "the title, the cursor on Start";
    }

    // The record of the play in "SaveData.xml" and its replay in "Replay/Save": one play of
    // Area 1-1 with one continue, saved under its PlayID 0.
    void ExpectThePlayWritten()
    {
        const std::string save = game.ReadFile("SaveData.xml");
        EXPECT_NE(save.find("PlayNum = \"1\""), std::string::npos) << save;
        EXPECT_NE(save.find("ClearNum = \"0\""), std::string::npos) << save;
        EXPECT_NE(save.find("<Score Arrival = \"10\" PlayID = \"0\""), std::string::npos) << save;
        EXPECT_NE(save.find("Continue = \"1\""), std::string::npos) << save;
        ASSERT_EQ(FilesIn(game, "Replay/Save").size(), 1u);
        const std::string name = *FilesIn(game, "Replay/Save").begin();
        EXPECT_EQ(name.rfind("0 ", 0), 0u) << name;
        const std::string replay = game.ReadFile("Replay/Save/" + name);
        const std::optional<ReplayHeader> header = ReadReplayHeader(replay);
        ASSERT_TRUE(header.has_value()) << name;
        EXPECT_EQ(header->continues, 1);
        EXPECT_EQ(header->arrival, 10);
        EXPECT_EQ(header->events, 0u) << "the play stayed in its first stage";
        EXPECT_EQ(replay.size(), 88u + header->inputs) << "a byte for every frame";
        EXPECT_GT(header->inputs, 600u) << "ten seconds of play at least";
        recorded_frames = header->inputs;
    }

    void TheRecordsListThePlay()
    {
        for (int step = 0; step < 4; ++step)
            ASSERT_TRUE(Press(game, window, "Down")) << "to the records";
        ASSERT_TRUE(Press(game, window, "z")) << "the records";
        ASSERT_TRUE(AfterPresentedFrames(game, window, 25)) << "the records are up";
        EXPECT_TRUE(ShowsOneRow(LastScreenshot(game), kRecordRows)) << "the records list the play";
        ASSERT_TRUE(Press(game, window, "x")) << "back to the title";
        ASSERT_TRUE(AfterPresentedFrames(game, window, 25)) << "the title, the cursor on Records";
    }

    // Chooses the browser's only replay, from its first area, and fast-forwards it at the
    // highest speed (eight doublings) to its end, the second knock-out, where the replay
    // page opens over the same frozen field as the continue page did.
    void WatchTheReplay(const std::string& second_continue_page)
    {
        ASSERT_TRUE(Press(game, window, "Up")) << "to the replay browser";
        ASSERT_TRUE(Press(game, window, "z")) << "the replay browser";
        ASSERT_TRUE(AfterPresentedFrames(game, window, 30)) << "the browser, open on the folder Save";
        ASSERT_TRUE(AfterPresentedFrames(game, window, 10)) << "the cursor on the newest replay, the only one";
        const std::string browser = LastScreenshot(game);
        EXPECT_TRUE(ShowsOneRow(browser, kBrowserRows)) << "the browser lists the new replay";
        ASSERT_TRUE(Press(game, window, "z")) << "the replay";
        ASSERT_TRUE(AfterPresentedFrames(game, window, 30)) << "the page of the areas";
        ASSERT_TRUE(Press(game, window, "z")) << "from Area 1";
        ASSERT_TRUE(AfterPresentedFrames(game, window, 20)) << "the replay's first frames";
        EXPECT_GT(ShareOfBytesThatDiffer(browser, LastScreenshot(game)), kSameScreen) << "no replay began";
        for (int doubling = 0; doubling < 8; ++doubling)
            ASSERT_TRUE(Tap(game, window, "x")) << "faster";

        // The screen is not watched during the fast-forward: Print Screen held there writes a
        // picture for each of the many frames behind one shown. The game logs the replay's
        // end, where its recorded frames run out: at the last frame the play recorded. The
        // bound only ends a replay that never ends (one at the lowest speed takes two minutes).
        ASSERT_TRUE(game.WaitForLogLine(kReplayEnded, GameProcess::Milliseconds(300000)))
            << "the replay did not end in 300 seconds";
        EXPECT_NE(game.ReadLog().find(std::string(kReplayEnded) + std::to_string(recorded_frames) + ":"), std::string::npos)
            << "the replay ended at its last recorded frame, " << recorded_frames << ":\n"
            << game.ReadLog();
        const std::optional<std::string> end = ScreenWithin(game, window, ShowsTheReplayPage, kPatienceSeconds);
        ASSERT_TRUE(end.has_value()) << "the replay page did not open at the replay's end";
        EXPECT_EQ(LightPixels(*end, kReplayWatchOn), 0) << "the replay page opened at the replay's end, without Watch on";
        EXPECT_LT(ShareThatDiffers(*end, second_continue_page, kFieldAbove), kSameFrozenField)
            << "the replay ended where the play did, past the first knock-out, which it continued by itself";
        ASSERT_TRUE(Press(game, window, "z")) << "Quit, under the cursor";
        const auto back = [&](const std::string& shot) { return ShareOfBytesThatDiffer(browser, shot) < kSameScreen; };
        EXPECT_TRUE(ScreenWithin(game, window, back, kPatienceSeconds).has_value()) << "the browser did not come back";
        ASSERT_TRUE(Press(game, window, "x")) << "back to the title";
        ASSERT_TRUE(AfterPresentedFrames(game, window, 25)) << "the title";
    }

    // From the stage select's row of the last boss, the fighter goes to the boss's height
    // and sweeps left and right below it with the blade out until the area's result page
    // opens, which the stage does once the boss is beaten; once the page is closed the
    // practice ends back on the stage select.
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
        // Up for more frames than the page's close, the fade-in and the climb take, so the
        // fighter stops at the field's top edge wherever it started from, however slowly the
        // game runs; then down by a count.
        ASSERT_TRUE(Hold(game, window, "Up", kClimbFrames)) << "to the top of the field";
        ASSERT_TRUE(Hold(game, window, "Down", 24)) << "from the top of the field to the boss's height";

        ASSERT_TRUE(KeysDown(window, "z"));
        bool result = false;
        // A sweep lasts its frames however slowly the game runs; the page, once open, stays.
        for (int sweep = 0; sweep < kBossSweeps && !result; ++sweep) {
            KeysUp(sweep % 2 ? "Left" : "Right");
            KeysDown(window, sweep % 2 ? "Right" : "Left");
            ASSERT_TRUE(AfterPresentedFrames(game, window, kSweepFrames)) << "sweep " << sweep;
            result = ShowsAnAreaResult(LastScreenshot(game));
            ForgetScreenshots(game);
        }
        KeysUp("Left Right z");
        ASSERT_TRUE(result) << "no result page in " << kBossSweeps << " sweeps: the boss was not beaten or the area not cleared";
        // Decide counts the numbers out, then closes the page; while the page still opens
        // it does nothing, so it is pressed until the practice has ended.
        bool ended = false;
        for (int decide = 0; decide < 4 && !ended; ++decide) {
            ASSERT_TRUE(Press(game, window, "z")) << "on the result page";
            ASSERT_TRUE(AfterPresentedFrames(game, window, kAfterADecideFrames)) << "after decide " << decide;
            ended = ShareOfBytesThatDiffer(select, LastScreenshot(game)) < kSameScreen;
        }
        EXPECT_TRUE(ended) << "the stage select did not come back";
        ASSERT_TRUE(Press(game, window, "x")) << "back to the title";
        ASSERT_TRUE(AfterPresentedFrames(game, window, 25)) << "the title";
    }

    GameProcess game;
    std::string window;
    // The frames the play's replay holds, one input byte each.
    std::uint32_t recorded_frames = 0;
};

// The normal play runs with no debug switch, the practice with an unhurt and strong fighter: the
// game reads those switches once, at its start, so the practice has a start of its own, in
// the same folder. Watching the replay writes nothing, and neither does the practice.
TEST_F(GameLoop, APlayIsKnockedOutTwiceItsRecordAndReplayShowItAndAPracticeBeatsTheLastBoss)
{
    game.WriteFile("SaveData.xml", kSaveDataOfTheFirstArea);
    ASSERT_NO_FATAL_FAILURE(StartTheGame(kNormalPlay));
    const std::string second_continue_page = PlayUntilGivingUp();
    ASSERT_FALSE(HasFailure());
    ASSERT_NO_FATAL_FAILURE(FromTheGameOverToTheTitle());
    ASSERT_NO_FATAL_FAILURE(ExpectThePlayWritten());
    const std::string save = game.ReadFile("SaveData.xml");
    const std::set<std::string> replays = FilesIn(game, "Replay/Save");
    ASSERT_NO_FATAL_FAILURE(TheRecordsListThePlay());
    ASSERT_NO_FATAL_FAILURE(WatchTheReplay(second_continue_page));
    ASSERT_TRUE(ExitFromTheTitleEndsTheGame(game, window));

    ASSERT_NO_FATAL_FAILURE(StartTheGame(kUnhurtAndStrong));
    ASSERT_NO_FATAL_FAILURE(PracticeTheLastBoss());
    ASSERT_TRUE(ExitFromTheTitleEndsTheGame(game, window));
    EXPECT_EQ(game.ReadFile("SaveData.xml"), save);
    EXPECT_EQ(FilesIn(game, "Replay/Save"), replays);
    EXPECT_TRUE(FilesIn(game, "Replay/Rewrite").empty());
}

}  // namespace
