/*
 * Exercises the enemy script runtime through the ScriptPlay fixture. Each test builds one enemy
 * from inline state XML with Scripted or EnemyRules, advances whole updates with Steps, and then
 * inspects what the script left behind: score locks, stage notices and score events, the running
 * action list, the current or pending state, the shared random generator, or the sprite's player.
 * Most table tests loop their cases under SCOPED_TRACE and end each case by erasing the enemy and
 * stepping once, so the next case starts with an empty manager. Record folds the recorded side
 * effects into a Seen value for the action table's predicates.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/rand.h"
#include "presentation/sprite_frame/sprite_frame.h"
#include "presentation/sprite_frame/sprite_frame_anime_player.h"
#include "tests/unit/gameplay/enemy/script_fixture.h"

namespace {

// Adds counting and snapshot helpers over the side effects that ScriptPlay records. Those vectors
// are never cleared for the test, so each test or case that compares them clears them first.
class EnemyScriptTest : public ScriptPlay {
protected:
    // Each score lock the script asks for marks that its action ran.
    int Runs() const { return static_cast<int>(score_locks_.size()); }

public:
    // What a step left behind outside the enemy.
    struct Seen {
        // Score lock times in the order the script asked for them.
        std::vector<int> locks;
        std::vector<std::string> notices;
        // Only the event kind from each recorded score event; the factor is dropped.
        std::vector<SCORE_EVENT> events;
        // Live enemies in the manager at the moment Record runs, which lets the Destroy row check
        // that the enemy is gone.
        std::size_t enemies;
    };

protected:
    // Copies the three vectors by value and projects each recorded Event down to its kind, so a
    // predicate sees a stable snapshot even after later steps.
    Seen Record() const
    {
        // The events slot starts empty and is filled by the loop below.
        Seen seen{score_locks_, stage_notices_, {}, enemies_->Enemies().size()};
        for (const Event& event : score_events_)
            seen.events.push_back(event.event);
        return seen;
    }
};

using Seen = EnemyScriptTest::Seen;

// With Once true, A's lock runs once on entry (1), and once more after the round trip through B
// (2). With Once false, it runs on all five frames (5), on the frame that leaves A (6), not while
// in B, then on five more frames in A, giving 11.
TEST_F(EnemyScriptTest, OnceRunsOncePerEntryAndOnceFalseEveryFrame)
{
    struct Case {
        const char* name;
        const char* once;
        int runs_in_five;
        int runs_after_reentry;
    } cases[] = {
        {"Once true: once per entry into the state", "true", 1, 2},
        {"Once false: every frame, the step that leaves the state included", "false", 5, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Runs counts every lock ever recorded, so each case starts from zero.
        score_locks_.clear();
        // The second argument adds attributes that map the event name Back to state B, so
        // ReceiveEvent("Back") becomes a request for B.
        Enemy& enemy = Scripted(std::string("<A Name=\"A\"><LockScore Time=\"1\" Once=\"") + c.once +
                                    "\" /></A><B Name=\"B\"><State Name=\"A\" /></B>",
                                "Back=\"B\"");
        Steps(5);
        EXPECT_EQ(Runs(), c.runs_in_five);
        enemy.ReceiveEvent("Back");
        Steps(1);  // the step that leaves A for B
        Steps(1);  // B asks for A again
        Steps(5);
        EXPECT_EQ(Runs(), c.runs_after_reentry);
        // Erasing and stepping once lets the manager drop the enemy before the next case builds
        // its own.
        enemy.Erase();
        Steps(1);
    }
}

// A move with Once false is not merged into the one already running: after four steps the running
// list holds four moves.
TEST_F(EnemyScriptTest, AMoveWithOnceFalseStartsARunningMoveEveryFrame)
{
    Enemy& enemy = Scripted(R"(<A Name="A"><Move Type="Target" Accel="1" MaxSpeed="1" Once="false">
        <Target Type="Fix" Rect="0,400" /></Move></A>)");
    Steps(4);
    EXPECT_EQ(ScriptOf(enemy).Running().size(), 4u);
}

TEST_F(EnemyScriptTest, RunningActionsStopGrowingAtTheirLimit)
{
    Enemy& enemy = Scripted(R"(<A Name="A"><Rot Type="Fix" Fix="90" Speed="0" Once="false" /></A>)");
    // Twenty steps beyond the cap shows that extra starts are dropped rather than growing the
    // list.
    Steps(static_cast<int>(EnemyActionManager::kMaxRunning) + 20);
    EXPECT_EQ(ScriptOf(enemy).Running().size(), EnemyActionManager::kMaxRunning);
}

// Each action and condition looked at and each running action stepped is one step of the
// update's shared budget.
TEST_F(EnemyScriptTest, AStepCountsTheActionsConditionsAndRunningActionsItLooksAt)
{
    // Per step, A costs three actions plus two conditions on the second Hit. The Frame 99
    // condition is false, so the third condition is never looked at. R adds one resident action,
    // and the running Rot adds one tick: 3 + 2 + 1 + 1 = 7.
    Scripted(R"(<A Name="A"><Hit Flag="true" /><Hit Flag="true"><Condition Type="Frame" Param="0" />
        <Condition Type="Frame" Param="99" /><Condition Type="Frame" Param="0" /></Hit>
        <Rot Type="Fix" Fix="90" Speed="0" Time="100" /></A><R Name="R"><Hit Flag="true" /></R>)",
             R"(Resident="R")");
    Steps(1);
    EXPECT_EQ(enemies_->GetScriptSteps(), 3 + 2 + 1 + 1) << "three actions, two conditions, the resident one, one tick";
    Steps(1);
    EXPECT_EQ(enemies_->GetScriptSteps(), 3 + 2 + 1 + 1) << "counted afresh in each update";

    // The first enemy is cleared out before the second half measures a fresh one.
    enemies_->EraseAll();
    Steps(1);
    const std::string kid = (folder_.Path() / "Quiet.xml").string();
    // A child file with a life and no states gives children that add no script steps of their own.
    WriteFile(kid, R"(<EnemyFile><Enemy Life="10" /></EnemyFile>)");
    // The third argument is the child table that maps the name Quiet to the file just written.
    Scripted(R"(<A Name="A"><Summon Name="Quiet" /><Summon Name="Quiet" /><Summon Name="Quiet" />
        <ChildNotify Name="Ping" Once="false" /></A>)", "", "<Child><Quiet Path=\"" + kid + "\" /></Child>");
    // The count is read on the second update, once the three children exist. It is four actions
    // looked at plus one step for each child told by the every-frame ChildNotify.
    Steps(1);
    Steps(1);
    EXPECT_EQ(enemies_->GetScriptSteps(), 4 + 3) << "four actions and the three children told";
}

// A thousand enemies, each running its own limit of endless actions, would cost a frame
// their product; the update stops at its budget instead, and says so once.
TEST_F(EnemyScriptTest, TheScriptsOfOneUpdateShareABoundedBudgetOfSteps)
{
    // Every enemy starts a new endless Rot each frame behind an always-true Frame 0 condition. Its
    // per-update cost is two plus one for each running Rot, and that grows until the running cap.
    const EnemyData& rules = EnemyRules(R"(<Enemy Life="100" /><State><A Name="A">
        <Rot Type="Fix" Fix="90" Speed="0" Once="false"><Condition Type="Frame" Param="0" /></Rot></A></State>)");
    for (int i = 0; i < 200; ++i)
        ASSERT_NE(enemies_->Spawn(rules, Matrix(), "Many"), nullptr);
    int most = 0;
    // Over 300 frames, the summed demand of 200 enemies passes the budget; most keeps the largest
    // count seen in one update.
    for (int frame = 0; frame < 300; ++frame) {
        enemies_->Update();
        most = std::max(most, enemies_->GetScriptSteps());
    }
    // The peak equals the budget exactly: the update stops at it and never exceeds it.
    EXPECT_EQ(most, EnemyManager::kMaxScriptSteps);
    std::size_t running = 0;
    for (const auto& enemy : enemies_->Enemies())
        running += ScriptOf(*enemy).Running().size();
    EXPECT_GT(running, static_cast<std::size_t>(EnemyManager::kMaxScriptSteps)) << "more than one update may step";
    // The budget warning is looked up in the log file, and find equal to rfind proves it was
    // written only once.
    const std::string log = ReadFile(folder_.Path() / "Log.txt");
    const std::string line = "steps in one frame; the rest wait for the next frame";
    ASSERT_NE(log.find(line), std::string::npos);
    EXPECT_EQ(log.find(line), log.rfind(line)) << "logged once";
}

// Each case gives A's actions, whether the Hit event (mapped to C) arrives before the step, and
// the state the enemy is in after one step.
TEST_F(EnemyScriptTest, StateRequestsForcedChangesAndEvents)
{
    struct Case {
        const char* name;
        const char* actions;
        bool event_first;  // "Hit" (alias of C) arrives before the step
        const char* state;
    } cases[] = {
        {"the first request of a frame holds", R"(<State Name="B" /><State Name="C" />)", false, "B"},
        {"a forced request replaces it", R"(<State Name="B" /><State Name="C" ForceChange="true" />)", false, "C"},
        {"an event's request holds against a plain one", R"(<State Name="B" />)", true, "C"},
        {"a forced one replaces an event's", R"(<State Name="B" ForceChange="true" />)", true, "B"},
        {"a state the file lacks is no request", R"(<State Name="Nowhere" /><State Name="B" />)", false, "B"},
        {"the current state is no request", R"(<State Name="A" /><State Name="C" />)", false, "C"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Enemy& enemy = Scripted(std::string("<A Name=\"A\">") + c.actions +
                                    "</A><B Name=\"B\" /><C Name=\"C\" />",
                                "Hit=\"C\"");
        // The event is received before the step, so its request is already pending when A's
        // actions ask for theirs.
        if (c.event_first)
            enemy.ReceiveEvent("Hit");
        Steps(1);
        EXPECT_EQ(ScriptOf(enemy).CurrentState().Text(), c.state);
        enemy.Erase();
        Steps(1);
    }
}

TEST_F(EnemyScriptTest, AnEventReplacesAPendingRequest)
{
    // A plain pending request for B is overwritten by the event's request for C, even though
    // neither is forced.
    Enemy& enemy = Scripted(R"(<A Name="A" /><B Name="B" /><C Name="C" />)", R"(Hit="C")");
    ScriptOf(enemy).RequestState("B");
    enemy.ReceiveEvent("Hit");
    EXPECT_EQ(ScriptOf(enemy).PendingState().Text(), "C");
}

TEST_F(EnemyScriptTest, AnAliasOfTheCurrentStateChangesNothing)
{
    // Damage maps to the state the enemy is already in, so receiving it must not re-enter A.
    Enemy& enemy = Scripted(R"(<A Name="A"><LockScore Time="1" /></A>)", R"(Damage="A")");
    Steps(3);
    enemy.ReceiveEvent("Damage");
    Steps(2);
    // The Once lock ran once; a re-entry would have run it again and reset the frame count. Frame
    // 5 is 3 + 2 steps without a reset.
    EXPECT_EQ(Runs(), 1) << "the state was not entered again";
    EXPECT_EQ(ScriptOf(enemy).Frame(), 5);
}

// Conditions are tested in order and stop at the first false one. After six steps, the shared
// generator has advanced 0 times when Frame 100 fails first, and 6 times (once per step) when
// Frame 0 passes first.
TEST_F(EnemyScriptTest, ConditionsStopAtTheFirstFalseOneSoALaterRandomDrawsNothing)
{
    struct Case {
        const char* name;
        const char* first;
        int draws;
    } cases[] = {
        {"a false condition before Random", R"(<Condition Type="Frame" Param="100" />)", 0},
        {"a true condition before Random", R"(<Condition Type="Frame" Param="0" />)", 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The enemy manager's generator is reseeded so each case draws from the same sequence.
        enemies_->GetRand().Seed(0);
        Enemy& enemy = Scripted(std::string("<A Name=\"A\"><LockScore Once=\"false\">") + c.first +
                                "<Condition Type=\"Random\" Param=\"50\" /></LockScore></A>");
        Steps(6);
        // A reference generator with the same seed, advanced by the expected number of draws, must
        // yield the same next value. That proves exactly that many draws were consumed.
        Tov::XORRand reference;
        reference.Seed(0);
        for (int i = 0; i < c.draws; ++i)
            reference.Next();
        EXPECT_EQ(enemies_->GetRand().Next(), reference.Next());
        enemy.Erase();
        Steps(1);
    }
}

// Random holds when Range(0, 100) is below Param. Param 0 never holds and 100 always does, and 30
// is checked against the reference count over 200 draws.
TEST_F(EnemyScriptTest, RandomIsTrueWhenTheDrawIsBelowTheParam)
{
    for (const float param : {0.0f, 30.0f, 100.0f}) {
        SCOPED_TRACE(param);
        score_locks_.clear();
        enemies_->GetRand().Seed(0);
        Tov::XORRand reference;
        reference.Seed(0);
        int expected = 0;
        // The reference reproduces the 200 draws the script will make, one per step, and counts
        // those below the param.
        for (int i = 0; i < 200; ++i)
            expected += reference.Range(0, 100) < param ? 1 : 0;
        // std::to_string writes the float with six decimals, such as "30.000000", so the parser
        // must read decimal params.
        Enemy& enemy = Scripted("<A Name=\"A\"><LockScore Once=\"false\"><Condition Type=\"Random\" Param=\"" +
                                std::to_string(param) + "\" /></LockScore></A>");
        Steps(200);
        EXPECT_EQ(Runs(), expected);
        // These bounds hold whatever the generator returns, apart from the reference count.
        if (param == 0) {
            EXPECT_EQ(Runs(), 0);
        } else if (param == 100) {
            EXPECT_EQ(Runs(), 200);
        }
        enemy.Erase();
        Steps(1);
    }
}

// The counter starts at 0 and rises between the two lists. In step one, A sees 0 and R sees 1; in
// step two, A sees 1 and R sees 2 (lock 2); in step three, A sees 2 (lock 1).
TEST_F(EnemyScriptTest, TheFrameCounterRisesAfterTheCurrentListAndBeforeTheResidentOne)
{
    Scripted(R"(<A Name="A"><LockScore Time="1"><Condition Type="Frame" Param="2" /></LockScore></A>
                <R Name="R"><LockScore Time="2"><Condition Type="Frame" Param="2" /></LockScore></R>)",
             R"(Resident="R")");
    Steps(2);
    EXPECT_EQ(score_locks_, (std::vector<int>{2})) << "the resident list saw frame 2 in the second step";
    Steps(1);
    EXPECT_EQ(score_locks_, (std::vector<int>{2, 1})) << "the current list saw it in the third";
}

TEST_F(EnemyScriptTest, StateEndSeesAPendingChangeInBothLists)
{
    // A requests B, and in the same step both A's and R's StateEnd conditions see that pending
    // change. The order 1 then 2 shows the current list running before the resident one.
    Scripted(R"(<A Name="A"><State Name="B" /><LockScore Time="1"><Condition Type="StateEnd" /></LockScore></A>
                <B Name="B" /><R Name="R"><LockScore Time="2"><Condition Type="StateEnd" /></LockScore></R>)",
             R"(Resident="R")");
    Steps(1);
    EXPECT_EQ(score_locks_, (std::vector<int>{1, 2}));
}

TEST_F(EnemyScriptTest, ContinueKeepsARunningActionAcrossAStateChange)
{
    // Continue decides whether a running move survives the change from A to B that A's State
    // action asks for in the same frame.
    for (const bool keep : {false, true}) {
        SCOPED_TRACE(keep);
        Enemy& enemy = Scripted(std::string("<A Name=\"A\"><Move Type=\"Target\" Accel=\"0.1\" MaxSpeed=\"1\" "
                                            "Continue=\"") +
                                (keep ? "true" : "false") +
                                "\"><Target Type=\"Fix\" Rect=\"0,400\" /></Move><State Name=\"B\" /></A><B Name=\"B\" />");
        // After two steps the enemy is in B: the first step requests the change, and the state is
        // B from then on.
        Steps(2);
        EXPECT_EQ(ScriptOf(enemy).CurrentState().Text(), "B");
        ASSERT_EQ(ScriptOf(enemy).Running().size(), keep ? 1u : 0u);
        EXPECT_EQ(ScriptOf(enemy).NoRunning(ENEMY_RUNNING_MOVE), !keep);
        enemy.Erase();
        Steps(1);
    }
}

TEST_F(EnemyScriptTest, TheResidentListRunsInEveryStateAndItsMarksStay)
{
    // A and B hand over to each other every step, so after four steps the enemy is back in A. R
    // runs throughout.
    Enemy& enemy = Scripted(R"(<A Name="A"><State Name="B" /></A><B Name="B"><State Name="A" /></B>
                               <R Name="R"><LockScore Time="3" /><LockScore Time="4" Once="false" /></R>)",
                            R"(Resident="R")");
    Steps(4);
    // The Once lock in R fired only once in spite of four state changes: resident marks are not
    // cleared. The endless lock fired on each of the four steps.
    EXPECT_EQ(score_locks_, (std::vector<int>{3, 4, 4, 4, 4}));
    EXPECT_EQ(ScriptOf(enemy).CurrentState().Text(), "A");
}

TEST_F(EnemyScriptTest, RootDefaultsToTheFirstStateAndAnUnknownRootEvaluatesNothing)
{
    // Without a Root attribute, the first listed state, A, is the one entered.
    Enemy& first = Scripted(R"(<A Name="A"><LockScore Time="1" /></A><B Name="B" />)");
    Steps(1);
    EXPECT_EQ(ScriptOf(first).CurrentState().Text(), "A");
    EXPECT_EQ(Runs(), 1);
    first.Erase();
    // With an unknown Root, no state is current and nothing runs. Runs stays 1 because the first
    // enemy's lock is still recorded, and the frame counter never moves.
    Enemy& lost = Scripted(R"(<A Name="A"><LockScore Time="1" /></A>)", R"(Root="Nowhere")");
    Steps(3);
    EXPECT_EQ(Runs(), 1);
    EXPECT_EQ(ScriptOf(lost).Frame(), 0);
}

// The enemy stands at 200,100 facing +y (angle 0); the fighter at 200,400 unless the row
// moves it; the field is 0,0 to 400,480, so its top middle is 200,0.
TEST_F(EnemyScriptTest, ConditionTable)
{
    // One row per condition: the condition's attribute text, where the fighter stands, whether a
    // fighter exists at all, and whether the one Once lock should fire after one step.
    struct Case {
        const char* condition;
        Vec2 fighter;
        bool has_fighter;
        bool holds;
    } cases[] = {
        {R"(Type="SelfPosX" Param="0,0")", {200, 400}, true, true},
        {R"(Type="SelfPosX" Param="1,5")", {200, 400}, true, false},
        {R"(Type="SelfPosY" Param="100,100")", {200, 400}, true, true},
        {R"(Type="SelfPosY" Param="0,99")", {200, 400}, true, false},
        {R"(Type="PlayerRange" Param="300,300")", {200, 400}, true, true},
        {R"(Type="PlayerRange" Param="0,299")", {200, 400}, true, false},
        {R"(Type="PlayerRange" Param="0,1000")", {200, 400}, false, false},
        {R"(Type="PlayerRange" Param="0,1000" Not="true")", {200, 400}, false, true},
        {R"(Type="PlayerRangeX" Param="-50,-50")", {150, 400}, true, true},
        {R"(Type="PlayerRangeX" Param="50,50")", {150, 400}, true, false},
        {R"(Type="PlayerRangeY" Param="300,300")", {200, 400}, true, true},
        {R"(Type="PlayerRangeY" Param="-300,-300")", {200, 400}, true, false},
        // Straight ahead, then to the right of the screen (direction 3π/2, a quarter turn).
        {R"(Type="PlayerAngle" Param="0,1")", {200, 400}, true, true},
        {R"(Type="PlayerAngle" Param="80,100")", {500, 100}, true, true},
        {R"(Type="PlayerAngle" Param="0,80")", {500, 100}, true, false},
        // Facing minus direction: 0 - 3π/2 is +π/2 the short way.
        {R"(Type="PlayerAngleRel" Param="80,100")", {500, 100}, true, true},
        {R"(Type="PlayerAngleRel" Param="-100,-80")", {500, 100}, true, false},
        {R"(Type="PlayerAngleRel" Param="-100,-80")", {-100, 100}, true, true},
        {R"(Type="PlayerPosX" Param="-50,-50")", {150, 400}, true, true},
        {R"(Type="PlayerPosY" Param="400,400")", {200, 400}, true, true},
        {R"(Type="PlayerPosY" Param="0,399")", {200, 400}, true, false},
        {R"(Type="PlayerState" Param="Normal")", {200, 400}, true, true},
        {R"(Type="PlayerState" Param="Dead")", {200, 400}, true, false},
        {R"(Type="PlayerStateTime" Param="7")", {200, 400}, true, true},
        {R"(Type="PlayerStateTime" Param="8")", {200, 400}, true, false},
        {R"(Type="LifeLess" Param="100")", {200, 400}, true, true},
        {R"(Type="LifeLess" Param="99")", {200, 400}, true, false},
        {R"(Type="Dead" Param="false")", {200, 400}, true, true},
        {R"(Type="Dead" Param="true")", {200, 400}, true, false},
        {R"(Type="Damage" Param="false")", {200, 400}, true, true},
        {R"(Type="Knockback" Param="true")", {200, 400}, true, false},
        {R"(Type="Repulse" Param="false")", {200, 400}, true, true},
        {R"(Type="MoveEnd")", {200, 400}, true, true},
        {R"(Type="RotEnd")", {200, 400}, true, true},
        {R"(Type="AttackEnd")", {200, 400}, true, true},
        {R"(Type="AnimeEnd")", {200, 400}, true, true},
        {R"(Type="AnimeNotify" Param="Exec")", {200, 400}, true, false},
        {R"(Type="Notify" Param="Ping")", {200, 400}, true, false},
        {R"(Type="ChildDefeat" Param="Kid")", {200, 400}, true, false},
        {R"(Type="ChildAllDefeat")", {200, 400}, true, true},
        {R"(Type="ChildEmpty")", {200, 400}, true, true},
        {R"(Type="Frame" Param="1")", {200, 400}, true, false},
        {R"(Type="StateEnd")", {200, 400}, true, false},
        {R"(Type="Nonsense")", {200, 400}, true, false},
        {R"(Type="Nonsense" Not="true")", {200, 400}, true, false},  // Not is read for known types only
        {R"(Type="SelfPosX" Param="0,0" Not="true")", {200, 400}, true, false},
    };
    // Shared by every row, so only the PlayerStateTime rows depend on it.
    fighter_.state_frame = 7;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.condition);
        score_locks_.clear();
        fighter_.position = c.fighter;
        // With no fighter, every fighter-based condition is false, and Not flips that to true.
        has_fighter_ = c.has_fighter;
        Enemy& enemy = Scripted(std::string("<A Name=\"A\"><LockScore Time=\"1\"><Condition ") + c.condition +
                                " /></LockScore></A>");
        Steps(1);
        EXPECT_EQ(Runs(), c.holds ? 1 : 0);
        enemy.Erase();
        Steps(1);
    }
}

// Each case sends an event, or deals a hit, just before the step, and checks that the step's
// conditions see it.
TEST_F(EnemyScriptTest, EventsAndHitsReachTheConditionsOfTheNextStep)
{
    struct Case {
        const char* condition;
        const char* event;  // told before the step; "hit" deals damage instead
        bool holds;
    } cases[] = {
        {R"(Type="Notify" Param="Ping")", "Ping", true},
        {R"(Type="Notify" Param="Ping")", "Pong", false},
        {R"(Type="Damage" Param="true")", "hit", true},
        {R"(Type="Knockback" Param="true")", "hit", true},
        {R"(Type="LifeLess" Param="90")", "hit", true},
        {R"(Type="Dead" Param="true")", "kill", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.condition) + " after " + c.event);
        score_locks_.clear();
        Enemy& enemy = Scripted(std::string("<A Name=\"A\"><LockScore Time=\"1\"><Condition ") + c.condition +
                                " /></LockScore></A>");
        const std::string event = c.event;
        if (event == "hit")
            enemy.Damage(10, Vec2(), 5, false, false);
        else if (event == "kill")
            enemy.Damage(1000, Vec2(), 5, false, false);
        else
            enemy.ReceiveEvent(c.event);
        Steps(1);
        EXPECT_EQ(Runs(), c.holds ? 1 : 0);
        enemy.Erase();
        Steps(1);
    }
}

// Each row runs its actions for one step, then a predicate checks the Seen snapshot or the enemy
// itself.
TEST_F(EnemyScriptTest, ActionTable)
{
    struct Case {
        const char* actions;
        bool (*holds)(const Seen& seen, Enemy& enemy);
    } cases[] = {
        {R"(<Invincible Flag="true" />)", [](const Seen&, Enemy& e) { return e.Damage(5, {}, 0, false, true) < 0; }},
        {R"(<Invincible Flag="false" />)", [](const Seen&, Enemy& e) { return e.Damage(5, {}, 0, false, true) > 0; }},
        {R"(<Hide Flag="true" />)", [](const Seen&, Enemy& e) { return e.IsProtected(); }},
        {R"(<NoDamage Flag="true" />)",
         [](const Seen&, Enemy& e) { return !e.IsProtected() && e.Damage(5, {}, 0, false, true) < 0; }},
        {R"(<Hit Flag="false" />)", [](const Seen&, Enemy& e) { return !e.IsCollidable(); }},
        {R"(<Hit Flag="false" /><GroundHit Flag="true" />)", [](const Seen&, Enemy& e) { return e.IsCollidable(); }},
        {R"(<GroundHit Flag="false" />)", [](const Seen&, Enemy& e) { return e.IsCollidable(); }},
        {R"(<NoCount Flag="true" />)", [](const Seen&, Enemy& e) { return e.IsNoCount(); }},
        {R"(<Repulse Flag="true" />)", [](const Seen&, Enemy& e) { return e.IsRepulsible(); }},
        {R"(<Repulse Flag="false" />)", [](const Seen&, Enemy& e) { return !e.IsRepulsible(); }},
        {R"(<Warp><Target Type="Fix" Rect="0,-50" OutField="true" /></Warp>)",
         [](const Seen&, Enemy& e) { return e.GetPosition() == Vec2(200, 0); }},
        {R"(<OutField Flag="true" /><Warp><Target Type="Fix" Rect="0,-50" OutField="true" /></Warp>)",
         [](const Seen&, Enemy& e) { return e.GetPosition() == Vec2(200, -50); }},
        {R"(<AddLife Param="-30.7" />)", [](const Seen&, Enemy& e) { return e.GetLife() == 70; }},
        {R"(<AddDefense Param="1.5" />)", [](const Seen&, Enemy& e) { return e.GetDefense() == 2.5f; }},
        {R"(<LockScore Time="12.9" />)",
         [](const Seen& p, Enemy&) { return p.locks == std::vector<int>{12}; }},
        {R"(<StageNotify Name="Opening" />)",
         [](const Seen& p, Enemy&) { return p.notices == std::vector<std::string>{"Opening"}; }},
        {R"(<Destroy />)",
         [](const Seen& p, Enemy&) {
             // Destroy both scores the enemy and removes it from the manager within the same step.
             return p.events == std::vector<SCORE_EVENT>{SCORE_EVENT_ENEMY_DESTROY} && p.enemies == 0;
         }},
        {R"(<Escape />)",
         [](const Seen& p, Enemy&) {
             return p.events == std::vector<SCORE_EVENT>{SCORE_EVENT_ENEMY_ESCAPE};
         }},
        {R"(<Move Type="Target" Accel="1" MaxSpeed="1"><Target Type="Fix" Rect="0,400" /></Move><EndMove />)",
         [](const Seen&, Enemy& e) { return ScriptOf(e).NoRunning(ENEMY_RUNNING_MOVE); }},
        {R"(<Rot Type="Fix" Fix="90" Speed="1" /><EndRot />)",
         [](const Seen&, Enemy& e) { return ScriptOf(e).NoRunning(ENEMY_RUNNING_ROT); }},
        {R"(<Rot Type="Fix" Fix="90" Speed="1" /><Move Type="Target" Accel="1" MaxSpeed="1">
            <Target Type="Fix" Rect="0,400" /></Move><EndRot />)",
         [](const Seen&, Enemy& e) { return !ScriptOf(e).NoRunning(ENEMY_RUNNING_MOVE); }},
        {R"(<Rot Type="Fix" Fix="90" Speed="1" /><EndMove />)",
         [](const Seen&, Enemy& e) { return !ScriptOf(e).NoRunning(ENEMY_RUNNING_ROT); }},
        {R"(<Rot Type="Fix" Fix="90" Speed="1" /><Move Type="Target" MaxSpeed="1"><Target Type="Self" /></Move>
            <EndAction />)",
         [](const Seen&, Enemy& e) {
             return ScriptOf(e).NoRunning(ENEMY_RUNNING_ROT) && ScriptOf(e).NoRunning(ENEMY_RUNNING_MOVE);
         }},
        {R"(<Unheard Flag="true" /><Sound Name="None" /><Effect Name="None" /><Anime Name="None" />)",
         [](const Seen& p, Enemy& e) { return p.locks.empty() && e.GetLife() == 100; }},
    };
    // All three recorders are cleared and every enemy is erased, so each row sees only its own
    // effects.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.actions);
        score_locks_.clear();
        stage_notices_.clear();
        score_events_.clear();
        Enemy& enemy = Scripted(std::string("<A Name=\"A\">") + c.actions + "</A>");
        Steps(1);
        // The snapshot is taken after the step, before the enemy is erased.
        EXPECT_TRUE(c.holds(Record(), enemy));
        enemies_->EraseAll();
        Steps(1);
    }
}

TEST_F(EnemyScriptTest, TheColourActionTintsTheSprite)
{
    const EnemyData& rules = EnemyRules(R"(<Enemy Life="10" Sprite="Data/Sprite/Drone.xml" />
        <State><A Name="A"><Color Color="10,20,30,40" /></A></State>)");
    // Spawned directly so the enemy carries a sprite from its data file; the Color action tints
    // that sprite after one step.
    Enemy& enemy = *enemies_->Spawn(rules, Matrix::FromPosAngle({200, 100}, 0), "");
    ASSERT_NE(enemy.GetSprite(), nullptr);
    Steps(1);
    EXPECT_EQ(enemy.GetSprite()->GetColor(), Color(10, 20, 30, 40));
}

// After six steps Sweep is the current animation. It advances unless AnimePause true is left in
// force, and a later AnimePause false in the same list undoes the pause.
TEST_F(EnemyScriptTest, TheAnimeActionPlaysItsAnimationAndAnimePauseHoldsIt)
{
    struct Case {
        const char* actions;
        bool paused;
    } cases[] = {
        {R"(<Anime Name="Sweep" Intp="2.5" Once="true" />)", false},
        {R"(<Anime Name="Sweep" Once="true" /><AnimePause Flag="true" Once="true" />)", true},
        {R"(<Anime Name="Sweep" Once="true" /><AnimePause Flag="true" Once="true" /><AnimePause Flag="false" Once="true" />)",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.actions);
        const EnemyData& rules = EnemyRules(std::string(R"(<Enemy Life="10" Sprite="Data/Sprite/Bunker.xml" />)") +
                                            "<State><A Name=\"A\">" + c.actions + "</A></State>");
        Enemy& enemy = *enemies_->Spawn(rules, Matrix::FromPosAngle({200, 100}, 0), "");
        ASSERT_NE(enemy.GetSprite(), nullptr);
        Steps(6);
        const SpriteFrameAnimePlayer* player = enemy.GetSprite()->GetPlayer();
        ASSERT_NE(player, nullptr);
        EXPECT_EQ(enemy.GetSprite()->GetAnimeName(), ShortKey("Sweep"));
        EXPECT_EQ(player->IsPaused(), c.paused);
        EXPECT_EQ(player->GetFrame() > 0, !c.paused) << "frame " << player->GetFrame();
        enemies_->EraseAll();
        Steps(1);
    }
}

// The Anime action's blend length is its number rounded to the nearest whole frame, halves to
// even: an arm that leaves its rest for x = 100 shows how far the first update of the blend
// carries it.
TEST_F(EnemyScriptTest, TheAnimeBlendLastsItsNumberRoundedHalfToEven)
{
    // A test sprite whose Rest pose keeps the arm at x = 0, while Reach holds it at x = 100 from
    // frame 0.
    const std::string sprite = (folder_.Path() / "Arm.xml").string();
    WriteFile(sprite, R"(<SpriteFrame><Bone><Bone Name="Root"><Bone Name="Arm" /></Bone></Bone>
        <Anime><Rest Name="Rest" End="30" /><Reach Name="Reach" End="30"><Track Name="Arm"><Pos Frame="0" Pos="100,0" /></Track></Reach></Anime>
        </SpriteFrame>)");
    struct Case {
        const char* blend;
        float first_step_x;
    } cases[] = {
        {"2.4", 50.0f}, {"2.5", 50.0f}, {"2.6", 100.0f / 3.0f}, {"3.5", 25.0f}, {"0", 100.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("blend ") + c.blend);
        // Rest starts on the first step, and Reach starts one step later through its Frame 1
        // condition, so the blend begins from the rest pose.
        const EnemyData& rules = EnemyRules(R"(<Enemy Life="10" Sprite=")" + sprite + R"(" />)" +
                                            R"(<State><A Name="A"><Anime Name="Rest" Once="true" /><Anime Name="Reach" Intp=")" +
                                            c.blend + R"(" Once="true"><Condition Type="Frame" Param="1" /></Anime>)" +
                                            "</A></State>");
        Enemy& enemy = *enemies_->Spawn(rules, Matrix::FromPosAngle({200, 100}, 0), "");
        ASSERT_NE(enemy.GetSprite(), nullptr);
        const SpriteFrameAnimePlayer* player = enemy.GetSprite()->GetPlayer();
        ASSERT_NE(player, nullptr);
        ASSERT_NE(player->GetBoneState(1), nullptr);
        // The loop steps until the arm first leaves 0, at most four times, so the checked x is
        // that of the first update that moved it.
        for (int step = 0; step < 4 && player->GetBoneState(1)->pos.x == 0.0f; ++step)
            Steps(1);
        EXPECT_EQ(player->GetName(), ShortKey("Reach"));
        EXPECT_NEAR(player->GetBoneState(1)->pos.x, c.first_step_x, 0.01f);
        enemies_->EraseAll();
        Steps(1);
    }
}

TEST_F(EnemyScriptTest, ParentsAndChildrenNotifyEachOther)
{
    // The child answers the Ping notice with a lock of 9 and a Pong to its parent, and the parent
    // locks 8 on hearing Pong.
    const std::string kid = (folder_.Path() / "Kid.xml").string();
    WriteFile(kid, R"(<EnemyFile><Enemy Life="10" /><State><A Name="A">
        <LockScore Time="9"><Condition Type="Notify" Param="Ping" /></LockScore>
        <ParentNotify Name="Pong"><Condition Type="Notify" Param="Ping" /></ParentNotify></A></State></EnemyFile>)");
    // Two children are summoned as Kid and Other, but ChildNotify names only Kid and waits for
    // frame 1, the second step.
    Scripted(R"(<A Name="A"><Summon Name="Kid" AppearName="Kid" /><Summon Name="Kid" AppearName="Other" />
        <ChildNotify Name="Ping" AppearName="Kid"><Condition Type="Frame" Param="1" /></ChildNotify>
        <LockScore Time="8"><Condition Type="Notify" Param="Pong" /></LockScore></A>)",
             "", "<Child><Kid Path=\"" + kid + "\" /></Child>");
    Steps(2);
    EXPECT_EQ(score_locks_, (std::vector<int>{9})) << "only the child of that name heard it";
    Steps(1);
    // The parent hears Pong one step after the child sent it.
    EXPECT_EQ(score_locks_, (std::vector<int>{9, 8}));
}

}  // namespace
