// The continue, pause and replay menus of a play, run on their own menu files behind a
// recording play.
#include "tests/unit/gameplay/world/world_menu_fixture.h"

#include <memory>
#include <string>

#include "gameplay/world/world_continue.h"
#include "gameplay/world/world_pause.h"
#include "gameplay/world/world_replay_menu.h"
#include "presentation/menu/menu_cursor.h"
#include "presentation/menu/menu_object.h"

namespace {

// Longer than any page's opening.
constexpr int kPageOpens = 40;
// The continue page's opening, in which it takes no key: half a second.
constexpr int kContinueWaits = 30;
// Longer than any page's closing.
constexpr int kPageCloses = 20;

using Calls = std::vector<std::string>;

// Each Start builds a new WorldContinue behind the shared recording host and drops the one before,
// so every case, even inside a loop, starts from a fresh count.
class WorldContinueTest : public WorldMenuTest {
protected:
    // The number of continues offered is passed to Init; a null path passes a null menu file,
    // which the last continue test uses to run the menu with no page at all.
    WorldContinue& Start(int continues, const char* path = "Data/Menu/Continue.xml")
    {
        menu_ = std::make_unique<WorldContinue>(host_);
        menu_->Init(path ? LoadMenu(path) : nullptr, continues);
        return *menu_;
    }

    // Owning the menu here keeps the reference that Start returns valid until the next Start
    // replaces it.
    std::unique_ptr<WorldContinue> menu_;
};

TEST_F(WorldContinueTest, ThePageShowsTheContinuesLeftAsRest)
{
    WorldContinue& menu = Start(3);
    menu.Open();
    // One update after Open is enough for the Credit bone to hold its text.
    Step(menu);
    EXPECT_EQ(BoneText(Page(menu), "Credit"), "Rest:03");
    EXPECT_TRUE(menu.IsOpen());
    EXPECT_FALSE(EffectsRun()) << "effects freeze while the menu is open";
}

// Rest is what is left to take, not what the play offered.
TEST_F(WorldContinueTest, RestCountsTheContinuesLeftAfterThoseTaken)
{
    struct Case {
        int offered;
        int taken;
        const char* rest;
    };
    // The count is shown in two zero-padded digits, as in Rest:03 and Rest:10. In the last case
    // one continue is offered and two are taken: the second finds none left, so the page shows
    // Rest:00 and not a negative count.
    const Case cases[] = {{3, 0, "Rest:03"}, {3, 1, "Rest:02"}, {3, 3, "Rest:00"}, {12, 2, "Rest:10"}, {1, 2, "Rest:00"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.offered) + " offered, " + std::to_string(c.taken) + " taken");
        WorldContinue& menu = Start(c.offered);
        // Each continue is taken by AutoContinue followed by one Step, because the revival happens
        // in the menu's next update and not inside AutoContinue itself.
        for (int i = 0; i < c.taken; ++i) {
            menu.AutoContinue();
            Step(menu);
        }
        menu.Open();
        Step(menu);
        EXPECT_EQ(BoneText(Page(menu), "Credit"), c.rest);
    }

    // After the table, a continue chosen on the page itself: the count drops as soon as Ok is
    // pressed.
    WorldContinue& menu = Start(3);
    menu.Open();
    // The page's opening is waited out so that the Ok press is taken and not ignored.
    Steps(menu, kPageOpens);
    Press(menu, kKeyOk);
    ASSERT_EQ(menu.GetRemaining(), 2);
    // The page is still closing one update after the press, and by then it already shows the
    // lowered count.
    Step(menu);
    EXPECT_EQ(BoneText(Page(menu), "Credit"), "Rest:02") << "the page that took one shows it as it closes";
}

TEST_F(WorldContinueTest, TheMenuIsCentredOnTheField)
{
    // The expected centre is the midpoint of the field's pairs: (16 + 624) / 2 = 320 and (8 + 472)
    // / 2 = 240.
    host_.field = {16, 8, 624, 472};
    WorldContinue& menu = Start(3);
    const Matrix& root = menu.GetController()->GetRoot();
    // Entries 6 and 7 of the root matrix are the ones the test reads as the page's position on the
    // field.
    EXPECT_FLOAT_EQ(root.m[6], 320.0f);
    EXPECT_FLOAT_EQ(root.m[7], 240.0f);
}

TEST_F(WorldContinueTest, ContinueTakesOneRevivesAndClosesOnceThePageHasGone)
{
    WorldContinue& menu = Start(3);
    menu.Open();
    Steps(menu, kPageOpens);
    // The cursor starts on Yes, so a lone Ok chooses to continue, and Revive is called during the
    // press itself.
    Press(menu, kKeyOk);
    EXPECT_EQ(host_.calls, Calls{"Revive"});
    EXPECT_EQ(menu.GetRemaining(), 2);
    EXPECT_EQ(menu.GetTaken(), 1);
    // The menu counts as open while the page plays its closing; kPageCloses frames outlast that
    // closing.
    Steps(menu, kPageCloses);
    EXPECT_FALSE(menu.IsOpen()) << "closed once the page has gone";
    EXPECT_TRUE(EffectsRun());
    EXPECT_EQ(host_.calls, Calls{"Revive"}) << "one continue only";
}

TEST_F(WorldContinueTest, GivingUpOrExitEndsThePlayDeadWithoutAContinue)
{
    // A case gives up either with ChooseNextLine (down to the second line, then Ok) or with the
    // Exit key; both must end the play dead.
    for (const bool by_exit_key : {false, true}) {
        SCOPED_TRACE(by_exit_key ? "Exit key" : "Give up");
        // The host and its list of calls belong to the fixture, so each case clears the list it
        // checks.
        host_.calls.clear();
        WorldContinue& menu = Start(3);
        menu.Open();
        Steps(menu, kPageOpens);
        Leave(menu, by_exit_key);
        EXPECT_EQ(host_.calls, Calls{"Finish Dead"});
        // All three continues remain, because giving up takes none.
        EXPECT_EQ(menu.GetRemaining(), 3);
    }
}

// A player mashing the blade (Ok) as the fighter falls must read the page before choosing:
// no key counts in the page's first half second.
TEST_F(WorldContinueTest, ThePageTakesNoKeyInItsFirstHalfSecond)
{
    WorldContinue& menu = Start(3);
    menu.Open();
    const int mashed[] = {kKeyOk, kKeyDown, kKeyExit};
    // Each Press takes two frames, so fifteen presses fill the thirty-frame wait, cycling Ok, Down
    // and Exit.
    for (int frame = 0; frame < kContinueWaits; frame += 2)
        Press(menu, mashed[(frame / 2) % 3]);
    EXPECT_TRUE(host_.calls.empty()) << "no key chose anything";
    EXPECT_EQ(menu.GetRemaining(), 3);
    ASSERT_TRUE(menu.IsOpen());
    // The Down presses made during the wait did not move the cursor either.
    EXPECT_EQ(Page(menu)->CurrentObject()->GetKey(), ShortKey("Yes")) << "the cursor did not move";
    // Two more frames put the next press past the wait, and the same Ok then revives.
    Steps(menu, 2);
    Press(menu, kKeyOk);
    EXPECT_EQ(host_.calls, Calls{"Revive"}) << "a press once the page has opened";
}

TEST_F(WorldContinueTest, AKeyHeldAsThePageOpensChoosesNothing)
{
    for (const int key : {kKeyOk, kKeyExit}) {
        SCOPED_TRACE(key == kKeyOk ? "Ok" : "Exit");
        host_.calls.clear();
        WorldContinue& menu = Start(3);
        // The key is already down one frame before Open, so the page sees it as held from earlier
        // and not as a new press.
        Step(menu, {key});
        menu.Open();
        // The key stays held for ninety frames, three times the wait, so the end of the wait alone
        // does not turn the hold into a choice.
        for (int frame = 0; frame < kContinueWaits * 3; ++frame)
            Step(menu, {key});
        EXPECT_TRUE(host_.calls.empty()) << "held from before the page opened";
        // After one frame with the key let go, a fresh press counts. Ok makes it a Revive and Exit
        // makes it a Finish Dead, so either way exactly one call is recorded.
        Step(menu);
        Press(menu, key);
        EXPECT_EQ(host_.calls.size(), 1u) << "pressed again once let go";
    }
}

TEST_F(WorldContinueTest, ThePageSaysWhatAContinueCosts)
{
    WorldContinue& menu = Start(3);
    menu.Open();
    Step(menu);
    // The cost is spread over two bones; joining them with a space lets both checks search the
    // whole text.
    const std::string cost = BoneText(Page(menu), "Cost") + " " + BoneText(Page(menu), "Cost2");
    EXPECT_NE(cost.find("halves your score"), std::string::npos) << cost;
    EXPECT_NE(cost.find("rate"), std::string::npos) << cost;
}

// During playback the continue is taken where a chosen one would be: in the menu's next
// update, not inside the death that opened it.
TEST_F(WorldContinueTest, AnAutomaticContinueRevivesInTheNextUpdateAndClosesThere)
{
    WorldContinue& menu = Start(3);
    // AutoContinue opens the menu and freezes effects at once, but it leaves the count and the
    // revival to the next update.
    menu.AutoContinue();
    EXPECT_TRUE(host_.calls.empty()) << "no revival inside the death";
    EXPECT_EQ(menu.GetRemaining(), 3);
    EXPECT_TRUE(menu.IsOpen());
    EXPECT_FALSE(EffectsRun());
    Step(menu);
    EXPECT_EQ(host_.calls, Calls{"Revive"});
    EXPECT_EQ(menu.GetRemaining(), 2);
    EXPECT_FALSE(menu.IsOpen()) << "closed in the same update";
    EXPECT_TRUE(EffectsRun());
    // No layer was built, and this is the text the bone helper gives for a missing page.
    EXPECT_EQ(BoneText(Page(menu), "Credit"), "<no page>") << "no page was shown";
    // A further update does not repeat the revival.
    Step(menu);
    EXPECT_EQ(host_.calls, Calls{"Revive"}) << "taken once";
}

TEST_F(WorldContinueTest, TheCountNeverFallsBelowZero)
{
    WorldContinue& menu = Start(0);
    // With none offered, the automatic continue still runs its update, but the count stays at
    // zero.
    menu.AutoContinue();
    Step(menu);
    EXPECT_EQ(menu.GetRemaining(), 0);
}

TEST_F(WorldContinueTest, WithoutAMenuFileAnOpenedMenuRevivesNoOneAndClosesAtItsNextUpdate)
{
    // With no menu file, Open still marks the menu open, and its next update closes it without
    // reviving anyone.
    WorldContinue& menu = Start(3, nullptr);
    menu.Open();
    EXPECT_TRUE(menu.IsOpen());
    Step(menu);
    EXPECT_FALSE(menu.IsOpen());
    EXPECT_TRUE(host_.calls.empty());
    EXPECT_TRUE(EffectsRun());
}

// The Start flag is the PauseExit setting: when it is true, the pause key ends the play instead of
// opening the page.
class WorldPauseTest : public WorldMenuTest {
protected:
    WorldPause& Start(bool exit_at_once = false, const char* path = "Data/Menu/Pause.xml")
    {
        menu_ = std::make_unique<WorldPause>(host_);
        menu_->Init(path ? LoadMenu(path) : nullptr, exit_at_once);
        return *menu_;
    }

    std::unique_ptr<WorldPause> menu_;
};

TEST_F(WorldPauseTest, PauseDoesNothingWhileTheScreenFades)
{
    WorldPause& menu = Start();
    host_.fading = true;
    // A press made while the screen fades is dropped, not kept for later: only the second press,
    // made after the fade, opens the page.
    Press(menu, kKeyPause);
    EXPECT_FALSE(menu.IsOpen());
    host_.fading = false;
    Press(menu, kKeyPause);
    EXPECT_TRUE(menu.IsOpen());
    EXPECT_FALSE(EffectsRun());
}

TEST_F(WorldPauseTest, HoldingCancelHidesThePageWhileThePlayStaysPaused)
{
    WorldPause& menu = Start();
    Press(menu, kKeyPause);
    Steps(menu, kPageOpens);
    // One frame with Cancel held hides the page straight away.
    Step(menu, {kKeyCancel});
    ASSERT_TRUE(menu.IsHidden());
    // The page's animation frame is saved so the test can show that the page does not advance
    // while it is hidden.
    const int frame = Page(menu)->GetFrame();
    for (int i = 0; i < 30; ++i) {
        Step(menu, {kKeyCancel});
        ASSERT_TRUE(menu.IsHidden()) << "frame " << i;
        ASSERT_TRUE(menu.IsOpen()) << "frame " << i;
    }
    EXPECT_EQ(Page(menu)->GetFrame(), frame) << "a hidden page is not updated";
    // Letting go of Cancel shows the page again, and the play stays paused.
    Step(menu);
    EXPECT_FALSE(menu.IsHidden());
    EXPECT_TRUE(menu.IsOpen());
    EXPECT_FALSE(EffectsRun());
}

TEST_F(WorldPauseTest, ResumeOrPauseClosesThePageAndEffectsRunAgain)
{
    // Ok on the first line resumes the play, and the pause key closes the page too; neither is
    // reported to the host.
    for (const int key : {kKeyOk, kKeyPause}) {
        SCOPED_TRACE(key);
        WorldPause& menu = Start();
        Press(menu, kKeyPause);
        Steps(menu, kPageOpens);
        Press(menu, key);
        Steps(menu, kPageCloses);
        EXPECT_FALSE(menu.IsOpen());
        EXPECT_TRUE(EffectsRun());
        EXPECT_TRUE(host_.calls.empty());
    }
}

// Leaving keeps nothing of the play, so Quit or the Exit key asks once more; Leave there
// ends the play.
TEST_F(WorldPauseTest, QuitOrExitAsksOnceMoreAndLeaveEndsThePlayExit)
{
    for (const bool by_exit_key : {false, true}) {
        SCOPED_TRACE(by_exit_key ? "Exit key" : "Quit");
        host_.calls.clear();
        WorldPause& menu = Start();
        Press(menu, kKeyPause);
        Steps(menu, kPageOpens);
        // Quit is reached with ChooseNextLine, and the other case uses the Exit key; either way
        // the Ask layer opens first and nothing is finished yet.
        Leave(menu, by_exit_key);
        EXPECT_TRUE(host_.calls.empty()) << "not left yet";
        // The Ask layer opens over Main, and its opening is waited out before its cursor is
        // checked.
        Steps(menu, kPageOpens);
        ASSERT_EQ(menu.GetController()->TopLayer()->GetName(), ShortKey("Ask"));
        // The cursor starts on Stay, so a stray Ok keeps the play going.
        EXPECT_EQ(menu.GetController()->TopLayer()->CurrentObject()->GetKey(), ShortKey("Stay"));
        EXPECT_NE(BoneText(Page(menu, "Ask"), "Lost").find("Nothing"), std::string::npos) << "it says so";
        // The line below Stay is the one that leaves, and choosing it finishes the play with the
        // Exit result.
        ChooseNextLine(menu);
        EXPECT_EQ(host_.calls, Calls{"Finish Exit"});
    }
}

TEST_F(WorldPauseTest, StayOrExitOnTheQuestionGoesBackToThePausePageAndPauseResumes)
{
    const struct {
        int key;
        bool paused;
    } cases[] = {{kKeyOk, true}, {kKeyExit, true}, {kKeyPause, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        host_.calls.clear();
        WorldPause& menu = Start();
        Press(menu, kKeyPause);
        Steps(menu, kPageOpens);
        Leave(menu, false);
        Steps(menu, kPageOpens);
        Press(menu, c.key);
        Steps(menu, kPageCloses);
        EXPECT_TRUE(host_.calls.empty()) << "the play goes on";
        EXPECT_EQ(menu.IsOpen(), c.paused);
        if (c.paused)
            EXPECT_EQ(menu.GetController()->TopLayer()->GetName(), ShortKey("Main"));
    }
}

// During playback the pause key opens no page of its own: it asks the host for the replay menu
// with Cancel allowed, which shows in the call as 1.
TEST_F(WorldPauseTest, PauseDuringReplayPlaybackOpensTheReplayMenuWithCancel)
{
    WorldPause& menu = Start();
    host_.playback = true;
    Press(menu, kKeyPause);
    EXPECT_EQ(host_.calls, Calls{"OpenReplayMenu 1"});
    EXPECT_FALSE(menu.IsOpen());
}

TEST_F(WorldPauseTest, WithPauseExitThePauseKeyEndsThePlayOnceTheFadeIsOver)
{
    // Even with PauseExit, a press made during a fade is dropped, and the next press after the
    // fade ends the play.
    WorldPause& menu = Start(true);
    host_.fading = true;
    Press(menu, kKeyPause);
    EXPECT_TRUE(host_.calls.empty());
    host_.fading = false;
    Press(menu, kKeyPause);
    EXPECT_EQ(host_.calls, Calls{"Finish Exit"});
    EXPECT_FALSE(menu.IsOpen()) << "no page opens";
}

TEST_F(WorldPauseTest, WithoutAMenuFileAPauseLastsOneFrame)
{
    WorldPause& menu = Start(false, nullptr);
    // With no menu file, the pause is open only for the frame of its press.
    Step(menu, {kKeyPause});
    EXPECT_TRUE(menu.IsOpen());
    Step(menu);
    EXPECT_FALSE(menu.IsOpen());
}

class WorldReplayMenuTest : public WorldMenuTest {
protected:
    // Playback is on for every case, because Cancel steps the speed only during playback, as the
    // divisor test shows.
    WorldReplayMenuTest() { host_.playback = true; }

    WorldReplayMenu& Start()
    {
        menu_ = std::make_unique<WorldReplayMenu>(host_);
        menu_->Init(LoadMenu("Data/Menu/ReplayMenu.xml"));
        return *menu_;
    }

    std::unique_ptr<WorldReplayMenu> menu_;
};

TEST_F(WorldReplayMenuTest, EachCancelDoublesTheSpeedUpTo256AndTheNextGivesOne)
{
    struct Case {
        int presses;
        int speed;
        const char* shown;
    };
    // Each press doubles the speed, so n presses give 2 to the power n, up to 256 after eight; the
    // ninth press wraps back to 1, and the tenth gives 2 again.
    const Case cases[] = {
        {1, 2, "x 2"},   {2, 4, "x 4"},     {3, 8, "x 8"},     {4, 16, "x 16"}, {5, 32, "x 32"},
        {6, 64, "x 64"}, {7, 128, "x 128"}, {8, 256, "x 256"}, {9, 1, "x 1"},   {10, 2, "x 2"},
    };
    WorldReplayMenu& menu = Start();
    // One update before any press puts speed 1 into the host's divisor.
    Step(menu);
    EXPECT_EQ(host_.divisor, 1) << "speed 1 before any press";
    int presses = 0;
    for (const Case& c : cases) {
        // The presses add up across the cases, and each case makes only the presses it still
        // needs, so every case builds on the state the case before it left.
        while (presses < c.presses) {
            Press(menu, kKeyCancel);
            ++presses;
        }
        EXPECT_EQ(menu.GetSpeed(), c.speed) << c.presses << " presses";
        EXPECT_EQ(host_.divisor, c.speed) << c.presses << " presses";
        // The speed overlay is the Skip layer, and its Multi bone shows "x " followed by the
        // speed.
        EXPECT_EQ(BoneText(Page(menu, "Skip"), "Multi"), c.shown) << c.presses << " presses";
    }
    EXPECT_FALSE(menu.IsOpen()) << "the overlay takes no keys and keeps no page open";
}

TEST_F(WorldReplayMenuTest, TheSpeedOverlayClosesItself)
{
    WorldReplayMenu& menu = Start();
    Press(menu, kKeyCancel);
    ASSERT_NE(Page(menu, "Skip"), nullptr);
    // Within 120 frames the Skip overlay has removed itself without any key.
    Steps(menu, 120);
    EXPECT_EQ(Page(menu, "Skip"), nullptr);
}

TEST_F(WorldReplayMenuTest, TheDivisorIsZeroWhileThePageIsOpenAfterATakeOverAndAfterTheMenu)
{
    WorldReplayMenu& menu = Start();
    Press(menu, kKeyCancel);
    Press(menu, kKeyCancel);
    ASSERT_EQ(host_.divisor, 4);
    // An open page sets the divisor to 0 on the next update, which holds the play still while the
    // page is up.
    menu.Open(true);
    Step(menu);
    EXPECT_EQ(host_.divisor, 0) << "page open";
    // Replacing the menu destroys the old one, so from here on the test works only through menu_
    // and no longer uses the earlier reference.
    menu_ = std::make_unique<WorldReplayMenu>(host_);
    menu_->Init(LoadMenu("Data/Menu/ReplayMenu.xml"));
    Press(*menu_, kKeyCancel);
    ASSERT_EQ(host_.divisor, 2);
    // Turning playback off stands in for a take-over: the divisor drops to 0, and Cancel no longer
    // steps the speed.
    host_.playback = false;
    Press(*menu_, kKeyCancel);
    EXPECT_EQ(host_.divisor, 0) << "after a take-over";
    EXPECT_EQ(menu_->GetSpeed(), 2) << "Cancel no longer steps the speed";
    // With playback back on, the next update restores the divisor from the speed the menu kept,
    // which is 2.
    host_.playback = true;
    Step(*menu_);
    ASSERT_EQ(host_.divisor, 2);
    // Destroying the menu also sets the divisor back to 0.
    menu_.reset();
    EXPECT_EQ(host_.divisor, 0) << "after the menu";
}

TEST_F(WorldReplayMenuTest, WithoutCancelTheEntryIsGreyAndOffAndTheCursorStartsOnExit)
{
    struct Case {
        bool allowed;
        Color colour;
        const char* current;
    };
    // When Cancel is allowed, its entry is white and the cursor starts on it; when it is refused,
    // the entry is grey and disabled, and the cursor starts on Exit.
    const Case cases[] = {
        {true, Color(255, 255, 255, 255), "Cancel"},
        {false, Color(128, 128, 128, 255), "Exit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.allowed ? "allowed" : "refused");
        WorldReplayMenu& menu = Start();
        menu.Open(c.allowed);
        EXPECT_TRUE(menu.IsOpen());
        EXPECT_FALSE(EffectsRun());
        MenuLayer* page = Page(menu);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->FindObject("Cancel")->IsEnabled(), c.allowed);
        EXPECT_EQ(BoneColor(page, "Cancel"), c.colour);
        EXPECT_EQ(page->CurrentObject()->GetKey().Text(), c.current);
    }
}

TEST_F(WorldReplayMenuTest, OpeningAnOpenMenuChangesNothing)
{
    WorldReplayMenu& menu = Start();
    // A second Open while the menu is already open changes nothing, so the refusal from the first
    // call still stands.
    menu.Open(false);
    menu.Open(true);
    EXPECT_FALSE(menu.IsCancelAllowed());
    EXPECT_FALSE(Page(menu)->FindObject("Cancel")->IsEnabled());
}

TEST_F(WorldReplayMenuTest, CancelClosesThePageOnlyWhenAllowed)
{
    for (const bool allowed : {true, false}) {
        SCOPED_TRACE(allowed ? "allowed" : "refused");
        WorldReplayMenu& menu = Start();
        menu.Open(allowed);
        Steps(menu, kPageOpens);
        Press(menu, kKeyCancel);
        Steps(menu, kPageCloses);
        // A refused Cancel leaves the page open, and in neither case is anything reported to the
        // host.
        EXPECT_EQ(menu.IsOpen(), !allowed);
        EXPECT_TRUE(host_.calls.empty());
    }
}

// The page's Cancel, whether its layer or its object tells it, closes the page only when
// Cancel is allowed: at a replay's end it stays until Quit or Take over.
TEST_F(WorldReplayMenuTest, ACancelNotificationClosesThePageOnlyWhenAllowed)
{
    struct Case {
        bool allowed;
        bool from_object;
    };
    const Case cases[] = {{true, false}, {true, true}, {false, false}, {false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.allowed ? "allowed" : "refused") + (c.from_object ? ", object" : ", layer"));
        WorldReplayMenu& menu = Start();
        menu.Open(c.allowed);
        Steps(menu, kPageOpens);
        MenuLayer* page = Page(menu);
        ASSERT_NE(page, nullptr);
        // The same Cancel notice is sent straight to the menu, either from the Cancel object or
        // from its layer; the last argument is 0 in both cases.
        if (c.from_object)
            menu.OnObjectNotify(page->FindObject("Cancel"), "Cancel", 0);
        else
            menu.OnLayerNotify(page, "Cancel", 0);
        Steps(menu, kPageCloses);
        EXPECT_EQ(menu.IsOpen(), !c.allowed);
        EXPECT_TRUE(host_.calls.empty());
    }
}

TEST_F(WorldReplayMenuTest, TakeOverHandsThePlayOverAndClosesThePage)
{
    WorldReplayMenu& menu = Start();
    menu.Open(true);
    Steps(menu, kPageOpens);
    // With Cancel allowed, the cursor starts on Cancel, so the next line down is Take over.
    ChooseNextLine(menu);
    EXPECT_EQ(host_.calls, Calls{"TakeOver"});
    Steps(menu, kPageCloses);
    EXPECT_FALSE(menu.IsOpen());
    EXPECT_TRUE(EffectsRun());
}

TEST_F(WorldReplayMenuTest, QuitEndsThePlayDead)
{
    WorldReplayMenu& menu = Start();
    // With Cancel refused, the cursor starts on the Exit entry, so a lone Ok there ends the play
    // dead.
    menu.Open(false);
    Steps(menu, kPageOpens);
    Press(menu, kKeyOk);
    EXPECT_EQ(host_.calls, Calls{"Finish Dead"});
}

}  // namespace
