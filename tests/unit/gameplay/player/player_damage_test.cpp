/*
 * Exercises how the fighter takes blows and what protects it: the shield's cost in each state,
 * negative and NaN input, shield breaks and death, every kind of invincibility, ruler blows,
 * movement while held, the field's clamp, hostile frame counts from a fighter file, enemy bodies
 * and item collection. Every test runs through PlayerDamageTest, which builds on the PlayerTest
 * fixture's fighter, fake world, data and input driver. Table-driven tests call Fresh before each
 * row so one case's state never reaches the next. Items is a small item world built from an inline
 * item definition, used only by the collection tests.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/text_parse.h"
#include "engine/core/xml_element.h"
#include "engine/core/xml_reader.h"
#include "gameplay/collision/collide_shape_point.h"
#include "gameplay/item/item.h"
#include "gameplay/item/item_data.h"
#include "gameplay/item/item_manager.h"
#include "gameplay/item/item_world.h"
#include "gameplay/player/player_blade.h"
#include "gameplay/player/player_shield.h"
#include "tests/unit/gameplay/player/player_fixture.h"

namespace {

// Fixture for the damage tests; the fighter, fake world, player data, player list, ruler and the
// Run and Step input helpers all come from PlayerTest.
class PlayerDamageTest : public PlayerTest {
public:
    // The table lambdas below work through these public accessors rather than the fixture's own
    // members.
    Player& Fighter() { return *player_; }
    FakePlayerWorld& World() { return world_; }

    // Puts a table case back at the start: default debug switches, no controller bits, and a newly
    // created fighter at the start point.
    void Fresh()
    {
        world_.debug = DebugSwitches();
        world_.controller.SetBits(0);
        world_.controller.SetBits(0);
        players_.Clear();
        // The fighter is built from data_ as it stands now, so a test that edits data_ before
        // calling Fresh gets a fighter with those values.
        player_ = players_.Create(&data_, kStartX, kStartY);
    }

    // A solid enemy body (or a plain one) at the point.
    CollideObject& AddEnemy(const Vec2& at, float radius, bool solid)
    {
        // Bodies and their matrices are owned through unique_ptr so their addresses stay put while
        // the vectors grow, which matters because the body keeps a raw pointer to its matrix.
        enemies_.push_back(std::make_unique<CollideObject>());
        matrices_.push_back(std::make_unique<Matrix>());
        CollideObject& body = *enemies_.back();
        // The body's position goes into elements 6 and 7 of its matrix, read through SetMatrix
        // below.
        matrices_.back()->m[6] = at.x;
        matrices_.back()->m[7] = at.y;
        body.SetShape(std::make_unique<CollideShapePoint>(radius), COLLISION_GROUP_ENEMY);
        // The hit info names the enemy kind and points back at the body itself, so a hit on it
        // resolves to this object.
        body.Info() = CollideInfo{COLLISION_KIND_ENEMY, &body};
        body.SetSolid(solid);
        body.SetMatrix(matrices_.back().get());
        return body;
    }

private:
    // Each body lives as long as the fixture, so an enemy added mid-test keeps colliding until it
    // is disabled.
    std::vector<std::unique_ptr<CollideObject>> enemies_;
    std::vector<std::unique_ptr<Matrix>> matrices_;
};

// The shield's cost of 10 damage in each state (shield gauge 100 before).
struct FactorCase {
    const char* name;
    // Brings the fresh fighter into the state under test before the blow lands.
    std::function<void(PlayerDamageTest&)> enter;
    // Gauge lost to a blow of 10, so the state's factor is cost / 10: Charge 12.5 means 1.25,
    // Reload 15 means 1.5, Overdrive 20 means 2, a crashed blade 18 means 1.8; crashed and cooling
    // down still costs 18, not 18 × 1.25, so the two factors do not multiply.
    float cost;
};

// clang-format off
const std::vector<FactorCase> kFactors = {
    {"Normal",                  [](PlayerDamageTest&) {}, 10},
    {"Charge",                  [](PlayerDamageTest& t) { t.Run("b"); }, 12.5f},
    {"Blade",                   [](PlayerDamageTest& t) { t.Run("bb."); }, 12.5f},
    {"Reload",                  [](PlayerDamageTest& p) {
        // Sets the blade gauge first so the "r" input can enter Reload.
        p.Fighter().Blade().Gauge().SetForTest(BladeGauge::STATE_NORMAL, 100, 50, 0);
        p.Run("r"); }, 15},
    {"Cancel",                  [](PlayerDamageTest& p) {
        // A blade hit just before "r" makes that input enter Cancel instead of Reload.
        p.Fighter().Blade().HitAttack(0, false, {0, 0});
        p.Run("r"); }, 12.5f},
    {"Overdrive",               [](PlayerDamageTest& p) {
        // Without can_spear the "p" input would not reach Overdrive.
        p.World().overdrive->can_spear = true;
        p.Run("p"); }, 20},
    {"Dash without cooldown",   [](PlayerDamageTest& t) { t.Run("D"); }, 10},
    {"Normal, crashed blade",   [](PlayerDamageTest& t) { t.Fighter().Blade().Crash(); }, 18},
    {"Normal, dash cooldown",   [](PlayerDamageTest& t) { t.World().dash->cooldown = 5; }, 12.5f},
    {"crashed and cooling down", [](PlayerDamageTest& p) {
        p.Fighter().Blade().Crash();
        p.World().dash->cooldown = 5; }, 18},
};
// clang-format on

TEST_F(PlayerDamageTest, TheStateSetsTheShieldsShareOfTheDamage)
{
    // Expected state for each kFactors row, in the same order; the last three rows stay Normal, so
    // their higher cost comes from the crashed blade or the dash cooldown, not from the state.
    const char* states[] = {"Normal", "Charge", "Blade", "Reload", "Cancel", "Overdrive", "Dash", "Normal", "Normal", "Normal"};
    int i = 0;
    for (const FactorCase& c : kFactors) {
        Fresh();
        c.enter(*this);
        // StateLetter prints the actual state as a letter when the fighter is not where the row
        // expects.
        EXPECT_TRUE(player_->IsState(states[i++])) << c.name << ": the state is " << StateLetter(player_->State());
        EXPECT_TRUE(player_->Damage(10, {0, 0}, false)) << c.name;
        // Every row starts from a gauge of 100, so the gauge left shows the row's cost directly.
        EXPECT_FLOAT_EQ(player_->Shield().Gauge(), 100 - c.cost) << c.name;
    }
}

TEST_F(PlayerDamageTest, ANegativeHitIsTakenWithoutEffect)
{
    // A negative amount still counts as taken (true), yet changes no gauge, velocity or score.
    EXPECT_TRUE(player_->Hit(-1, {5, 5}, false));
    EXPECT_EQ(player_->Shield().Gauge(), 100);
    EXPECT_EQ(player_->Velocity(), Vec2(0, 0));
    EXPECT_EQ(world_.Count(SCORE_EVENT_DAMAGE), 0);
    // Against the same fighter a normal hit of 10 costs 10 and sets the velocity to the blow's
    // vector.
    EXPECT_TRUE(player_->Hit(10, {5, 0}, false));
    EXPECT_EQ(player_->Shield().Gauge(), 90);
    EXPECT_EQ(player_->Velocity(), Vec2(5, 0));
}

TEST_F(PlayerDamageTest, NaNBlowsAndPositionsChangeNothing)
{
    const float nan = std::nanf("");
    // A NaN amount is taken like the negative one above: gauge and velocity stay as they were.
    EXPECT_TRUE(player_->Hit(nan, {1, 1}, false));
    EXPECT_EQ(player_->Shield().Gauge(), 100);
    EXPECT_EQ(player_->Velocity(), Vec2(0, 0));
    // Each coordinate is checked on its own: the NaN x keeps the old x while the valid y is
    // applied, and the next call does the reverse.
    player_->SetPosition(nan, 50);
    EXPECT_EQ(player_->Position(), Vec2(kStartX, 50));
    player_->SetPosition(60, nan);
    EXPECT_EQ(player_->Position(), Vec2(60, 50));
}

TEST_F(PlayerDamageTest, AHitThatBreaksTheShieldKnocksBackWithBreakVel)
{
    // 100 of damage empties a full gauge, so this blow breaks the shield.
    EXPECT_TRUE(player_->Damage(100, {0, 1}, false));
    EXPECT_EQ(player_->State(), PLAYER_STATE_KNOCK);
    // The blow's direction (0, 1) comes out as a velocity of 8 along it, the break velocity of the
    // fixture's data.
    EXPECT_EQ(player_->Velocity(), Vec2(0, 8));
    EXPECT_EQ(player_->Shield().Count(), 2);
}

TEST_F(PlayerDamageTest, WithNoShieldLeftAnyHitKillsAndTheWorldHearsOfItEveryFrame)
{
    // An empty gauge makes even a blow of 0.001 fatal.
    player_->Shield().SetForTest(0, 0, 0);
    EXPECT_TRUE(player_->Damage(0.001f, {1, 0}, false));
    EXPECT_EQ(player_->State(), PLAYER_STATE_DEAD);
    // The killing blow knocks the fighter back as a break does, 8 along (1, 0).
    EXPECT_EQ(player_->Velocity(), Vec2(8, 0));
    // Death ends every running overdrive in the fake world.
    EXPECT_EQ(world_.overdrive->calls.back(), "EndAll");
    // A dead fighter refuses the next blow, so Damage returns false.
    EXPECT_FALSE(player_->Damage(100, {0, 0}, false)) << "the dead are invincible";
    // The world is told of the death only from the third frame on, then once every frame: 0 after
    // two frames, 1 after three, 2 after four.
    Run("..");
    EXPECT_EQ(world_.dead_calls, 0);
    Run(".");
    EXPECT_EQ(world_.dead_calls, 1);
    Run(".");
    EXPECT_EQ(world_.dead_calls, 2);
}

TEST_F(PlayerDamageTest, EnemyHyperAttackMultipliesByAHundred)
{
    world_.debug.enemy_hyper_attack = true;
    // With the hyper switch a blow of 0.5 costs 50 of the gauge: the amount is scaled by 100.
    player_->Damage(0.5f, {0, 0}, false);
    EXPECT_EQ(player_->Shield().Gauge(), 50);
}

// Each protection, asked for all blows and for the dash-only blow.
struct InvincibleCase {
    // Name printed when a row fails.
    const char* name;
    // Sets up one protection on a fresh fighter.
    std::function<void(PlayerDamageTest&)> enter;
    // Expected IsInvincible(false), asked for ordinary blows.
    bool all;
    // Expected IsInvincible(true), asked for dash-only blows; only the debug switch, death, Revive
    // and the dash set it.
    bool dash_only;
};

// clang-format off
const std::vector<InvincibleCase> kProtections = {
    {"nothing",              [](PlayerDamageTest&) {}, false, false},
    {"the debug switch",     [](PlayerDamageTest& t) { t.World().debug.player_invincible = true; }, true, true},
    {"Dead",                 [](PlayerDamageTest& t) {
        // Kills the fighter: an empty gauge makes the next blow fatal.
        t.Fighter().Shield().SetForTest(0, 0, 0);
        t.Fighter().Damage(1, {0, 0}, false); }, true, true},
    {"Revive",               [](PlayerDamageTest& t) { t.Fighter().Revive(); }, true, true},
    {"the dash",             [](PlayerDamageTest& t) { t.World().dash->invincible = true; }, true, true},
    {"the shield",           [](PlayerDamageTest& t) { t.Fighter().Revive(); t.Run("."); }, true, false},
    {"the overdrive",        [](PlayerDamageTest& t) { t.World().overdrive->invincible = true; }, true, false},
    {"inside a ruler",       [](PlayerDamageTest& t) { t.EnterRuler(); t.Run("."); }, true, false},
    {"held by a ruler",      [](PlayerDamageTest& t) { t.Fighter().SetHeldByRuler(true); }, true, false},
    {"after a repulse",      [](PlayerDamageTest& t) {
        t.Run("bb.");
        t.Fighter().Blade().HitAttack(1, true, {0, 0});
        // The two frames after the repulse must read "PB" in state letters before the protection
        // is checked.
        EXPECT_EQ(t.Run(".."), "PB"); }, true, false},
};
// clang-format on

TEST_F(PlayerDamageTest, OnlyTheSwitchDeathRevivalAndTheDashProtectFromDashOnlyBlows)
{
    // Fresh alone does not clear ruler_, which the "inside a ruler" row sets, so it is reset here.
    for (const InvincibleCase& c : kProtections) {
        Fresh();
        ruler_.reset();
        c.enter(*this);
        EXPECT_EQ(player_->IsInvincible(false), c.all) << c.name;
        EXPECT_EQ(player_->IsInvincible(true), c.dash_only) << c.name << " (dash only)";
    }
}

// An enemy ruler's blow reaches the fighter wherever a dash-only blow does, held or not.
TEST_F(PlayerDamageTest, ARulersBlowIsStoppedOnlyByWhatStopsDashOnlyBlows)
{
    for (const InvincibleCase& c : kProtections) {
        Fresh();
        ruler_.reset();
        c.enter(*this);
        // Hits through the RulerPrey view of the fighter, the one an enemy ruler strikes through.
        RulerPrey& prey = *player_;
        // A ruler's blow lands (true) exactly where dash-only blows are not stopped.
        EXPECT_EQ(prey.HitByRuler(10, {0, 0}), !c.dash_only) << c.name;
    }
    Fresh();
    RulerPrey& prey = *player_;
    // Being held makes the fighter invincible to ordinary blows, yet the holding ruler's own blow
    // still costs 10.
    prey.SetHeldByRuler(true);
    EXPECT_TRUE(player_->IsInvincible(false));
    EXPECT_TRUE(prey.HitByRuler(10, {0, 0})) << "held by the ruler that strikes";
    EXPECT_FLOAT_EQ(player_->Shield().Gauge(), 90);
    // TrackingPtr is expected to empty itself once the fighter it points at is deleted by
    // players_.Clear.
    TrackingPtr<RulerPrey> held(&prey);
    players_.Clear();
    EXPECT_FALSE(held) << "the ruler's link to a deleted fighter";
}

TEST_F(PlayerDamageTest, AnInvincibleFighterTakesNoDamage)
{
    world_.dash->invincible = true;
    // With the dash's invincibility on, even a forced blow of 50 is refused and costs nothing.
    EXPECT_FALSE(player_->Damage(50, {1, 1}, true));
    EXPECT_EQ(player_->Shield().Gauge(), 100);
}

TEST_F(PlayerDamageTest, HeldByARulerTheFighterNeitherWalksNorDrifts)
{
    // Leaves the fighter with a velocity of 4 to the right before the hold starts.
    player_->Damage(10, {4, 0}, false);
    player_->SetHeldByRuler(true);
    // Two frames of walking right while held: neither input nor velocity moves the fighter, and
    // the velocity does not decay.
    Run(">>");
    EXPECT_EQ(player_->Position(), Vec2(kStartX, kStartY));
    EXPECT_EQ(player_->Velocity(), Vec2(4, 0));
    // The HUD is hidden while the fighter is held.
    EXPECT_FALSE(player_->IsHudShown());
    player_->SetHeldByRuler(false);
    // After release, one frame moves the fighter 4 for the walk plus 4 for the drift, and the
    // drift velocity drops from 4 to 2.
    Run(">");
    EXPECT_EQ(player_->Position(), Vec2(kStartX + 4 + 4, kStartY));
    EXPECT_EQ(player_->Velocity(), Vec2(2, 0));
}

TEST_F(PlayerDamageTest, WalkingStaysInsideTheInsetFieldButAPushOutMayLeaveItForAFrame)
{
    // Field 0,0 to 400,480, hit radius 4: the fighter keeps 8 from every edge.
    player_->SetPosition(-50, 1000);
    // Each coordinate is clamped into 8 … 392 by 8 … 472: −50 becomes 8 and 1000 becomes 472.
    EXPECT_EQ(player_->Position(), Vec2(8, 472));
    player_->SetPosition(500, -3);
    EXPECT_EQ(player_->Position(), Vec2(392, 8));
    player_->SetPosition(10, 300);
    Run("<");
    EXPECT_EQ(player_->Position(), Vec2(8, 300));
    // A solid enemy of radius 8 at x 14 overlaps the fighter at x 8 with radius 4; the push-out
    // needs 8 + 4 = 12 between centres, so the fighter lands at 14 − 12 = 2.
    CollideObject& enemy = AddEnemy({14, 300}, 8, true);
    Run(".");
    EXPECT_LT(player_->Position().x, 8) << "the push-out is not clamped";
    EXPECT_FLOAT_EQ(player_->Position().x, 2);
    // With the enemy gone, the next frame's walk clamps the position back into the inset field.
    enemy.SetEnabled(false);
    Run(".");
    EXPECT_GE(player_->Position().x, 8) << "the next walk clamps again";
}

// With hit radius 4 an axis needs 16 pixels for the inset; a narrower one holds the fighter
// at its middle instead of throwing it between two points beyond the field.
TEST_F(PlayerDamageTest, AFieldNarrowerThanTheFighterHoldsItAtTheMiddle)
{
    // One field, a walk across it and the one position the fighter must keep after every input.
    struct Case {
        const char* what;
        Rect field;
        const char* inputs;  // walking across the narrow way
        Vec2 held;
    };
    // A field 12 wide holds x at 100 + 6 = 106; one 16 wide has both inset bounds at 108, so that
    // is where the fighter stays.
    const Case cases[] = {
        {"too narrow", Rect{100, 0, 112, 480}, "<<>>..<<", Vec2(106, 300)},
        {"too low", Rect{0, 200, 400, 210}, "^^vv..^^", Vec2(200, 205)},
        {"too small both ways", Rect{100, 200, 103, 201}, "<<^^>>vv..", Vec2(101.5f, 200.5f)},
        {"just wide enough", Rect{100, 0, 116, 480}, "<<>>..<<", Vec2(108, 300)},
    };
    for (const Case& c : cases) {
        world_.field = c.field;
        // Fresh comes after setting the field so the fighter is created inside the narrow one.
        Fresh();
        for (const char* input = c.inputs; *input; ++input) {
            // One frame per input character, with the position checked after each.
            Step(InputByte(*input));
            EXPECT_EQ(player_->Position(), c.held) << c.what << " after the input " << *input;
        }
    }
}

// Frame counts of a hostile fighter file, read as the file gives them: nothing the fighter adds
// to them or counts them down by may overflow (the sanitizer build stops at the first).
struct HostileCount {
    // Attribute name printed when a row fails.
    const char* attribute;
    // Raw text run through ParseInt, as a file would give it.
    const char* text;
    // Returns the field of PlayerData that the text replaces.
    std::function<int&(PlayerData&)> field;
};

// clang-format off
const std::vector<HostileCount> kHostileCounts = {
    {"Smash ChargeTime",        "99999999999", [](PlayerData& d) -> int& { return d.blade.smash.charge_time; }},
    {"Shield SerialDamageTime", "-2147483648", [](PlayerData& d) -> int& { return d.shield.serial_damage_time; }},
    {"Shield DamageInvincible", "-2147483648", [](PlayerData& d) -> int& { return d.shield.damage_invincible; }},
    {"Shield DamageNoMove",     "-2147483648", [](PlayerData& d) -> int& { return d.shield.damage_no_move; }},
    {"Shield BreakInvincible",  "-2147483648", [](PlayerData& d) -> int& { return d.shield.break_invincible; }},
    {"Shield BreakTime",        "-2147483648", [](PlayerData& d) -> int& { return d.shield.break_time; }},
    {"Blade NormalDelay",       "-2147483648", [](PlayerData& d) -> int& { return d.blade.normal_delay; }},
    {"Blade CancelTime",        "-2147483648", [](PlayerData& d) -> int& { return d.blade.cancel_time; }},
    {"Blade NotExhaustTime",    "-2147483648", [](PlayerData& d) -> int& { return d.blade.not_exhaust_time; }},
    {"Blade NotReloadTime",     "-2147483648", [](PlayerData& d) -> int& { return d.blade.not_reload_time; }},
};
// clang-format on

TEST_F(PlayerDamageTest, HostileFrameCountsSaturateInsteadOfOverflowing)
{
    for (const HostileCount& c : kHostileCounts) {
        // Only this row's field is replaced; the original value is put back at the end of the
        // loop.
        int& field = c.field(data_);
        const int kept = field;
        field = ParseInt(c.text);
        // The fighter is rebuilt so it picks up the hostile value.
        Fresh();
        // Runs the fighter through a smash, a blade hit, two close blows, a long wait and a
        // breaking blow, so every timer below gets started and counted down.
        player_->QueueCommand("Smash", 0, 0);
        Run("..");
        player_->Blade().HitAttack(1, false, {0, 0});
        player_->Damage(10, {0, 0}, false);
        Run("..");
        player_->Damage(10, {0, 0}, false);
        Run(std::string(40, '.'));
        player_->Damage(100, {0, 0}, false);
        Run(std::string(5, '.'));
        // Each timer has run out (a wrapped count would stand near the top of int).
        const PlayerShield& shield = player_->Shield();
        const PlayerBlade& blade = player_->Blade();
        // Each timer must end between 0 and 60; a wrapped count would show up far outside that
        // range.
        for (int timer : {shield.Invincible(), shield.NoMove(), shield.SerialDamageWindow(), shield.BreakTime(),
                          blade.Delay(), blade.CancelWindow(), blade.NoExhaust(), blade.NoReload()})
            EXPECT_TRUE(timer >= 0 && timer <= 60) << c.attribute << " leaves a timer at " << timer;
        // Restores the field so later rows and tests read the fixture's own data.
        field = kept;
    }
}

// The largest charge time never lets a Smash command strike; the most negative serial-damage
// window never opens.
TEST_F(PlayerDamageTest, HostileChargeAndSerialTimesActAsTheirBounds)
{
    // The huge charge time keeps the fighter charging for all 60 frames ("C" each frame), and the
    // Smash command stays queued.
    data_.blade.smash.charge_time = ParseInt("99999999999");
    data_.shield.serial_damage_time = ParseInt("-2147483648");
    Fresh();
    player_->QueueCommand("Smash", 0, 0);
    EXPECT_EQ(Run(std::string(60, '.')), std::string(60, 'C'));
    EXPECT_EQ(player_->QueuedCommands(), 1u);
    // Two blows one frame apart would score serial damage with a normal window; with the most
    // negative window none is scored.
    player_->Damage(10, {0, 0}, false);
    Run(".");
    player_->Damage(10, {0, 0}, false);
    EXPECT_EQ(world_.Count(SCORE_EVENT_SERIAL_DAMAGE), 0);
}

TEST_F(PlayerDamageTest, AnEnemyBodyHurtsAlongTheHitNormal)
{
    // A non-solid body does not push the fighter out, but its blow still lands through the world's
    // blow table.
    CollideObject& enemy = AddEnemy({200, 310}, 8, false);
    world_.blows[&enemy] = EnemyBodyBlow{10, 2};
    Run(".");
    EXPECT_FLOAT_EQ(player_->Shield().Gauge(), 90);
    // The body lies below the fighter, so the hit normal points up and the blow's 2 turns into a
    // velocity of −2 in y.
    EXPECT_FLOAT_EQ(player_->Velocity().y, -2);
}

// The items of the play, for the collection tests.
class Items : public ItemWorld {
public:
    // Reads one item type from inline markup (radius 4, collect time 1) and builds the manager on
    // this world and that data.
    explicit Items(ResourceManager& cache)
    {
        XmlElement document;
        XmlReader reader(document);
        reader.Feed("<Items><Item CollideRadius=\"4\" CollectTime=\"1\" Time=\"1000\" /></Items>");
        data_.Read(document, cache);
        manager_ = std::make_unique<ItemManager>(*this, &data_);
    }
    const Rect& GetFieldRect() const override { return field_; }
    // The world reports no living fighter and no score, effect or sound managers; the tests count
    // score events in the player's fake world instead.
    bool FindLivingFighter(Vec2&) const override { return false; }
    Score* GetScore() override { return nullptr; }
    EffectManager* GetEffectManager() override { return nullptr; }
    SoundManager* GetSoundManager() override { return nullptr; }

    // Adds an item at the point with zero initial velocity values.
    Item* Add(const Vec2& at) { return manager_->Add(at.x, at.y, 0, 0); }
    void Update() { manager_->Update(); }

private:
    Rect field_{0, 0, 400, 480};
    ItemData data_;
    std::unique_ptr<ItemManager> manager_;
};

TEST_F(PlayerDamageTest, AnItemIsCollectedOnceThoughTouchedTwiceInAFrame)
{
    Items items(cache_);
    Item* item = items.Add({0, 0});
    // Sets the shield gauge to 50 so the item's energy has room to show.
    player_->Shield().SetForTest(50, 3, 0);
    player_->CollectItem(item);
    player_->CollectItem(item);
    EXPECT_TRUE(item->IsFinished());
    // 50 + 4 = 54: the second touch in the same frame adds nothing, and only one score event and
    // one hit are recorded.
    EXPECT_FLOAT_EQ(player_->Shield().Gauge(), 54);
    EXPECT_EQ(world_.Count(SCORE_EVENT_GET_ITEM), 1);
    EXPECT_EQ(world_.hits, 1);
}

TEST_F(PlayerDamageTest, ItemEnergyFlowsFromShieldToBladeToOverdrive)
{
    Items items(cache_);
    player_->CollectItem(items.Add({0, 0}));
    // With the shield and blade full, the item's 4 goes on to the overdrive.
    EXPECT_FLOAT_EQ(world_.overdrive->item_regen, 4) << "a full shield and blade pass it all on";
    player_->Blade().Gauge().SetForTest(BladeGauge::STATE_NORMAL, 100, 50, 0);
    player_->CollectItem(items.Add({0, 0}));
    // Once the blade has room (50), it takes the 4 and reaches 54.
    EXPECT_FLOAT_EQ(player_->Blade().Gauge().Energy(), 54);
}

TEST_F(PlayerDamageTest, DuringAWindUpItemsFeedTheSpecialAlone)
{
    Items items(cache_);
    // While the overdrive winds up, the item is finished but its 4 goes to the special alone: the
    // half-full shield gains nothing and no score event or hit is recorded.
    world_.overdrive->winding_up = true;
    player_->Shield().SetForTest(50, 3, 0);
    Item* item = items.Add({0, 0});
    player_->CollectItem(item);
    EXPECT_TRUE(item->IsFinished());
    EXPECT_FLOAT_EQ(world_.overdrive->item_regen, 4);
    EXPECT_FLOAT_EQ(player_->Shield().Gauge(), 50);
    EXPECT_EQ(world_.Count(SCORE_EVENT_GET_ITEM), 0);
    EXPECT_EQ(world_.hits, 0);
}

TEST_F(PlayerDamageTest, TheDeadCollectNothingAndTheProbeCollectsWhatItTouches)
{
    Items items(cache_);
    // Placed at the fighter's start point, the item is collected by the probe on the next frame
    // without a direct call.
    Item* touched = items.Add({kStartX, kStartY});
    items.Update();
    Run(".");
    EXPECT_TRUE(touched->IsFinished());
    EXPECT_EQ(world_.Count(SCORE_EVENT_GET_ITEM), 1);
    // Kills the fighter; a dead fighter leaves a directly offered item unfinished.
    player_->Shield().SetForTest(0, 0, 0);
    player_->Damage(1, {0, 0}, false);
    Item* late = items.Add({0, 0});
    player_->CollectItem(late);
    EXPECT_FALSE(late->IsFinished());
}

}  // namespace
