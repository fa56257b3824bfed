/*
 * Checks the fighter's state machine through the PlayerTest fixture, whose Run takes one input
 * character a frame and returns one state letter a frame. Most tests share the fixture's fighter
 * and world, and run one input string after another, so each string starts from where the last one
 * left the fighter. Tests that loop over cases clear the player list and create a new fighter for
 * each case, so no charge, lock or facing carries over. Some checks also read the fixture's fakes
 * for dash, overdrive, score events and pulled-in items, or read the log file.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "gameplay/player/player_blade.h"
#include "gameplay/player/player_shield.h"
#include "presentation/sprite_frame/sprite_frame.h"
#include "tests/unit/gameplay/player/player_fixture.h"

namespace {

// One row of a state table: the input byte of each frame and the state after it.
struct StateCase {
    // Shown in the failure message, next to the inputs.
    const char* name;
    const char* inputs;
    // Holds one expected state letter for each input character.
    const char* states;
};

// Runs each case through run and compares the result with the expected letters. EXPECT_EQ is used,
// so a failing case does not stop the later ones.
void ExpectStates(const std::vector<StateCase>& cases, const std::function<std::string(const StateCase&)>& run)
{
    for (const StateCase& c : cases)
        EXPECT_EQ(run(c), c.states) << c.name << " with the inputs " << c.inputs;
}

// Charge readiness in the state-test file: a charge is ready at 5, full at 10, and at 3 in a
// ruler; a swing lasts 6 frames, a splash 5.
// clang-format off
const std::vector<StateCase> kBladeInputs = {
    {"a tap before ChargeTime swings",           "bb........",        "CCBBBBBBNN"},
    {"holding to ChargeMaxTime smashes",         "bbbbbbbbbbbbbbbbbb", "CCCCCCCCCCBBBBBBNC"},
    {"a release after ChargeTime smashes",       "bbbbbbb.",          "CCCCCCCB"},
    {"Reload while charging goes back",          "bbr.",              "CCNN"},
    {"Dash with a direction when ready splashes", "bbbbbbS.....",     "CCCCCCDDDDDN"},
    {"Dash before ChargeTime does not splash",   "bbbS",              "CCCC"},
    {"Dash alone with a direction dashes",       "D.....",            "DDDDDN"},
    {"Dash without a direction does nothing",    "d.",                "NN"},
    {"walking keeps Normal",                     ">>^^vv<<",          "NNNNNNNN"},
};
// clang-format on

TEST_F(PlayerTest, BladeInputsGiveTheirStatesFrameByFrame)
{
    // Each case gets a new fighter. Zeroing the controller twice leaves no bits from the previous
    // case behind at the first frame.
    ExpectStates(kBladeInputs, [this](const StateCase& c) {
        players_.Clear();
        player_ = players_.Create(&data_, kStartX, kStartY);
        world_.controller.SetBits(0);
        world_.controller.SetBits(0);
        return Run(c.inputs);
    });
}

// Tap trace: "bb." gives two Charge frames, then a swing on release. The eight dots let that swing
// end, and then seven held frames pass ChargeTime (5), so that release smashes.
TEST_F(PlayerTest, ASmashIsASmashAndATapIsNot)
{
    Run("bb.");
    EXPECT_FALSE(player_->Blade().IsSmash());
    EXPECT_EQ(player_->Sprite()->GetAnimeName(), ShortKey("BladeF"));
    Run("........bbbbbbb.");
    EXPECT_TRUE(player_->Blade().IsSmash());
    EXPECT_EQ(player_->Sprite()->GetAnimeName(), ShortKey("SmashF"));
}

// A ten-frame tap swing with no enemy near raises exactly one miss event.
TEST_F(PlayerTest, ASwingThatHitsNothingIsAMiss)
{
    Run("bb........");
    EXPECT_EQ(world_.Count(SCORE_EVENT_MISS), 1);
}

// With the ruler's charge time of 3, frames 1 to 3 are Charge and frame 4 is already a swing while
// Blade is still held.
TEST_F(PlayerTest, InsideARulerTheSmashComesAtRulerChargeTimeWhileHeld)
{
    EnterRuler();
    EXPECT_EQ(Run("bbbbb"), "CCCBB");
    EXPECT_TRUE(player_->Blade().IsSmash());
    EXPECT_TRUE(player_->IsInsideRuler());
}

// Inside a ruler, a bare dash press gives a splash with no charge before it, and never starts an
// ordinary dash.
TEST_F(PlayerTest, InsideARulerDashInputSplashes)
{
    EnterRuler();
    EXPECT_EQ(Run("D"), "D");
    EXPECT_EQ(world_.dash->Count("Splash"), 1);
    EXPECT_EQ(world_.dash->Count("Start"), 0);
}

TEST_F(PlayerTest, TheChargeDirectionFollowsTheHeldDirectionAndTheFacing)
{
    struct Case {
        const char* inputs;
        const char* anime;
    };
    // B against b differs the way D against d does in the table, so a held direction picks the "S"
    // charge animation over the facing's "F".
    const Case cases[] = {{"B", "ChargeS"}, {"b", "ChargeF"}};
    for (const Case& c : cases) {
        players_.Clear();
        player_ = players_.Create(&data_, kStartX, kStartY);
        Run(c.inputs);
        EXPECT_EQ(player_->State(), PLAYER_STATE_CHARGE) << c.inputs;
        EXPECT_EQ(player_->Sprite()->GetAnimeName(), ShortKey(c.anime)) << c.inputs;
    }
}

// "p" and "q" start the spear and the ruler; five idle frames later Overdrive has ended. Each
// special pulls in the items once and raises one overdrive event, so both counts are 2.
TEST_F(PlayerTest, TheSpecialsStartFromDashHeldWithBladeOrReload)
{
    world_.overdrive->can_spear = true;
    world_.overdrive->can_ruler = true;
    EXPECT_EQ(Run("p"), "O");
    EXPECT_EQ(Run("....."), "OOOON");
    EXPECT_EQ(Run("q"), "O");
    EXPECT_EQ(world_.overdrive->calls.front(), "Spear");
    EXPECT_EQ(world_.overdrive->calls.back(), "Ruler");
    EXPECT_EQ(world_.attracted, 2);
    EXPECT_EQ(world_.Count(SCORE_EVENT_OVERDRIVE), 2);
}

TEST_F(PlayerTest, ARefusedRulerEndsTheHandlerBeforeReload)
{
    // The gauge is set so that a reload is allowed, which shows the refused ruler is what blocks
    // it.
    player_->Blade().Gauge().SetForTest(BladeGauge::STATE_NORMAL, 100, 50, 0);
    ASSERT_TRUE(player_->Blade().CanReload());
    // can_ruler is left false, so "q" is refused and the reload bit in the same input does nothing
    // that frame. A later plain "r" does reload.
    EXPECT_EQ(Run("q"), "N");
    EXPECT_EQ(Run(".r"), "NR");
}

TEST_F(PlayerTest, ALockedActionGoesBackToNormal)
{
    player_->SetActionLock("Dash", true);
    EXPECT_EQ(Run("D."), "NN");
    EXPECT_EQ(world_.dash->Count("Start"), 0);
    player_->SetActionLock("Dash", false);
    EXPECT_EQ(Run("D"), "D");
    player_->SetActionLock("Nothing", true);
    // Locking "Nothing" sets every bit of the lock mask, and unlocking it clears the mask to zero.
    EXPECT_EQ(player_->ActionLock(), ~0u);
    player_->SetActionLock("Nothing", false);
    EXPECT_EQ(player_->ActionLock(), 0u);
}

TEST_F(PlayerTest, AChargeLockSwingsAtOnce)
{
    Run("b");
    player_->SetActionLock("Charge", true);
    // The lock turns the running charge into a swing on the next frame, even though Blade is still
    // held.
    EXPECT_EQ(Run("b"), "B");
}

// A locked charge is no refusal: the press still begins one, which turns into a tap, so a
// lesson that teaches the tap before the charge can be passed.
TEST_F(PlayerTest, ABladePressWithTheChargeLockedSwingsATap)
{
    player_->SetActionLock("Charge", true);
    EXPECT_EQ(Run("bb"), "CB");
}

TEST_F(PlayerTest, NoInputActsDuringAFadeOrWithActionsDisabled)
{
    world_.fading = true;
    EXPECT_EQ(Run("bb"), "NN");
    world_.fading = false;
    player_->SetActionEnabled(false);
    // Even after actions come back, ".b" shows only a Charge on the press frame, not anything
    // queued from the blocked frames.
    EXPECT_EQ(Run("..bb"), "NNNN");
    player_->SetActionEnabled(true);
    EXPECT_EQ(Run(".b"), "NC");
}

// Knock-back: dash reversal once ReversalTime (12) has passed, back to Normal at
// KnockbackTime (30).
TEST_F(PlayerTest, AKnockIsReversedByADashAfterReversalTime)
{
    ASSERT_TRUE(player_->Damage(100, {0, 1}, false));
    ASSERT_EQ(player_->State(), PLAYER_STATE_KNOCK);
    ASSERT_EQ(player_->Shield().State(), PlayerShield::STATE_BROKEN);
    // The D on frame 5 comes before ReversalTime and is ignored. The D on frame 12 reverses the
    // knock into a dash, and that also mends the shield.
    EXPECT_EQ(Run("....D......D"), "KKKKKKKKKKKD");
    EXPECT_EQ(player_->Shield().State(), PlayerShield::STATE_NORMAL);
}

// A reversal that a lock refuses is no reversal: the fighter goes back to Normal, and the
// shield's break runs on without pulling in the items.
TEST_F(PlayerTest, ALockedReversalGoesBackToNormalAndLeavesTheBreakRunning)
{
    struct Case {
        const char* action;
        char input;
    };
    const Case cases[] = {{"Dash", 'D'}, {"Spear", 'p'}, {"Ruler", 'q'}};
    for (const Case& c : cases) {
        players_.Clear();
        player_ = players_.Create(&data_, kStartX, kStartY);
        world_.overdrive->can_spear = true;
        world_.overdrive->can_ruler = true;
        player_->SetActionLock(c.action, true);
        ASSERT_TRUE(player_->Damage(100, {0, 1}, false));
        // Taken after Damage, so only pulls made by the refused reversal would change it.
        const int attracted = world_.attracted;
        // Eleven knock frames bring the input onto frame 12, the first frame at which a reversal
        // counts.
        EXPECT_EQ(Run(std::string(11, '.') + c.input), "KKKKKKKKKKKN") << c.action;
        EXPECT_EQ(player_->Shield().State(), PlayerShield::STATE_BROKEN) << c.action;
        EXPECT_EQ(world_.attracted, attracted) << c.action << ": no item is pulled in";
        EXPECT_EQ(world_.dash->Count("Start"), 0) << c.action;
        const std::vector<std::string>& specials = world_.overdrive->calls;
        EXPECT_EQ(std::count(specials.begin(), specials.end(), "Spear"), 0) << c.action;
        EXPECT_EQ(std::count(specials.begin(), specials.end(), "Ruler"), 0) << c.action;
    }
}

TEST_F(PlayerTest, AKnockEndsAtKnockbackTime)
{
    player_->Damage(100, {0, 1}, false);
    // 29 Knock frames and then Normal. An ending knock leaves the shield broken, unlike a
    // reversal.
    const std::string states = Run(std::string(31, '.'));
    EXPECT_EQ(states, std::string(29, 'K') + "NN");
    EXPECT_EQ(player_->Shield().State(), PlayerShield::STATE_BROKEN);
}

TEST_F(PlayerTest, ACrashedBladeKnocksTheChargeBack)
{
    // A crash during a charge knocks the fighter back with a y velocity of 6.
    Run("b");
    player_->Blade().Crash();
    EXPECT_EQ(Run("b"), "K");
    EXPECT_FLOAT_EQ(player_->Velocity().y, 6);
}

TEST_F(PlayerTest, ADashFollowUpChargesWhileBladeIsHeld)
{
    Run("D");
    // With the dash's follow_up set, a Blade press during the dash starts a charge.
    world_.dash->follow_up = true;
    EXPECT_EQ(Run("b"), "C");
}

// Commands of the stage script.
TEST_F(PlayerTest, ABladeCommandTakesTwoFrames)
{
    player_->QueueCommand("Blade", 0, 0);
    // The command gives one Charge frame and then a six-frame swing, and it leaves the queue.
    EXPECT_EQ(Run("........"), "CBBBBBBN");
    EXPECT_EQ(player_->QueuedCommands(), 0u);
}

TEST_F(PlayerTest, ASmashCommandHoldsTheChargeAndSkipsTheHandler)
{
    // Without the command's hold the Charge handler would swing at once, Blade not being held.
    player_->QueueCommand("Smash", 0, 0);
    EXPECT_EQ(Run(std::string(26, '.')), std::string(25, 'C') + "B");
    EXPECT_TRUE(player_->Blade().IsSmash());
}

TEST_F(PlayerTest, ASplashCommandSplashesInItsDirection)
{
    // The command's direction (0, -1) reaches the dash fake and picks the "N" splash animation.
    player_->QueueCommand("Splash", 0, -1);
    EXPECT_EQ(Run(std::string(26, '.')), std::string(25, 'C') + "D");
    EXPECT_EQ(world_.dash->Count("Splash"), 1);
    EXPECT_FLOAT_EQ(world_.dash->direction.y, -1);
    EXPECT_EQ(player_->Sprite()->GetAnimeName(), ShortKey("SplashN"));
}

TEST_F(PlayerTest, AnUnknownCommandIsDroppedAndSkipsItsFrame)
{
    player_->QueueCommand("Jump", 0, 0);
    // The unknown command uses up the first frame, so the first 'b' is lost and the second one
    // starts the charge.
    EXPECT_EQ(Run("bb"), "NC");
    EXPECT_EQ(player_->QueuedCommands(), 0u);
}

TEST_F(PlayerTest, ACommandThatCannotRunWaitsAtTheFront)
{
    // A cooldown of 3 frames makes the second dash command wait at the front of the queue.
    world_.dash->delay = 3;
    player_->QueueCommand("Dash", 1, 0);
    player_->QueueCommand("Dash", -1, 0);
    EXPECT_EQ(Run("......"), "DDDDDN");
    // The second waits for the cooldown, which runs only once the first dash is over.
    EXPECT_EQ(Run("....."), "NNDDD");
    // An x of -1 shows the second queued dash ran, not the first again.
    EXPECT_FLOAT_EQ(world_.dash->direction.x, -1);
}

TEST_F(PlayerTest, ACommandThatReportsTrueSkipsTheTint)
{
    player_->Revive();
    ASSERT_GT(player_->Shield().Invincible(), 0);
    player_->QueueCommand("Jump", 0, 0);
    // The dropped command reports true on this frame, so the invincibility tint is skipped; on the
    // next frame the tint shows.
    Step(0);
    EXPECT_EQ(player_->Sprite()->GetColor(), Color(255, 255, 255, 255));
    Step(0);
    EXPECT_EQ(player_->Sprite()->GetColor(), Color(160, 255, 220, 255));
}

// Forced animations block other animations, not state changes.
TEST_F(PlayerTest, AForcedAnimationBlocksOtherAnimationsButNotStates)
{
    player_->QueueAnime("Knock", 0);
    const std::string states = Run(std::string("bb") + std::string(39, '.'));
    // The forced Knock animation does not hold the state back: the charge, the swing and the
    // return to Normal still happen.
    EXPECT_EQ(states, "CC" + std::string(38, 'B') + "N");
    EXPECT_FALSE(player_->IsForcedAnime());
}

TEST_F(PlayerTest, AQueuedAnimationTheSpriteLacksWaitsAtTheFront)
{
    // The sprite has no "Revive", so that entry stays at the front and keeps "Knock" behind it
    // from ever playing.
    player_->QueueAnime("Revive", 0);
    player_->QueueAnime("Knock", 0);
    Run("...");
    EXPECT_FALSE(player_->IsForcedAnime());
    EXPECT_NE(player_->Sprite()->GetAnimeName(), ShortKey("Knock"));
}

TEST_F(PlayerTest, AMissingAnimationCountsAsEndedAndIsReportedOnce)
{
    player_->Revive();
    EXPECT_EQ(player_->State(), PLAYER_STATE_REVIVE);
    // The missing Revive animation counts as finished, so the fighter is Normal on the first
    // frame. The log must name "Revive" only once, however many frames pass.
    EXPECT_EQ(Run(".."), "NN");
    std::ifstream log(Log::Path());
    std::stringstream text;
    text << log.rdbuf();
    const std::string all = text.str();
    const auto first = all.find("\"Revive\"");
    ASSERT_NE(first, std::string::npos) << all;
    EXPECT_EQ(all.find("\"Revive\"", first + 1), std::string::npos) << all;
    EXPECT_EQ(all.find("\"Dead\""), std::string::npos) << all;
}

TEST_F(PlayerTest, ReviveResetsTheMovesAndGrantsTheShieldInvincibility)
{
    // The damage first changes shield and velocity, so each reset below shows in the values.
    player_->Damage(10, {3, 0}, false);
    player_->Revive();
    EXPECT_EQ(world_.dash->Count("Reset"), 1);
    EXPECT_EQ(world_.overdrive->calls.back(), "Reset");
    EXPECT_EQ(player_->Shield().Gauge(), 100);
    EXPECT_EQ(player_->Shield().Invincible(), 50);
    EXPECT_EQ(world_.attracted, 1);
    EXPECT_EQ(player_->Velocity(), Vec2(0, 0));
}

TEST_F(PlayerTest, FacingFollowsTheWalkAndRestartsTheAnimation)
{
    Run("<<");
    EXPECT_FALSE(player_->IsFacingRight());
    EXPECT_EQ(player_->Sprite()->GetAnimeName(), ShortKey("MoveS"));
    // Facing left mirrors the sprite's root matrix, giving -1 on its x scale.
    EXPECT_FLOAT_EQ(player_->Sprite()->GetRoot().m[0], -1);
    Run(">");
    EXPECT_TRUE(player_->IsFacingRight());
    Run("v");
    EXPECT_EQ(player_->Sprite()->GetAnimeName(), ShortKey("MoveB"));
    Run("^");
    EXPECT_EQ(player_->Sprite()->GetAnimeName(), ShortKey("MoveF"));
    Run(".");
    EXPECT_EQ(player_->Sprite()->GetAnimeName(), ShortKey("Wait"));
}

TEST_F(PlayerTest, StateNamesMatchByKeyAndReviveHasNone)
{
    EXPECT_TRUE(player_->IsState("Normal"));
    EXPECT_FALSE(player_->IsState("Charge"));
    player_->Revive();
    // The Revive state has no name, so neither the empty key nor "Revive" matches it.
    EXPECT_FALSE(player_->IsState(ShortKey()));
    EXPECT_FALSE(player_->IsState("Revive"));
    EXPECT_EQ(FindPlayerState("Overdrive"), PLAYER_STATE_OVERDRIVE);
    EXPECT_EQ(FindPlayerAction("Ruler"), PLAYER_ACTION_RULER);
    // A name with no action maps to PLAYER_ACTION_UNKNOWN, not to an error.
    EXPECT_EQ(FindPlayerAction("Jump"), PLAYER_ACTION_UNKNOWN);
}

}  // namespace

namespace {

// Each of the game's fighter files, with the game's fighter sprite: every animation is there,
// and a tap, a charge to the full and a reload all come back to Normal.
TEST_F(PlayerTest, TheGameFightersRunThroughTheirStatesOnTheirOwnSprite)
{
    // SCOPED_TRACE tags every failure in the loop with the fighter file it came from.
    for (const char* path : {"Data/Player/Player.xml", "Data/Player/Vanguard.xml"}) {
        SCOPED_TRACE(path);
        PlayerData game;
        ASSERT_TRUE(game.Load(path, cache_));
        players_.Clear();
        world_.controller.SetBits(0);
        player_ = players_.Create(&game, kStartX, kStartY);
        const std::string tap = Run("bb" + std::string(40, '.'));
        EXPECT_EQ(tap.substr(0, 3), "CCB");
        EXPECT_EQ(tap.back(), 'N');
        // Ninety held frames are enough to reach any full charge. "CB" only checks that the charge
        // ends in a swing, whatever the file's times are.
        const std::string charge = Run(std::string(90, 'b') + std::string(40, '.'));
        EXPECT_NE(charge.find("CB"), std::string::npos);
        EXPECT_EQ(charge.back(), 'N');
        // Once the 40 idle frames have passed, the blade is either on a smash or back at idle.
        EXPECT_TRUE(player_->Blade().IsSmash() || player_->Blade().Phase() == PlayerBlade::PHASE_IDLE);
        // The gauge is set so that "r" is allowed, making the reload's 'R' expected.
        player_->Blade().Gauge().SetForTest(BladeGauge::STATE_NORMAL, 100, 50, 0);
        const std::string reload = Run(std::string(40, '.') + "r" + std::string(40, '.'));
        EXPECT_NE(reload.find('R'), std::string::npos);
        EXPECT_EQ(reload.back(), 'N');
        players_.Clear();
    }
    std::ifstream log(Log::Path());
    std::stringstream text;
    text << log.rdbuf();
    // Only the state-test sprite's missing "Revive", from the fighter the fixture made.
    const std::string all = text.str();
    // Counts each "has no animation" report in the whole log, including the one made before this
    // loop.
    int missing = 0;
    for (auto at = all.find("has no animation"); at != std::string::npos; at = all.find("has no animation", at + 1))
        ++missing;
    EXPECT_EQ(missing, 1) << all;
}

}  // namespace
