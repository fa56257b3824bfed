/*
 * Plays small stage files through the StagePlay fixture and checks what the stage script does with
 * them. A test writes the State text, starts an instance with Run, steps it with Update, and
 * compares the play's record, each entry tagged with the stage frame it was asked at, against an
 * expected list. The first update runs at stage frame 0, so an entry "@n" came from update n+1.
 * Some tests also read the recording fighter, the real enemy and ground lists, the effect manager,
 * the draw records, or the scratch folder's Log.txt, which keeps growing across every Run within
 * one test.
 */
#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <string>
#include <vector>

#include "engine/core/angle.h"
#include "engine/graphics/draw_list.h"
#include "gameplay/item/ground.h"
#include "gameplay/stage/stage_data.h"
#include "presentation/sprite_frame/sprite_frame.h"
#include "tests/unit/gameplay/stage/stage_fixture.h"

namespace {

using Calls = std::vector<std::string>;

// Overlapping hits are counted too, because each search starts one character after the previous
// hit.
int Occurrences(const std::string& text, const std::string& part)
{
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// gtest builds a fresh StagePlay for each test, so every test starts with a new field, new lists
// and an empty record.
class StageScriptTest : public StagePlay {};

TEST_F(StageScriptTest, ActionsFireAtTheirStateFramesOncePerEntry)
{
    // Each case is one stage file: its State text, its Stage element, the most updates to run, and
    // the Arrive entries it must record, in order.
    struct Case {
        const char* what;
        const char* states;
        const char* stage;
        int updates;
        Calls expected;  // "Arrive <Param> @<stage frame>"
    };
    // After a Loop to time T, the next update sees state frame T+1. In the Frame 180, Time 0 case,
    // stage 181 runs state frame 1, so Frame 0 fires late there and Frame 200 comes at stage
    // 181+199 = 380. With Time 40, stage 11 runs frame 41, so Frame 50 comes at stage 20.
    const Case cases[] = {
        {"frames 0, 60 and 120 in the first state",
         R"(<A Name="Main"><Arrive Frame="120" Param="3" /><Arrive Frame="0" Param="1" /><Arrive Frame="60" Param="2" /></A>)",
         R"(<Stage Root="Main" />)", 200, {"Arrive 1 @0", "Arrive 2 @60", "Arrive 3 @120"}},
        {"no Frame fires at once",
         R"(<A Name="Main"><Arrive Param="1" /></A>)", R"(<Stage Root="Main" />)", 3, {"Arrive 1 @0"}},
        {"a state entered by ChangeState starts at state frame 1: Frames 0 and 1 fire together",
         R"(<A Name="Main"><ChangeState Frame="5" Name="Next" /></A>
            <A Name="Next"><Arrive Frame="2" Param="2" /><Arrive Frame="1" Param="1" /><Arrive Frame="0" Param="0" /></A>)",
         R"(<Stage Root="Main" />)", 10, {"Arrive 1 @6", "Arrive 0 @6", "Arrive 2 @7"}},
        {"StateFrame 30 without a Frame fires at the first state frame of 30",
         R"(<A Name="Main"><Arrive Param="30"><Condition Type="StateFrame" Param="30" /></Arrive></A>)",
         R"(<Stage Root="Main" />)", 60, {"Arrive 30 @30"}},
        {"StageFrame counts from the stage's start, not the state's",
         R"(<A Name="Main"><ChangeState Frame="10" Name="Next" /></A>
            <A Name="Next"><Arrive Param="1"><Condition Type="StageFrame" Param="15" /></Arrive></A>)",
         R"(<Stage Root="Main" />)", 30, {"Arrive 1 @15"}},
        {"Loop with Time 0 at Frame 180 runs the state once more, from frame 0; what lies before it waits for the next update",
         R"(<A Name="Main"><Arrive Frame="0" Param="1" /><Loop Frame="180" Time="0" /><Arrive Frame="200" Param="2" /></A>)",
         R"(<Stage Root="Main" />)", 600, {"Arrive 1 @0", "Arrive 1 @181", "Arrive 2 @380"}},
        {"Loop to a later frame skips what lies before it",
         R"(<A Name="Main"><Arrive Frame="0" Param="1" /><Arrive Frame="50" Param="5" /><Loop Frame="10" Time="40" /></A>)",
         R"(<Stage Root="Main" />)", 100, {"Arrive 1 @0", "Arrive 1 @11", "Arrive 5 @20"}},
        {"a Loop to a frame before 0 makes Frame 0 wait for it",
         R"(<A Name="Main"><Loop Frame="2" Time="-3" />
               <Arrive Frame="0" Param="0"><Condition Type="StageFrame" Param="3" /></Arrive></A>)", R"(<Stage Root="Main" />)", 10,
         {"Arrive 0 @5"}},
        {"EndState holds only after a ChangeState fired in the same update",
         R"(<A Name="Main"><Arrive Param="1"><Condition Type="EndState" /></Arrive><ChangeState Frame="3" Name="Next" />
               <Arrive Param="2"><Condition Type="EndState" /></Arrive></A><A Name="Next" />)",
         R"(<Stage Root="Main" />)", 10, {"Arrive 2 @3"}},
        {"the InitAction state runs once at the start, whatever its frames, and never becomes current",
         R"(<A Name="Main"><Arrive Frame="2" Param="2" /></A>
            <A Name="Boot"><Arrive Frame="50" Param="9" /><Arrive Param="8"><Condition Type="Notify" Name="Never" /></Arrive></A>)",
         R"(<Stage Root="Main" InitAction="Boot" />)", 100, {"Arrive 9 @0", "Arrive 8 @0", "Arrive 2 @2"}},
        // The first state is entered before the start actions run, so what they change of the
        // script holds in that state.
        {"a ChangeState among the start actions leaves the first state after its first update",
         R"(<A Name="Main"><Arrive Frame="0" Param="1" /><Arrive Frame="1" Param="9" /></A>
            <A Name="Next"><Arrive Param="2" /></A><A Name="Boot"><ChangeState Name="Next" /></A>)",
         R"(<Stage Root="Main" InitAction="Boot" />)", 10, {"Arrive 1 @0", "Arrive 2 @1"}},
        {"a Loop among the start actions sets the first state's frame",
         R"(<A Name="Main"><Arrive Frame="30" Param="30" /><Arrive Frame="31" Param="31" /></A>
            <A Name="Boot"><Loop Time="30" /></A>)",
         R"(<Stage Root="Main" InitAction="Boot" />)", 10, {"Arrive 30 @0", "Arrive 31 @1"}},
        {"a Root the file lacks runs nothing",
         R"(<A Name="Main"><Arrive Param="1" /></A>)", R"(<Stage Root="Elsewhere" />)", 10, {}},
        {"a ChangeState to a missing state leaves no state and runs nothing more",
         R"(<A Name="Main"><ChangeState Frame="1" Name="Nowhere" /><Arrive Frame="3" Param="3" /></A>)",
         R"(<Stage Root="Main" />)", 10, {}},
        {"the stage's Time ends it",
         R"(<A Name="Main"><Arrive Frame="0" Param="0" /><Arrive Frame="9" Param="9" /><Arrive Frame="10" Param="10" /></A>)",
         R"(<Stage Root="Main" Time="10" />)", 10, {"Arrive 0 @0", "Arrive 9 @9"}},
    };
    // Clearing the record and dropping the old instance first keeps the previous case's stage out
    // of this case's entries.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        calls_.clear();
        instance_.reset();
        Run(c.states, "", c.stage);
        // Stops once the stage finishes, so the Time="10" case runs only frames 0 to 9 and never
        // reaches Frame 10.
        for (int i = 0; i < c.updates && !instance_->IsFinished(); ++i)
            instance_->Update();
        // The whole list is compared, so an action that fired twice, or in another order, fails
        // the case.
        EXPECT_EQ(calls_, c.expected);
    }
}

TEST_F(StageScriptTest, AStageEndsByItsTimeOrAnEndStageAction)
{
    // Time 10 allows updates at stage frames 0 to 9, so the stage is still running after nine
    // updates and finished after the tenth.
    StageInstance& timed = Run(R"(<A Name="Main" />)", "", R"(<Stage Root="Main" Time="10" />)");
    Updates(9);
    EXPECT_FALSE(timed.IsFinished());
    Updates(1);
    EXPECT_TRUE(timed.IsFinished()) << "after 10 updates";
    // EndStage at Frame 4 fires in the fifth update, at stage frame 4, and only that update
    // finishes the stage.
    StageInstance& ended = Run(R"(<A Name="Main"><EndStage Frame="4" /></A>)");
    Updates(4);
    EXPECT_FALSE(ended.IsFinished());
    Updates(1);
    EXPECT_TRUE(ended.IsFinished());
    // This stage has no EndStage action, so Time 0 has to mean no limit for it to run 1000
    // updates.
    StageInstance& endless = Run(R"(<A Name="Main" />)", "", R"(<Stage Root="Main" Time="0" />)");
    Updates(1000);
    EXPECT_FALSE(endless.IsFinished()) << "Time 0 is no limit";
}

TEST_F(StageScriptTest, AMissingStateIsAskedForAgainEveryUpdate)
{
    // The ChangeState has no Frame, so it fires in the first update. Later is not in the file, so
    // the script keeps it pending and has no current state. The state frame still reads 3 after
    // three updates.
    StageInstance& stage = Run(R"(<A Name="Main"><ChangeState Name="Later" /></A>)");
    Updates(3);
    EXPECT_EQ(stage.GetScript()->GetState(), nullptr);
    EXPECT_EQ(stage.GetScript()->GetPending(), ShortKey("Later"));
    EXPECT_EQ(stage.GetScript()->GetStateFrame(), 3);
}

TEST_F(StageScriptTest, AStartStateWinsOverTheRoot)
{
    // Start is given a state name that the file has, so Area12 runs instead of Root's Main, and
    // only its Arrive is recorded.
    const StageData& data = Stage(R"(<Stage Root="Main" /><State><A Name="Main"><Arrive Param="1" /></A>
                                     <A Name="Area12"><Arrive Param="12" /></A></State>)");
    instance_ = std::make_unique<StageInstance>(*this);
    instance_->Start(data, "Area12");
    Updates(1);
    EXPECT_EQ(calls_, Calls{"Arrive 12 @0"});
}

// Each action of one state, fired in one update, and what the play and the fighter were told.
TEST_F(StageScriptTest, ActionsReachThePlayAndTheFighter)
{
    // Each case puts one action alone in Main and runs one update. play is what StagePlay must
    // record, and fighter is what RecordingFighter must record.
    struct Case {
        const char* action;
        Calls play;
        Calls fighter;
    };
    // Item Pos 10,40 from the origin 220,30 gives 230,70, and with no speed given the play is told
    // 10. FadeBGM Time 90.9 is told as 90 frames. Vanguard reaches the play cut to seven
    // characters. An unknown element, and an action at Frame 1, record nothing in a single update.
    const Case cases[] = {
        {R"(<PlayBGM Path="tests/fixtures/data/Music/Stage.ogg" Vol="0.75" />)",
         {"Music tests/fixtures/data/Music/Stage.ogg 0.75 @0"},
         {}},
        {R"(<FadeBGM Time="90.9" />)", {"Fade 90 @0"}, {}},
        {R"(<StopBGM />)", {"Stop @0"}, {}},
        {R"(<LockScore Time="120" />)", {"LockScore 120 @0"}, {}},
        {R"(<Item Pos="10,40" Num="5" />)", {"Items 5 230,70 x10 @0"}, {}},
        {R"(<Arrive Param="43" />)", {"Arrive 43 @0"}, {}},
        {R"(<Result />)", {"Result @0"}, {}},
        {R"(<ChangePlayer Name="Vanguard" />)", {"ChangePlayer Vanguar @0"}, {}},
        {R"(<PlayerMove Flag="true" />)", {}, {"Movable 1"}},
        {R"(<PlayerMove Flag="false" />)", {}, {"Movable 0"}},
        {R"(<PlayerAttack Flag="true" />)", {}, {"Actions 1"}},
        {R"(<PlayerLock Name="Dash" Flag="true" />)", {}, {"Lock Dash 1"}},
        {R"(<PlayerIndicate Flag="false" />)", {}, {"Hud 0"}},
        {R"(<PlayerAction Name="Blade" Dir="1,0" />)", {}, {"Command Blade 1,0"}},
        {R"(<PlayerAnime Anime="Win" Intp="8" />)", {}, {"Anime Win 8"}},
        {R"(<Unheard Name="x"><Condition Type="StateFrame" Param="0" /></Unheard>)", {}, {}},
        {R"(<PlayBGM Frame="1" Path="tests/fixtures/data/Music/Stage.ogg" />)", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        calls_.clear();
        fighter_.calls.clear();
        // Run replaces the instance, so each case starts again at stage frame 0 with its own file.
        Run(std::string(R"(<A Name="Main">)") + c.action + "</A>");
        Updates(1);
        EXPECT_EQ(calls_, c.play);
        EXPECT_EQ(fighter_.calls, c.fighter);
    }
}

TEST_F(StageScriptTest, FighterActionsDoNothingWithoutAFighter)
{
    // With this flag off, FirstFighter returns nullptr.
    has_fighter_ = false;
    StageInstance& stage = Run(R"(<A Name="Main"><PlayerMove Flag="true" /><PlayerPos Pos="0,0" Time="30" />
                                  <Arrive Param="1"><Condition Type="PlayerState" Name="Normal" /></Arrive></A>)");
    Updates(2);
    EXPECT_TRUE(fighter_.calls.empty());
    EXPECT_TRUE(fighter_.positions.empty());
    // PlayerPos with a Time would otherwise stay as a running action. Without a fighter none is
    // kept, so the count is 0.
    EXPECT_EQ(stage.GetActionCount(), 0u);
    EXPECT_TRUE(calls_.empty()) << "PlayerState needs a fighter";
}

TEST_F(StageScriptTest, PlayerPosPlacesAtOnceOrMovesInAStraightLineOverTimePlusOneTicks)
{
    // With no Time the fighter is placed in one SetPosition: 10,20 from the origin 220,30 gives
    // 230,50.
    Run(R"(<A Name="Main"><PlayerPos Pos="10,20" /></A>)");
    Updates(1);
    ASSERT_EQ(fighter_.positions.size(), 1u);
    EXPECT_EQ(fighter_.positions[0], Vec2(230, 50)) << "from the middle of the field's top";

    fighter_.positions.clear();
    fighter_.position = Vec2(130, 350);
    // The move runs from 130,350 to 230,50 over Time 30. It makes 31 positions, and tick 15 is
    // halfway: 130+100·15/30 = 180 and 350−300·15/30 = 200. The 40 updates show that the move
    // stops after its last tick.
    StageInstance& stage = Run(R"(<A Name="Main"><PlayerPos Pos="10,20" Time="30" /></A>)");
    Updates(40);
    ASSERT_EQ(fighter_.positions.size(), 31u) << "ticks 0 to 30";
    EXPECT_EQ(fighter_.positions.front(), Vec2(130, 350)) << "the first tick is in the update that began it";
    EXPECT_EQ(fighter_.positions[15], Vec2(180, 200));
    EXPECT_EQ(fighter_.positions.back(), Vec2(230, 50));
    EXPECT_EQ(stage.GetActionCount(), 0u) << "finished and deleted";
}

TEST_F(StageScriptTest, ConditionsHoldByWhatThePlayShows)
{
    // Grunt is a counted enemy and Ghost a NoCount one. Rock is a ground whose sprite plays Fire.
    StageInstance& stage = Run(R"(<A Name="Main" />)",
                               "<Enemy>" + EnemyEntry("Grunt") + EnemyEntry("Ghost", R"(<Enemy Life="10" NoCount="true" />)") +
                                   R"(</Enemy><Ground><Rock Name="Rock" Sprite="tests/fixtures/data/Sprite/TestRig.xml" Anime="Fire" /></Ground>)");
    StageScript& script = *stage.GetScript();
    // Asks the script about one condition directly, outside any action, given its type, name and
    // parameter.
    const auto holds = [&script](int type, const char* name = "", int param = 0) {
        return script.TestCondition(StageCondition{type, name, param});
    };
    EXPECT_TRUE(holds(STAGE_CONDITION_DEFEAT_ENEMY, "Grunt")) << "never spawned counts as defeated";
    EXPECT_TRUE(holds(STAGE_CONDITION_DEFEAT_ENEMY_ALL));
    EXPECT_TRUE(holds(STAGE_CONDITION_EMPTY_ENEMY));
    // The enemies are spawned straight into the manager, not by a stage action, and the conditions
    // still see them.
    Enemy* grunt = enemies_->Spawn(*stage.GetData()->FindEnemy("Grunt"), Matrix(), "Grunt");
    enemies_->Spawn(*stage.GetData()->FindEnemy("Ghost"), Matrix(), "Ghost");
    EXPECT_FALSE(holds(STAGE_CONDITION_DEFEAT_ENEMY, "Grunt"));
    EXPECT_TRUE(holds(STAGE_CONDITION_DEFEAT_ENEMY, "Ghost")) << "a no-count enemy is defeated";
    EXPECT_FALSE(holds(STAGE_CONDITION_DEFEAT_ENEMY_ALL));
    EXPECT_FALSE(holds(STAGE_CONDITION_EMPTY_ENEMY));
    // Damage of 1000 on Life 10 defeats Grunt, but it stays listed.
    grunt->Damage(1000, Vec2(), 0, false, false);
    EXPECT_TRUE(holds(STAGE_CONDITION_DEFEAT_ENEMY, "Grunt"));
    EXPECT_TRUE(holds(STAGE_CONDITION_DEFEAT_ENEMY_ALL));
    EXPECT_FALSE(holds(STAGE_CONDITION_EMPTY_ENEMY)) << "the dead one is still present";

    EXPECT_TRUE(holds(STAGE_CONDITION_EMPTY_GROUND, "Rock"));
    EXPECT_FALSE(holds(STAGE_CONDITION_END_GROUND_ANIME, "Rock")) << "no such ground";
    // The ground is created straight into the list, under the name the conditions look up.
    Ground* rock = grounds_->Create(stage.GetData()->FindGround("Rock"), Matrix(), "Rock", false);
    ASSERT_NE(rock, nullptr);
    EXPECT_FALSE(holds(STAGE_CONDITION_EMPTY_GROUND, "Rock"));
    EXPECT_FALSE(holds(STAGE_CONDITION_END_GROUND_ANIME, "Rock"));
    // Only the ground list is stepped here, so the stage and state frames do not move.
    for (int i = 0; i < 40; ++i)
        grounds_->Update();
    EXPECT_TRUE(holds(STAGE_CONDITION_END_GROUND_ANIME, "Rock")) << "Fire lasts 30 frames";

    EXPECT_TRUE(holds(STAGE_CONDITION_PLAYER_STATE, "Normal"));
    EXPECT_FALSE(holds(STAGE_CONDITION_PLAYER_STATE, "Dash"));
    EXPECT_FALSE(holds(STAGE_CONDITION_NOTIFY, "Gate"));
    // Every told name is kept, including one that no condition asks about.
    stage.Notify("Gate");
    stage.Notify("Other");
    EXPECT_TRUE(holds(STAGE_CONDITION_NOTIFY, "Gate"));
    // After one update the state frame reads 1, so StateFrame 2 holds only after the second
    // update. StageFrame 2 then holds but 3 does not, so a frame condition holds once its frame is
    // reached.
    stage.Update();
    EXPECT_TRUE(holds(STAGE_CONDITION_NOTIFY, "Gate")) << "kept for as long as the stage runs";
    EXPECT_FALSE(holds(STAGE_CONDITION_STATE_FRAME, "", 2));
    stage.Update();
    EXPECT_TRUE(holds(STAGE_CONDITION_STATE_FRAME, "", 2));
    EXPECT_TRUE(holds(STAGE_CONDITION_STAGE_FRAME, "", 2));
    EXPECT_FALSE(holds(STAGE_CONDITION_STAGE_FRAME, "", 3));
    // EndState is asked outside any update with a ChangeState, so it fails. The unknown type never
    // holds.
    EXPECT_FALSE(holds(STAGE_CONDITION_END_STATE));
    EXPECT_FALSE(holds(STAGE_CONDITION_UNKNOWN));
    EXPECT_TRUE(holds(STAGE_CONDITION_END_TELOP, "Title")) << "never opened";
}

TEST_F(StageScriptTest, AllConditionsMustHoldAndTheFrameMustHaveCome)
{
    // Frame 2 and StateFrame 0 are met from frame 2 on, but Notify Go is not. So nothing fires in
    // frames 0 to 4. Once Go is told, the update at frame 5 fires the action: a frame that has
    // passed still counts.
    Run(R"(<A Name="Main"><Arrive Frame="2" Param="1"><Condition Type="StateFrame" Param="0" />
            <Condition Type="Notify" Name="Go" /></Arrive></A>)");
    Updates(5);
    EXPECT_TRUE(calls_.empty());
    instance_->Notify("Go");
    Updates(1);
    EXPECT_EQ(calls_, Calls{"Arrive 1 @5"});
}

TEST_F(StageScriptTest, EnemyActionsSpawnLinkTellAndRemove)
{
    // Boss is spawned at Pos 10,20 with Rot 90. Absent is not in the enemy list, and Grunt.xml
    // names a file path rather than a list entry. The EnemyChild actions try a repeat link, a self
    // link and an unknown child.
    StageInstance& stage = Run(
        R"(<A Name="Main"><Enemy Frame="0" Enemy="Grunt" Name="Boss" Pos="10,20" Rot="90" />
              <Enemy Frame="0" Enemy="Grunt" Name="Wing" Pos="-10,20" /><Enemy Frame="0" Enemy="Absent" Name="None" /><Enemy Frame="0" Enemy="Grunt.xml" Name="None" />
              <EnemyChild Frame="1" Name="Boss" Child="Wing" /><EnemyChild Frame="1" Name="Boss" Child="Wing" />
              <EnemyChild Frame="1" Name="Boss" Child="Boss" /><EnemyChild Frame="1" Name="Boss" Child="Nobody" />
              <EnemyNotify Frame="2" Name="Wing" Param="Wake" />
              <EraseEnemy Frame="3" Name="Wing" /><EraseEnemyAll Frame="4" /></A>)",
        "<Enemy>" + EnemyEntry("Grunt") + "</Enemy>");
    // Each later Updates(1) is one stage frame: links at 1, the Wake event at 2, the single erase
    // at 3, and erase-all at 4.
    Updates(1);
    ASSERT_EQ(enemies_->Enemies().size(), 2u) << "a missing enemy file, or one named by its path, spawns nothing";
    Enemy* boss = enemies_->Find("Boss");
    Enemy* wing = enemies_->Find("Wing");
    ASSERT_TRUE(boss && wing);
    // The stage origin 220,30 plus 10,20.
    EXPECT_EQ(boss->GetPosition(), Vec2(230, 50));
    EXPECT_NEAR(boss->GetAngle(), kPi / 2, 1e-5);
    Updates(1);
    EXPECT_EQ(boss->GetChildren(), std::vector<Enemy*>{wing}) << "linked once, never to itself";
    EXPECT_EQ(wing->GetParent(), boss);
    EXPECT_EQ(boss->GetParent(), nullptr);
    Updates(1);
    EXPECT_TRUE(wing->HasEvent("Wake"));
    Updates(1);
    EXPECT_TRUE(wing->IsErased());
    EXPECT_FALSE(boss->IsErased());
    Updates(1);
    EXPECT_TRUE(boss->IsErased());
    (void)stage;
}

TEST_F(StageScriptTest, DestroyEnemyAllDestroysTheCountedOnes)
{
    // Both enemies spawn at frame 0 and DestroyEnemyAll fires at frame 1, so two updates are
    // needed.
    Run(R"(<A Name="Main"><Enemy Enemy="Grunt" Name="A" /><Enemy Enemy="Ghost" Name="B" /><DestroyEnemyAll Frame="1" /></A>)",
        "<Enemy>" + EnemyEntry("Grunt") + EnemyEntry("Ghost", R"(<Enemy Life="10" NoCount="true" />)") + "</Enemy>");
    Updates(2);
    EXPECT_TRUE(enemies_->Find("A")->IsErased());
    EXPECT_FALSE(enemies_->Find("B")->IsErased()) << "a no-count enemy stays";
}

TEST_F(StageScriptTest, GroundActionsMakeAnimateEndAndErase)
{
    // Rock idles in Idle and opens with Fire as its StartAnime.
    const std::string grounds =
        R"(<Ground><Rock Name="Rock" Sprite="tests/fixtures/data/Sprite/TestRig.xml" Anime="Idle" StartAnime="Fire" EndAnime="Idle" /></Ground>)";
    // R1 at 0,100 lands at 220,130 and skips the opening. R2 opens with Fire. Missing is not in
    // the ground list, so two grounds are made.
    Run(R"(<A Name="Main"><Ground Ground="Rock" Name="R1" Pos="0,100" NoStart="true" /><Ground Ground="Rock" Name="R2" />
           <Ground Ground="Missing" Name="R3" />
           <GroundAnime Frame="1" Name="R1" Anime="Fire" /><GroundAnime Frame="1" Name="R2" Anime="Fire" NoWait="true" />
           <GroundEnd Frame="2" Name="R1" /><EraseGround Frame="3" Name="R2" /></A>)",
        grounds);
    Updates(1);
    ASSERT_EQ(grounds_->GetCount(), 2u);
    Ground* r1 = grounds_->Find("R1");
    Ground* r2 = grounds_->Find("R2");
    ASSERT_TRUE(r1 && r2);
    EXPECT_EQ(r1->GetPosition(), Vec2(220, 130));
    EXPECT_EQ(r1->GetSprite()->GetAnimeName(), ShortKey("Idle")) << "NoStart skips the opening";
    EXPECT_EQ(r2->GetSprite()->GetAnimeName(), ShortKey("Fire"));
    // The ground list is stepped once before the frame-1 update, so R2 is already inside its Fire.
    grounds_->Update();
    Updates(1);
    EXPECT_EQ(r1->GetQueueSize(), 1u) << "queued behind the current animation";
    EXPECT_EQ(r1->GetSprite()->GetAnimeName(), ShortKey("Idle"));
    EXPECT_EQ(r2->GetSprite()->GetAnimeName(), ShortKey("Fire"));
    Updates(1);
    EXPECT_TRUE(r1->IsEndRequested());
    Updates(1);
    EXPECT_TRUE(r2->IsEnded());

    calls_.clear();
    // EraseGroundAll fires at frame 1. The test steps the ground list between stage updates until
    // both grounds are gone, so EmptyGround holds when the Arrive is due at frame 2.
    Run(R"(<A Name="Main"><Ground Ground="Rock" Name="R1" /><Ground Ground="Rock" Name="R2" /><EraseGroundAll Frame="1" />
           <Arrive Frame="2" Param="1"><Condition Type="EmptyGround" Name="R1" /></Arrive></A>)",
        grounds);
    Updates(1);
    grounds_->Update();
    Updates(1);
    grounds_->Update();
    EXPECT_TRUE(grounds_->IsEmpty());
    Updates(1);
    EXPECT_EQ(calls_, Calls{"Arrive 1 @2"});
}

TEST_F(StageScriptTest, GroundAnimeWithNoWaitPlaysAtOnce)
{
    // Without NoWait, Fire would queue behind Idle. With NoWait it replaces Idle at frame 1 and
    // leaves the queue empty.
    Run(R"(<A Name="Main"><Ground Ground="Rock" Name="R" NoStart="true" /><GroundAnime Frame="1" Name="R" Anime="Fire" NoWait="true" /></A>)",
        R"(<Ground><Rock Name="Rock" Sprite="tests/fixtures/data/Sprite/TestRig.xml" Anime="Idle" /></Ground>)");
    Updates(1);
    Ground* rock = grounds_->Find("R");
    ASSERT_NE(rock, nullptr);
    EXPECT_EQ(rock->GetSprite()->GetAnimeName(), ShortKey("Idle"));
    Updates(1);
    EXPECT_EQ(rock->GetSprite()->GetAnimeName(), ShortKey("Fire"));
    EXPECT_EQ(rock->GetQueueSize(), 0u);
}

TEST_F(StageScriptTest, AnEffectStartsAtItsPlaceAndAMissingOneStartsNothing)
{
    // Only RigSpark is in the stage's effect list. Absent starts nothing, so one instance remains.
    Run(R"(<A Name="Main"><Effect Effect="RigSpark" Pos="5,5" /><Effect Effect="Absent" /></A>)",
        R"(<Effect><A Path="tests/fixtures/data/Effect/RigSpark.xml" /></Effect>)");
    Updates(1);
    EXPECT_EQ(effects_manager_.GetInstanceCount(), 1u);
}

TEST_F(StageScriptTest, AStateThatEntersItselfEveryUpdateCannotPileUpWhatItMakes)
{
    // Main re-enters itself in every update, so its actions run again each time: a ground, a drop
    // of 1e9 items, a telop and a long move. Each pile stops at its kMax bound.
    Run(R"(<A Name="Main"><Ground Ground="Rock" /><Item Num="1e9" /><Telop Name="T" /><PlayerPos Pos="0,0" Time="100000" />
           <ChangeState Name="Main" /></A>)",
        R"(<Ground><Rock Name="Rock" /></Ground><Sprite><A Path="tests/fixtures/data/Sprite/TestRig.xml" /></Sprite>
           <Telop><T Name="T" Sprite="TestRig" Anime="Idle" AnimeEndClose="false" /></Telop>)");
    Updates(400);
    EXPECT_EQ(grounds_->GetCount(), StageScript::kMaxGrounds);
    EXPECT_EQ(instance_->Telops().size(), StageInstance::kMaxTelops);
    EXPECT_EQ(instance_->GetActionCount(), StageInstance::kMaxActions);
    // Item is the only action here that records, so there is one entry per update, at frames 0 to
    // 399. With no Pos the drop falls at the origin 220,30.
    ASSERT_EQ(calls_.size(), 400u);
    EXPECT_EQ(calls_.back(), "Items 256 220,30 x10 @399") << "a drop is clamped";
    // Each bound writes its log line only the first time it is hit, not on every re-entry.
    const std::string log = ReadFile(folder_.Path() / "Log.txt");
    for (const char* line : {"grounds at once", "telops at once", "moves at once", "items at once"}) {
        const std::size_t first = log.find(line);
        EXPECT_NE(first, std::string::npos) << line;
        EXPECT_EQ(first, log.rfind(line)) << line << " is logged once";
    }
}

TEST_F(StageScriptTest, ALoopToTheLargestFramesStopsTheStateFrameThere)
{
    int stages = 0;
    // The three Times are exactly the largest int, a value beyond the int range, and one far
    // beyond it. Each Loop stops the state frame at the largest int.
    for (const char* time : {"2147483647", "3e9", "1e38"}) {
        SCOPED_TRACE(time);
        calls_.clear();
        // The Loop fires at frame 1. The Arrive after it in file order sees the new frame in the
        // same update, so it fires @1. The state frame then stays at the top and does not wrap.
        StageInstance& stage = Run(std::string(R"(<A Name="Main"><Loop Frame="1" Time=")") + time +
                                   R"(" /><Arrive Frame="2147483647" Param="1" /></A>)");
        Updates(5);
        EXPECT_EQ(stage.GetScript()->GetStateFrame(), std::numeric_limits<int>::max());
        EXPECT_EQ(calls_, Calls{"Arrive 1 @1"}) << "the last frame is reached and stays";
        ++stages;
        // Log.txt keeps the lines of earlier stages in this test, so the count has to equal the
        // number of stages run so far.
        EXPECT_EQ(Occurrences(ReadFile(folder_.Path() / "Log.txt"), "state frame reached 2147483647"), stages)
            << "logged once a stage";
    }
}

TEST_F(StageScriptTest, NamesToldToTheStageAreKeptOnceAcrossStateChanges)
{
    // ChangeState at frame 3 enters Next at state frame 1 in stage frame 4, so Next's Frame 2 is
    // stage frame 5.
    StageInstance& stage = Run(R"(<A Name="Main"><ChangeState Frame="3" Name="Next" /></A>
        <A Name="Next"><Arrive Frame="2" Param="1"><Condition Type="Notify" Name="Gate" /></Arrive>
            <Arrive Frame="2" Param="2"><Condition Type="Notify" Name="Never" /></Arrive></A>)");
    // Gate is told before the first update and again later, and Other is told too.
    stage.Notify("Gate");
    Updates(1);
    stage.Notify("Gate");
    stage.Notify("Other");
    Updates(10);
    EXPECT_EQ(calls_, Calls{"Arrive 1 @5"}) << "told in the first state, seen in the next";
    // The set holds each name once, however often it was told.
    EXPECT_EQ(stage.GetScript()->Notified(), (std::set<ShortKey>{"Gate", "Other"}));
}

TEST_F(StageScriptTest, ManyNamesToldToTheStageAreBoundedWithOneLogLine)
{
    StageInstance& stage = Run(R"(<A Name="Main"><Arrive Frame="1" Param="1"><Condition Type="Notify" Name="N0" /></Arrive>
        <Arrive Frame="1" Param="2"><Condition Type="Notify" Name="Late" /></Arrive></A>)");
    // Three times the bound of distinct names is told. The first kMaxNotified, N0 among them, are
    // kept. Late comes beyond the bound and is dropped, and N0 told again is already present.
    for (std::size_t i = 0; i < 3 * StageScript::kMaxNotified; ++i)
        stage.Notify(ShortKey(("N" + std::to_string(i)).c_str()));
    stage.Notify("Late");
    stage.Notify("N0");
    // The Frame 1 actions are due in the second update, at stage frame 1.
    Updates(2);
    EXPECT_EQ(stage.GetScript()->Notified().size(), StageScript::kMaxNotified);
    EXPECT_EQ(calls_, Calls{"Arrive 1 @1"}) << "the first names stay; one beyond the bound is not kept";
    const std::string log = ReadFile(folder_.Path() / "Log.txt");
    const std::size_t first = log.find("names; the new ones beyond are not kept");
    EXPECT_NE(first, std::string::npos);
    EXPECT_EQ(first, log.rfind("names; the new ones beyond are not kept")) << "logged once";
}

TEST_F(StageScriptTest, OfTwoChangeStatesInOneUpdateTheLaterWins)
{
    struct Case {
        const char* what;
        const char* main;
        Calls expected;
    };
    // Both ChangeStates fire at frame 2 in file order, and the last one decides. The chosen
    // state's Arrive fires at stage frame 3, its state frame 1.
    const Case cases[] = {
        {"in file order", R"(<ChangeState Frame="2" Name="A" /><ChangeState Frame="2" Name="B" />)", {"Arrive 2 @3"}},
        {"the other way round", R"(<ChangeState Frame="2" Name="B" /><ChangeState Frame="2" Name="A" />)", {"Arrive 1 @3"}},
        {"a later one to a missing state leaves none",
         R"(<ChangeState Frame="2" Name="A" /><ChangeState Frame="2" Name="Nowhere" />)", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        calls_.clear();
        Run(std::string(R"(<A Name="Main">)") + c.main +
            R"(</A><A Name="A"><Arrive Param="1" /></A><A Name="B"><Arrive Param="2" /></A>)");
        Updates(6);
        EXPECT_EQ(calls_, c.expected);
    }
}

TEST_F(StageScriptTest, AGroundTakesItsPlaceAndItsTurnFromTheAction)
{
    struct Case {
        const char* rot;
        float angle;
    };
    // Angles are kept in 0 to 2π: -90 becomes 3π/2 and 450 becomes π/2.
    const Case cases[] = {{"0", 0}, {"90", kPi / 2}, {"-90", 3 * kPi / 2}, {"450", kPi / 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rot);
        // Erases the previous case's rock, and one list update lets it go, so Find("R") sees only
        // this case's ground.
        grounds_->EraseAll();
        grounds_->Update();
        Run(std::string(R"(<A Name="Main"><Ground Ground="Rock" Name="R" Pos="30,60" Rot=")") + c.rot + R"(" /></A>)",
            R"(<Ground><Rock Name="Rock" Sprite="tests/fixtures/data/Sprite/TestRig.xml" Anime="Idle" /></Ground>)");
        Updates(1);
        const Ground* rock = grounds_->Find("R");
        ASSERT_NE(rock, nullptr);
        // Pos 30,60 from the origin 220,30.
        EXPECT_EQ(rock->GetPosition(), Vec2(250, 90)) << "from the stage origin";
        EXPECT_NEAR(rock->GetAngle(), c.angle, 1e-3) << "through the angle tables";
    }
}

TEST_F(StageScriptTest, EndGroundAnimeWaitsForASpriteThatAGroundWithoutOneNeverHas)
{
    // Bare's sprite file does not exist, so only its Time of 20 can end it.
    Run(R"(<A Name="Main"><Ground Ground="Bare" Name="B" /><Arrive Frame="1" Param="1">
            <Condition Type="EndGroundAnime" Name="B" /></Arrive><Arrive Frame="1" Param="2">
            <Condition Type="EmptyGround" Name="B" /></Arrive></A>)",
        R"(<Ground><Bare Name="Bare" Sprite="tests/fixtures/Missing.xml" Time="20" /></Ground>)");
    // The stage and the ground list are stepped together. The ground made at stage frame 0 is gone
    // by stage frame 20, when EmptyGround holds. EndGroundAnime never does.
    for (int i = 0; i < 40; ++i) {
        instance_->Update();
        grounds_->Update();
    }
    EXPECT_EQ(calls_, Calls{"Arrive 2 @20"}) << "its animation never ends; it goes by its Time";
}

TEST_F(StageScriptTest, AnEffectIsPlacedFromTheStageOriginAndTurnedByItsRot)
{
    // One effect with one particle: a 32 by 32 piece centred at 16,8, burst once at frame 0.
    WriteFile(PathOf("Dot.xml"), R"(<EffectFile><Effect End="30" /><Tex><Particle Path="Data/Texture/Particle.png" /></Tex>
        <Piece><Rect Name="Dot" Tex="Particle" Rect="0,0,32,32" /></Piece>
        <Particle><Sprite Name="Dot" End="20" Piece="Dot" Center="16,8" /></Particle>
        <Appear><Burst Particle="Dot" Frame="0,1" Num="1" /></Appear></EffectFile>)");
    struct Case {
        const char* place;
        Vec2 centre;
    };
    // The dot's centre lies 8 pixels below its origin in its own frame; Rot turns that.
    const Case cases[] = {{R"(Pos="10,40")", {230, 78}}, {R"(Pos="10,40" Rot="90")", {222, 70}},
                          {R"(Pos="-200,0" Rot="180")", {20, 22}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.place);
        effects_manager_.Clear();
        // Clearing the device records leaves only this case's draw to count.
        graphics_.device->records.clear();
        Run(std::string(R"(<A Name="Main"><Effect Effect="Dot" )") + c.place + " /></A>",
            "<Effect><A Path=\"" + PathOf("Dot.xml") + "\" /></Effect>");
        Updates(1);
        // The stage update starts the effect. One effect update and one draw emit the particle's
        // quad, and the flush hands it to the test device.
        effects_manager_.Update();
        effects_manager_.Draw();
        DrawList::Current()->Flush(graphics_.Device());
        const auto draws = graphics_.device->Draws();
        ASSERT_EQ(draws.size(), 1u);
        // The mean of the quad's vertices is its centre, checked to within one pixel.
        Vec2 sum;
        for (const auto& vertex : draws[0].vertices) {
            sum.x += vertex.x;
            sum.y += vertex.y;
        }
        const float n = static_cast<float>(draws[0].vertices.size());
        EXPECT_NEAR(sum.x / n, c.centre.x, 1.0f);
        EXPECT_NEAR(sum.y / n, c.centre.y, 1.0f);
    }
}

}  // namespace
