/*
 * Tests that follow a play from its world file to its end: the opening fade, the pause, continues,
 * practice and full clears, reseeding at a stage change, pause exit, failed loads and a replay
 * that cannot be read. WorldFlowTest adds a writer for variant play files in the scratch folder,
 * plus runners that send the fighter into the first stage's block or leave it idle until the play
 * is over. Each test starts a World through the fixture's Start, drives it with Frame or RunTo,
 * and reads the outcome through the play's getters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gameplay/stage/stage_sequence.h"
#include "gameplay/world/world_pause.h"
#include "gameplay/world/world_replay_menu.h"
#include "presentation/hud/indicate_manager.h"
#include "presentation/screen/screen_fade.h"
#include "tests/unit/gameplay/world/world_fixture.h"

namespace {

class WorldFlowTest : public WorldTest {
protected:
    // The play file with the World element's attributes replaced.
    std::string PlayFileWith(const std::string& name, const std::string& world_attributes,
                             const std::string& stages = "<First Path=\"tests/fixtures/world/First.xml\" />"
                                                         "<Second Path=\"tests/fixtures/world/Second.xml\" />")
    {
        // The file is written into the test's scratch folder under the given name, so cases that
        // need different contents must pass different names.
        const std::string path = (folder_.Path() / name).string();
        // The fixed FieldRect and InitPos come first and the caller's attributes follow inside the
        // same World element; the stages string is placed whole inside the Stage element.
        WriteFile(path, "<Player><P Path=\"tests/fixtures/world/Fighter.xml\" /></Player><Stage>" + stages +
                            "</Stage><Item Path=\"Data/Item/Item.xml\" /><Score Path=\"Data/Score/Score.xml\" />"
                            "<World FieldRect=\"0,0,640,480\" InitPos=\"0,400\" " +
                            world_attributes + " />");
        return path;
    }

    // Runs the fighter into the block: its first knock-out must end the play Dead.
    void ExpectTheFirstDeathToEndThePlay()
    {
        // RunTo stops as soon as the play is over, so a knock-out ends the run well before frame
        // 800.
        RunTo(800, [this](int f) { return IntoTheBlockKeys(f, *world_); });
        EXPECT_TRUE(world_->IsFinished());
        EXPECT_FALSE(world_->GetContinue()->IsOpen()) << "no continue page";
        EXPECT_EQ(world_->GetResultKey(), ShortKey("Dead"));
        // The block is down from frame 150 to 700, so a count under 700 means the block ended the
        // play, not the stage running out.
        EXPECT_LT(world_->GetFrameCounter(), 700) << "the block knocked the fighter out";
    }

    // Updates with the fighter standing still until the play is over.
    void RunToTheEnd(int limit)
    {
        // The limit caps the updates, so a play that never ends fails the later checks instead of
        // hanging the test.
        for (int update = 0; update < limit && !world_->IsOver(); ++update)
            Frame();
    }
};

TEST_F(WorldFlowTest, InitBuildsThePlayFromTheWorldFile)
{
    World& world = Start();
    EXPECT_EQ(world.GetFieldRect(), Rect(0, 0, 640, 480));
    ASSERT_NE(world.GetFirstPlayer(), nullptr);
    // The field is 640 wide, so its middle is x 320; InitPos 0,400 added to the top edge at y 0
    // gives 320,400.
    EXPECT_EQ(world.GetFirstPlayer()->Position(), Vec2(320, 400)) << "the middle of the top edge plus InitPos";
    EXPECT_EQ(world.GetFrameCounter(), 0);
    EXPECT_FALSE(world.IsFinished());
    EXPECT_TRUE(world.IsFading()) << "the play opens with a fade-in";
    EXPECT_EQ(world.GetFade()->GetMode(), ScreenFade::kFadeIn);
    EXPECT_EQ(world.GetContinue()->GetRemaining(), World::kContinues);
    EXPECT_NE(world.GetIndicateManager()->Find("Score"), nullptr);
    EXPECT_NE(world.GetIndicateManager()->Find("Shield"), nullptr);
    EXPECT_EQ(world.GetIndicateManager()->Find("Enemy"), nullptr) << "only the play's own seven are opened";
    EXPECT_NE(world.GetReplayRecorder()->Recording(), nullptr) << "a normal play records";
}

TEST_F(WorldFlowTest, ThePauseKeyDoesNothingUntilTheFadeInHasEnded)
{
    Start();
    struct Case {
        int update;
        bool opens;
    };
    // The fade-in of 25 frames takes 26 updates.
    const Case cases[] = {{0, false}, {10, false}, {24, false}, {25, true}};
    // The update count carries across cases, so each case's loop only runs the frames since the
    // previous press.
    int update = 0;
    for (const Case& c : cases) {
        for (; update < c.update; ++update)
            Frame();
        Frame({kKeyPause});
        ++update;
        EXPECT_EQ(world_->GetPause()->IsOpen(), c.opens) << "Pause pressed in update " << c.update;
        // When the pause stayed shut, one frame with no keys follows, so the next case's press
        // comes after a frame with the key up.
        if (!world_->GetPause()->IsOpen()) {
            Frame();
            ++update;
        }
    }
    const int frame = world_->GetFrameCounter();
    // Ten frames under an open pause must leave the frame counter where it was.
    for (int i = 0; i < 10; ++i)
        Frame();
    EXPECT_EQ(world_->GetFrameCounter(), frame) << "an open pause freezes the play";
}

// A continue menu alone offers nothing: the World file must also enable continues.
TEST_F(WorldFlowTest, WithoutContinuesTheFirstDeathEndsThePlayDead)
{
    struct Case {
        const char* what;
        const char* menu;
    };
    const Case cases[] = {
        {"no continue menu", ""},
        {"a continue menu with its Main page", "ContinueMenu=\"tests/fixtures/world/Continue.xml\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // 'A' plus the case's index gives ANoContinue.xml and BNoContinue.xml, so no case reuses a
        // path an earlier case already loaded through the cache.
        const std::string name = std::string(1, static_cast<char>('A' + (&c - cases))) + "NoContinue.xml";
        // ContinueEnable is false in both cases, so the remaining count must be zero whether or
        // not a menu is named.
        Start(PlayFileWith(name, std::string("PlayerName=\"Fighter\" ContinueEnable=\"false\" ") + c.menu), {});
        EXPECT_EQ(world_->GetContinue()->GetRemaining(), 0);
        ExpectTheFirstDeathToEndThePlay();
        // The frame counter is taken at the end, so any update during the fade-out would show as a
        // change.
        const int frame = world_->GetFrameCounter();
        RunToTheEnd(100);
        EXPECT_TRUE(world_->IsOver()) << "over once the fade-out has run";
        EXPECT_EQ(world_->GetFrameCounter(), frame) << "nothing is updated after the end";
    }
}

// Continues are chosen on a page: a play whose continue menu cannot show one offers none,
// so the first knock-out ends it Dead instead of leaving the fighter lying while it goes on.
TEST_F(WorldFlowTest, ContinuesWithoutAContinuePageAreNoContinues)
{
    struct Case {
        const char* what;
        const char* menu;
    };
    const Case cases[] = {
        {"no continue menu", ""},
        {"a continue menu that does not load", "ContinueMenu=\"tests/fixtures/world/Missing.xml\""},
        {"a continue menu without a Main page", "ContinueMenu=\"tests/fixtures/menu/Pages.xml\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string name = std::string(1, static_cast<char>('A' + (&c - cases))) + "Continue.xml";
        Start(PlayFileWith(name, std::string("PlayerName=\"Fighter\" ContinueEnable=\"true\" ") + c.menu), {});
        EXPECT_EQ(world_->GetContinue()->GetRemaining(), 0);
        ExpectTheFirstDeathToEndThePlay();
    }
    // Each of the three plays must write exactly one line saying it offers no continues; the log
    // is printed on failure.
    const std::string log = LogText();
    std::size_t lines = 0;
    // Each search starts one past the last match, so every occurrence is counted once.
    for (std::size_t at = log.find("the play offers none"); at != std::string::npos;
         at = log.find("the play offers none", at + 1))
        ++lines;
    EXPECT_EQ(lines, 3u) << "one line for each play\n" << log;
}

// One attribute of 64 MB in the first stage's file: the element that holds it reads as
// empty, with one log line naming the file, and the stage's enemies still come.
TEST_F(WorldFlowTest, AHugeAttributeInAStageFileLeavesTheRestOfTheStage)
{
    std::string stage = ReadFile("tests/fixtures/world/First.xml");
    const std::size_t first_enemy = stage.find("<Enemy Frame=");
    ASSERT_NE(first_enemy, std::string::npos);
    // 64 shifted left by 20 is 67,108,864 characters of 'x', placed just before the first Enemy
    // element so the enemies after it still load.
    stage.insert(first_enemy, "<Remark Text=\"" + std::string(std::size_t{64} << 20, 'x') + "\" />");
    const std::string stage_path = (folder_.Path() / "Huge.xml").string();
    WriteFile(stage_path, stage);
    // The play's only stage is the enlarged copy, so the enemies seen come from that file.
    Start(PlayFileWith("HugeStage.xml", "PlayerName=\"Fighter\"", "<S Path=\"" + stage_path + "\" />"), {});
    ASSERT_FALSE(world_->IsFinished());
    RunTo(60);
    // RunTo(60) goes past both spawn frames, 10 and 40.
    EXPECT_FALSE(world_->GetEnemyManager()->Enemies().empty()) << "the drones of frames 10 and 40";
    EXPECT_NE(LogText().find("\"" + stage_path + "\": a tag longer than"), std::string::npos) << LogText();
}

TEST_F(WorldFlowTest, AChosenContinueHalvesTheScoreAndRevivesTheFighter)
{
    Start();
    // The fighter walks into the block until the continue page opens; frame 800 is the cap in case
    // it never does.
    while (!world_->GetContinue()->IsOpen() && world_->GetFrameCounter() < 800)
        Frame(IntoTheBlockKeys(world_->GetFrameCounter(), *world_));
    ASSERT_TRUE(world_->GetContinue()->IsOpen()) << "the block knocked the fighter out";
    const int frame = world_->GetFrameCounter();
    const int score = world_->GetScore()->GetScore();
    // A score above 1 makes score / 2 positive and smaller than score, so the halving can be seen.
    ASSERT_GT(score, 1);
    Frame();
    Frame();
    EXPECT_EQ(world_->GetFrameCounter(), frame) << "the continue page freezes the play";
    // The Blade press answers the open page; up to five more frames let it close.
    Frame({kKeyBlade});
    for (int i = 0; i < 5 && world_->GetContinue()->IsOpen(); ++i)
        Frame();
    EXPECT_FALSE(world_->GetContinue()->IsOpen());
    EXPECT_EQ(world_->GetContinue()->GetRemaining(), World::kContinues - 1);
    EXPECT_EQ(world_->GetFirstPlayer()->State(), PLAYER_STATE_REVIVE);
    // Integer halving drops the remainder, for example 1235 becomes 617.
    EXPECT_EQ(world_->GetScore()->GetScore(), score / 2);
    EXPECT_EQ(world_->GetScore()->Totals().continue_count, 1);
    EXPECT_FALSE(world_->IsFinished());
}

TEST_F(WorldFlowTest, PracticePlaysOneStageAndEndsClear)
{
    WorldStartParam practice;
    practice.mode = WorldStartParam::kPractice;
    // Stage 1 is the second stage listed, which the check below reads as 300 frames long.
    practice.stage = 1;
    Start(practice);
    RunToTheEnd(1000);
    EXPECT_EQ(world_->GetResultKey(), ShortKey("Clear"));
    EXPECT_LT(world_->GetFrameCounter(), 400) << "only the second stage, of 300 frames, was played";
    // Practice plays a single stage, so no stage-change event reaches the recording.
    EXPECT_TRUE(world_->GetReplayRecorder()->Recording()->Events().empty()) << "no stage change was recorded";
}

TEST_F(WorldFlowTest, ANormalPlayEndsClearAfterItsLastStageWithThatFrameFullyUpdated)
{
    // Both stages are the same 300-frame file, so a clear needs more than 600 frames and exactly
    // one stage change.
    Start(PlayFileWith("Clear.xml", "PlayerName=\"Fighter\" ContinueEnable=\"true\"",
                       "<A Path=\"tests/fixtures/world/Second.xml\" /><B Path=\"tests/fixtures/world/Second.xml\" />"),
          {});
    RunToTheEnd(1000);
    EXPECT_EQ(world_->GetResultKey(), ShortKey("Clear"));
    EXPECT_GT(world_->GetFrameCounter(), 600) << "both stages of 300 frames were played";
    ASSERT_EQ(world_->GetReplayRecorder()->Recording()->Events().size(), 1u) << "one stage change";
    EXPECT_EQ(world_->GetScore()->AreaResults().size(), 1u) << "the first area's result was pushed";
    // One recorded input for each frame the counter moved means the final frame was both updated
    // and recorded.
    EXPECT_EQ(world_->GetReplayRecorder()->Recording()->Inputs().size(),
              static_cast<std::size_t>(world_->GetFrameCounter()))
        << "every updated frame, the last included, recorded its input";
}

// The next number of each of the four generators.
std::string Generators(World& world)
{
    const std::string digest = Digest(world);
    // The digest ends with the four generator numbers after "rand", so the substring keeps only
    // those.
    return digest.substr(digest.find("rand"));
}

TEST_F(WorldFlowTest, AStageChangeLeavesEveryGeneratorAsAStartAtThatStage)
{
    WorldStartParam later;
    later.stage = 1;
    Start(later);
    const std::string at_start = Generators(*world_);
    // A default-constructed generator's first number is what each of the four must give at a start
    // past the first stage; all four are formatted the same way, %08x.
    Tov::XORRand untouched;
    char next[16];
    std::snprintf(next, sizeof next, "%08x", untouched.Next());
    EXPECT_EQ(at_start, std::string("rand ") + next + " " + next + " " + next + " " + next)
        << "a start past the first stage begins from the generators' default state";

    // A fresh play from the first stage draws numbers over 100 busy frames, then Reseed(1) must
    // bring all four generators back to the stage-1 start state.
    Start();
    RunTo(100, BusyKeys);
    ASSERT_NE(Generators(*world_), at_start) << "the first stage drew numbers";
    world_->Reseed(1);
    EXPECT_EQ(Generators(*world_), at_start);
    // The reseed also records one stage change and pushes the first area's result, just as a real
    // stage change does.
    EXPECT_EQ(world_->GetReplayRecorder()->Recording()->Events().size(), 1u);
    EXPECT_EQ(world_->GetScore()->AreaResults().size(), 1u);
}

TEST_F(WorldFlowTest, PauseExitEndsThePlayAtOnceWithExit)
{
    // PauseExit makes the first pause press after the fade-in end the play instead of opening the
    // pause.
    Start(PlayFileWith("PauseExit.xml", "PlayerName=\"Fighter\" PauseExit=\"true\""), {});
    for (int i = 0; i < 30; ++i)
        Frame();
    Frame({kKeyPause});
    EXPECT_TRUE(world_->IsFinished());
    EXPECT_EQ(world_->GetResultKey(), ShortKey("Exit"));
    EXPECT_FALSE(world_->GetPause()->IsOpen());
}

TEST_F(WorldFlowTest, APlayWithoutAFighterOrAStageGoesBackThroughTheClosingFade)
{
    struct Case {
        const char* what;
        std::string path;
    };
    // Each case fails in a different place: the world file, the fighter named in it, or its only
    // stage.
    const Case cases[] = {
        {"no world file", (folder_.Path() / "Absent.xml").string()},
        {"no fighter file of that name", PlayFileWith("NoFighter.xml", "PlayerName=\"Nobody\"")},
        {"no stage that loads", PlayFileWith("NoStage.xml", "PlayerName=\"Fighter\"", "<A Path=\"Missing.xml\" />")},
    };
    for (const Case& c : cases) {
        Start(c.path, {});
        EXPECT_TRUE(world_->IsFinished()) << c.what;
        EXPECT_EQ(world_->GetResultKey(), ShortKey("Exit")) << c.what;
        EXPECT_EQ(world_->GetFade()->GetMode(), ScreenFade::kFadeOut) << c.what << ": it leaves through the fade-out";
        int updates = 0;
        // Updates are counted until the play is over, capped at 100 so a fade that never ends
        // fails the check instead of looping.
        for (; updates < 100 && !world_->IsOver(); ++updates)
            Frame();
        EXPECT_EQ(updates, 26) << c.what << ": the fade-out of 25 frames takes 26 updates";
        EXPECT_EQ(world_->GetFade()->GetCoverColor(), Color(0, 0, 0, 255)) << c.what << ": to opaque black";
    }
    // The failed loads must have left this marker text in the log.
    EXPECT_NE(LogText().find("△"), std::string::npos);
}

TEST_F(WorldFlowTest, AReplayThatCannotBeReadOpensTheReplayMenuAtTheFirstFrame)
{
    WorldStartParam start;
    start.mode = WorldStartParam::kReplay;
    // The replay path lies in the scratch folder and is never written, so it cannot be read.
    start.replay_path = (folder_.Path() / "Absent.rep").string();
    Start(start);
    Frame();
    EXPECT_TRUE(world_->GetReplayMenu()->IsOpen());
    EXPECT_FALSE(world_->GetReplayMenu()->IsCancelAllowed());
    for (int i = 0; i < 5; ++i)
        Frame();
    // The open menu blocks the play, so the counter stays at 0 over the next five frames.
    EXPECT_EQ(world_->GetFrameCounter(), 0) << "the frame does not advance";
}

}  // namespace
