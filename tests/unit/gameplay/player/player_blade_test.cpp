/*
 * Unit tests that drive a PlayerBlade through SpyFighter, which records what the blade asks of the
 * play, and SpyEnemy, which records each strike it takes. Every expected number is traced from
 * Rules(). Each test creates a collision world in the fixture's constructor body and destroys it
 * in the destructor body. Tests call Swing, HitEnemyBySwing, HitAttack, Stop and Update in the
 * order a frame would, and call Forget on the spy just before the step they check. BladeEffectTest
 * swaps the recorded key for a real EffectManager and a loaded spark, so visibility can be read on
 * an actual EffectInstance.
 */
#include "gameplay/player/player_blade.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "gameplay/collision/collide_hit.h"
#include "gameplay/collision/collide_info.h"
#include "gameplay/collision/collide_object.h"
#include "gameplay/collision/collide_probe.h"
#include "gameplay/collision/collide_shape_line.h"
#include "gameplay/collision/collide_shape_point.h"
#include "gameplay/collision/collide_world.h"
#include "gameplay/player/blade_fighter.h"
#include "gameplay/player/player_data.h"
#include "presentation/effect/effect_manager.h"
#include "presentation/effect/effect_resource.h"
#include "tests/unit/presentation/sprite_frame/sprite_frame_fixture.h"

namespace {

// The fighter around the blade, recording what the blade asks of the play.
class SpyFighter : public BladeFighter {
public:
    // Position is fixed at (200, 400) while the bone defaults to (210, 380). The crash test
    // expects drops at (210, 380), so items fall at the bone, not at the fighter.
    Vec2 Position() const override { return {200, 400}; }
    bool IsInsideRuler() const override { return in_ruler; }
    bool IsOverdriving() const override { return overdriving; }
    bool IsDead() const override { return dead; }
    int StateCounter() const override { return state_counter; }
    // Always succeeds and places the transform at bone_at with angle 0. Tests move bone_at to move
    // the blade's body and probe.
    bool FindBladeBone(Matrix& transform) const override
    {
        transform = Matrix::FromPosAngle(bone_at, 0);
        return true;
    }
    bool IsBladeInfinite() const override { return infinite; }
    // Returns a pointer into the map, which stays valid only while notifications is unchanged.
    // Null means the frame has no notification of that key.
    const std::string* SpriteNotify(const ShortKey& key) const override
    {
        auto found = notifications.find(key);
        return found == notifications.end() ? nullptr : &found->second;
    }
    // Stores the kind of the hit's other object, or -1 when the hit has none, so tests can check
    // the order in which hits were handed over.
    void DeliverBladeHit(PlayerBlade&, const CollideHit& hit) override
    {
        delivered.push_back(hit.other ? hit.other->kind : -1);
    }
    void DropItems(int count, const Vec2& at, float) override { drops.push_back({count, at}); }
    void ScoreEvent(SCORE_EVENT event, float factor) override { events.push_back({event, factor}); }
    // Always returns 0 and counts the calls. The hit-items test uses draws to see exactly one draw
    // per hit.
    float RandomRange(float, float) override
    {
        ++draws;
        return 0;
    }
    // Records every key asked for, even when nothing is made. last_effect stays null unless both
    // effect_file and effect_manager are set, and only BladeEffectTest sets them.
    EffectInstance* CreateEffect(const ShortKey& key, const Matrix& at) override
    {
        effects.push_back(key);
        last_effect = effect_file && effect_manager ? effect_manager->Create(effect_file, at) : nullptr;
        return last_effect;
    }

    // Sums the counts of all recorded drops, so two drops of 8 and 3 give 11.
    int Items() const
    {
        int total = 0;
        for (const auto& drop : drops)
            total += drop.count;
        return total;
    }
    int Count(SCORE_EVENT event) const
    {
        int n = 0;
        for (const auto& e : events)
            n += e.event == event;
        return n;
    }
    int Count(const ShortKey& key) const
    {
        int n = 0;
        for (const auto& k : effects)
            n += k == key;
        return n;
    }
    // Clears drops, events and effects only. delivered, draws and last_effect survive, so tests
    // that read them take their own baseline.
    void Forget()
    {
        drops.clear();
        events.clear();
        effects.clear();
    }

    struct Drop {
        int count;
        Vec2 at;
    };
    struct Event {
        SCORE_EVENT event;
        float factor;
    };
    // Sits 10 to the right of and 20 above Position. The probe tests place objects relative to
    // this point.
    Vec2 bone_at{210, 380};
    bool in_ruler = false;
    bool overdriving = false;
    bool dead = false;
    int state_counter = 0;
    bool infinite = false;
    int draws = 0;
    std::vector<Drop> drops;
    std::vector<Event> events;
    std::vector<ShortKey> effects;
    std::vector<int> delivered;
    // The sprite's notifications of the frame, by key.
    std::map<ShortKey, std::string> notifications;
    // Effects are made only with both.
    EffectManager* effect_manager = nullptr;
    const EffectFile* effect_file = nullptr;
    EffectInstance* last_effect = nullptr;
};

// A target whose answers are set by fields, and which keeps the arguments of its last Damage call.
class SpyEnemy : public BladeTarget {
public:
    // Returns exhaust, which the tests treat as the energy the hit costs. The hit-items test
    // expects a negative value to make HitEnemy refuse the hit.
    float Damage(float amount, const Vec2&, int knock, bool repulse, bool ignore_protection) override
    {
        last_amount = amount;
        last_knock = knock;
        last_repulse = repulse;
        last_ignore_protection = ignore_protection;
        ++hits;
        return exhaust;
    }
    bool IsDead() const override { return dead; }
    bool IsRepulsible() const override { return repulsible; }
    bool IsKnockedBack() const override { return knocked_back; }
    // The combo test expects this rate to be the factor of SCORE_EVENT_HIT.
    float ScoreRate() const override { return 2.5f; }
    void AddEffect(EffectInstance*) override { ++effects_added; }

    float exhaust = 10;
    bool dead = false;
    bool repulsible = false;
    bool knocked_back = false;
    float last_amount = 0;
    int last_knock = 0;
    bool last_repulse = false;
    bool last_ignore_protection = false;
    int hits = 0;
    int effects_added = 0;
};

// The numbers every test traces. Attacks are 10 for a swing, 4 for a repulse, 6 in a ruler and 24
// for a smash. Knockback is 8, or 16 for a smash. Delays are 8 normal, 4 after a hit and 3 in a
// ruler. The cancel window is 20 frames. Blade lengths are 56, 64 in a ruler and 72 for a smash.
BladeBlock Rules()
{
    BladeBlock b;
    b.effect = "Trail";
    b.hit_effect = "Hit";
    b.repulse_effect = "Repulse";
    b.repulse_hit_effect = "RepHit";
    b.repulse_end_effect = "RepEnd";
    b.crash_effect = "Crash";
    b.ruler_hit_effect = "RulHit";
    b.ruler_effect = "RulFx";
    b.smash.hit_effect = "Smash";
    b.normal_delay = 8;
    b.hit_delay = 4;
    b.cancel_time = 20;
    b.not_exhaust_time = 6;
    b.not_reload_time = 30;
    b.attack = 10;
    b.repulse_attack = 4;
    b.ruler_attack = 6;
    b.ruler_delay = 3;
    b.attack_energy_rate = 1;
    b.attack_limit_rate = 1;
    b.knockback = 8;
    b.length = 56;
    b.radius = 10;
    b.ruler_length = 64;
    b.ruler_radius = 12;
    b.smash.length = 72;
    b.smash.radius = 14;
    b.repulse_interval = 3;
    b.hit_item_num = 3;
    b.repulse_item_num = 1;
    b.crash_item_num = 8;
    b.reload_item_num = 10;
    b.item_speed = 1;
    b.energy.exhaust_energy_rate = 1;
    b.energy.exhaust_limit_rate = 0;
    b.smash.attack = 24;
    b.smash.knockback = 16;
    b.smash.exhaust_rate = 0.5f;
    b.smash.charge_start_time = 10;
    b.smash.charge_time = 40;
    b.smash.charge_max_time = 70;
    b.smash.charge_exhaust_energy = 1;
    b.smash.charge_exhaust_limit = 2;
    return b;
}

class BladeTest : public testing::Test {
protected:
    BladeTest() { CollideWorld::Create(); }
    ~BladeTest() override { CollideWorld::Destroy(); }

    // rules_ and fighter_ are declared before blade_ because blade_ is built from them. The crash
    // and reload tests change rules_ after the blade exists and expect it to follow, so the blade
    // reads these rules rather than a copy.
    BladeBlock rules_ = Rules();
    SpyFighter fighter_;
    PlayerBlade blade_{fighter_, rules_};
    SpyEnemy enemy_;
};

// Energy starts at 100. Exhaust 10 costs 10, giving 90. Exhaust 6 is under the swing's peak of 10,
// so it costs nothing and energy stays 90. Exhaust 12 costs only the 2 above the peak, giving 88.
// After not_exhaust_time (6) idle updates the peak resets, so the next 10 costs in full: 88 - 10 =
// 78.
TEST_F(BladeTest, EnemiesOfOneSwingCostOnlyTheLargestExhaustion)
{
    const float exhausts[] = {10, 6, 12};
    const float energy_after[] = {90, 90, 88};
    blade_.Swing(false);
    for (int i = 0; i < 3; ++i) {
        SpyEnemy enemy;
        enemy.exhaust = exhausts[i];
        blade_.HitEnemyBySwing(enemy, {0, 0});
        EXPECT_FLOAT_EQ(blade_.Gauge().Energy(), energy_after[i]) << "enemy " << i << " exhaust " << exhausts[i];
    }
    blade_.Stop();
    for (int frame = 0; frame < rules_.not_exhaust_time; ++frame)
        blade_.Update();
    blade_.Swing(false);
    blade_.HitEnemyBySwing(enemy_, {0, 0});
    EXPECT_FLOAT_EQ(blade_.Gauge().Energy(), 78) << "the peak is forgotten once the no-exhaust timer ran out";
}

// With repulse_interval 3, the Repulse effect and its single item come on hits 1, 4 and 7. RepHit
// comes on hits 3, 6 and 9. Only the first hit scores. Each repulse still pays its full exhaust of
// 10, so after hit 9 the energy is 10.
TEST_F(BladeTest, ARepulseStreakShowsItsEffectsEveryIntervalHits)
{
    enemy_.repulsible = true;
    blade_.Swing(false);
    for (int hit = 1; hit <= 9; ++hit) {
        fighter_.Forget();
        blade_.HitEnemyBySwing(enemy_, {0, 0});
        const bool repulse_effect = hit % 3 == 1;
        const bool repulse_hit_effect = hit % 3 == 0;
        EXPECT_TRUE(blade_.IsRepulsed()) << "hit " << hit;
        EXPECT_TRUE(enemy_.last_repulse) << "hit " << hit;
        EXPECT_EQ(fighter_.Count(ShortKey("Repulse")), repulse_effect ? 1 : 0) << "hit " << hit;
        EXPECT_EQ(fighter_.Items(), repulse_effect ? 1 : 0) << "hit " << hit;
        EXPECT_EQ(fighter_.Count(ShortKey("RepHit")), repulse_hit_effect ? 1 : 0) << "hit " << hit;
        EXPECT_EQ(fighter_.Count(ShortKey("Hit")), 0) << "hit " << hit;
        EXPECT_EQ(fighter_.Count(SCORE_EVENT_HIT), hit == 1 ? 1 : 0) << "hit " << hit;
        EXPECT_FLOAT_EQ(blade_.Gauge().Energy(), 100 - 10.0f * hit) << "a repulse pays in full, hit " << hit;
    }
    EXPECT_FLOAT_EQ(enemy_.last_amount, 4) << "a repulse strikes with RepulseAttack";
    fighter_.Forget();
    // The refill keeps the last hit from running dry, so only the dead enemy ends the streak.
    enemy_.dead = true;
    blade_.Gauge().Refill();
    blade_.HitEnemyBySwing(enemy_, {0, 0});
    EXPECT_EQ(fighter_.Count(ShortKey("RepEnd")), 1);
    EXPECT_EQ(blade_.RepulseCount(), 0) << "a defeated enemy ends the streak";
    blade_.Update();
    EXPECT_FALSE(blade_.IsRepulsed()) << "a swinging step without a repulse clears it";
}

// A ruler on a repulsible enemy strikes with RulerAttack and does not repulse. A smash overrides
// both the ruler and the repulse. The delay is normal_delay capped by hit_delay: min(8, 4) = 4
// outside a ruler, and min(3, 4) = 3 inside one.
TEST_F(BladeTest, ASwingStrikesWithTheValuesOfItsKind)
{
    struct Case {
        bool smash;
        bool in_ruler;
        bool repulsible;
        float attack;
        int knock;
        const char* effect;
        bool repulse;
    };
    const Case cases[] = {
        {false, false, false, 10, 8, "Hit", false},
        {false, false, true, 4, 8, "Repulse", true},
        {true, false, true, 24, 16, "Smash", false},
        {false, true, true, 6, 8, "RulHit", false},
        {true, true, false, 24, 16, "Smash", false},
    };
    for (const Case& c : cases) {
        SpyFighter fighter;
        fighter.in_ruler = c.in_ruler;
        PlayerBlade blade(fighter, rules_);
        // The Update lets the blade read the fighter's ruler state before the swing.
        blade.Update();
        SpyEnemy enemy;
        enemy.repulsible = c.repulsible;
        enemy.exhaust = 3;
        blade.Swing(c.smash);
        fighter.Forget();
        blade.HitEnemyBySwing(enemy, {0, 0});
        const std::string what = std::string(c.smash ? "smash" : "swing") + (c.in_ruler ? " in ruler" : "") +
            (c.repulsible ? " on a repulsible enemy" : "");
        EXPECT_FLOAT_EQ(enemy.last_amount, c.attack) << what;
        EXPECT_EQ(enemy.last_knock, c.knock) << what;
        EXPECT_EQ(enemy.last_repulse, c.repulse) << what;
        EXPECT_EQ(enemy.last_ignore_protection, c.smash) << what;
        EXPECT_EQ(fighter.Count(ShortKey(c.effect)), 1) << what;
        EXPECT_EQ(blade.IsRepulsed(), c.repulse) << what;
        EXPECT_EQ(blade.Delay(), std::min(c.in_ruler ? 3 : 8, 4)) << what;
        EXPECT_EQ(blade.CancelWindow(), 20) << what;
        EXPECT_TRUE(blade.HasHit()) << what;
    }
}

// The cases fit HitItemNum (3) times exhaust over attack, rounded up: 3·10/10 = 3, 3·5/10 = 1.5 →
// 2, and 3·0.1/10 = 0.03 → 1. Zero exhaust gives 0 items, and so does any attack of 0 or below.
TEST_F(BladeTest, HitItemsAreTheShareOfTheAttackAndNoneForAttackZero)
{
    struct Case {
        float attack;
        float exhaust;
        int items;
    };
    const Case cases[] = {{10, 10, 3}, {10, 5, 2}, {10, 0.1f, 1}, {10, 0, 0}, {0, 0, 0}, {-1, 0, 0}, {0, 5, 0}};
    blade_.Swing(false);
    for (const Case& c : cases) {
        fighter_.Forget();
        enemy_.exhaust = c.exhaust;
        const int draws = fighter_.draws;
        // "NoFile" is a key Rules() never names. The hit must still succeed and draw its angle.
        EXPECT_TRUE(blade_.HitEnemy(enemy_, c.attack, {0, 0}, 0, false, false, Matrix(), ShortKey("NoFile")));
        EXPECT_EQ(fighter_.Items(), c.items) << "attack " << c.attack << " exhaust " << c.exhaust;
        EXPECT_EQ(fighter_.draws, draws + 1) << "the hit angle is drawn even for a key without a file";
    }
    fighter_.Forget();
    // A negative exhaust from Damage makes HitEnemy return false, with no effect or score
    // recorded.
    enemy_.exhaust = -1;
    EXPECT_FALSE(blade_.HitEnemy(enemy_, 10, {0, 0}, 0, false, false, Matrix(), ShortKey("Hit")));
    EXPECT_TRUE(fighter_.effects.empty() && fighter_.events.empty()) << "a refused hit changes nothing";
}

// One hit on a knocked-back enemy scores twice. First comes HIT with the enemy's ScoreRate as its
// factor, then COMBO.
TEST_F(BladeTest, HittingAKnockedBackEnemyAddsACombo)
{
    enemy_.knocked_back = true;
    blade_.Swing(false);
    blade_.HitEnemyBySwing(enemy_, {0, 0});
    ASSERT_EQ(fighter_.events.size(), 2u);
    EXPECT_EQ(fighter_.events[0].event, SCORE_EVENT_HIT);
    EXPECT_FLOAT_EQ(fighter_.events[0].factor, 2.5f);
    EXPECT_EQ(fighter_.events[1].event, SCORE_EVENT_COMBO);
}

TEST_F(BladeTest, ACrashOnAHitDropsItemsAndScoresOnceAnIdleCrashDoesNeither)
{
    // Limit and energy start at 30 with an empty buffer. Setting exhaust_limit_rate to 1 after
    // construction makes the hit's exhaust of 10 also lower the limit, and that crashes the gauge.
    blade_.Gauge().SetForTest(BladeGauge::STATE_NORMAL, 30, 30, 0);
    rules_.energy.exhaust_limit_rate = 1;
    blade_.Swing(false);
    blade_.HitEnemyBySwing(enemy_, {0, 0});
    EXPECT_TRUE(blade_.IsCrashed());
    EXPECT_EQ(fighter_.Count(ShortKey("Crash")), 1);
    EXPECT_EQ(fighter_.Count(SCORE_EVENT_CRASH), 1);
    ASSERT_EQ(fighter_.drops.size(), 2u) << "the crash's items, then the hit's";
    EXPECT_EQ(fighter_.drops[0].count, 8) << "CrashItemNum";
    EXPECT_EQ(fighter_.drops[0].at, Vec2(210, 380)) << "at the blade";
    EXPECT_EQ(fighter_.drops[1].count, 3) << "HitItemNum";
    fighter_.Forget();
    SpyEnemy second;
    second.exhaust = 20;
    blade_.HitEnemyBySwing(second, {0, 0});
    EXPECT_EQ(fighter_.Count(SCORE_EVENT_CRASH), 0) << "a crashed gauge crashes once";

    // A blade on its own spy, whose gauge crashes in a plain Update. The crash happens with no
    // effect, item or score.
    SpyFighter idle;
    PlayerBlade quiet(idle, rules_);
    quiet.Gauge().SetForTest(BladeGauge::STATE_NORMAL, 25, 20, 0);
    quiet.Update();
    EXPECT_TRUE(quiet.IsCrashed());
    EXPECT_TRUE(idle.effects.empty() && idle.drops.empty() && idle.events.empty());
}

TEST_F(BladeTest, ReloadDropsTheMissingShareOfItemsAndCancelFillsTheBuffer)
{
    // With the limit at 40, 60 of 100 is missing. ReloadItemNum 10 times 0.6 gives 6 items.
    blade_.Gauge().SetForTest(BladeGauge::STATE_NORMAL, 40, 40, 0);
    ASSERT_TRUE(blade_.CanReload());
    blade_.Reload();
    EXPECT_EQ(fighter_.Items(), 6);
    EXPECT_EQ(blade_.Gauge().State(), BladeGauge::STATE_RELOADING);
    EXPECT_FALSE(blade_.CanReload());
    struct Case {
        float limit;
        int reload_item_num;
        int items;
    };
    // The count rounds down: limit 99 gives 10·0.01 = 0.1 → 0. It never goes below 0, even with a
    // negative ReloadItemNum. It saturates at INT_MAX, both for a huge negative limit and for an
    // INT_MAX item count.
    const Case counts[] = {{0, 10, 10}, {99, 10, 0}, {40, -10, 0}, {-1e30f, 10, INT_MAX}, {0, INT_MAX, INT_MAX}};
    for (const Case& c : counts) {
        SpyFighter fighter;
        // rules_ is shared with blade_, so this change stays in effect for the rest of the test.
        rules_.reload_item_num = c.reload_item_num;
        PlayerBlade blade(fighter, rules_);
        blade.Gauge().SetForTest(BladeGauge::STATE_NORMAL, c.limit, 0, 0);
        blade.Reload();
        EXPECT_EQ(fighter.Items(), c.items) << "A " << c.limit << " ReloadItemNum " << c.reload_item_num;
    }

    blade_.Reset();
    blade_.Swing(false);
    blade_.HitEnemyBySwing(enemy_, {0, 0});
    blade_.Stop();
    ASSERT_TRUE(blade_.CanCancel());
    fighter_.Forget();
    // The expected results of a cancel: the buffer fills to 100, the delay clears, the window
    // closes, the no-reload timer restarts at not_reload_time (30), and one CANCEL event is
    // scored.
    blade_.Cancel();
    EXPECT_EQ(blade_.Gauge().Buffer(), 100);
    EXPECT_EQ(blade_.Delay(), 0);
    EXPECT_FALSE(blade_.CanCancel());
    EXPECT_EQ(blade_.NoReload(), 30);
    EXPECT_EQ(fighter_.Count(SCORE_EVENT_CANCEL), 1);
}

// The delay (4 after the hit) and the cancel window (20) hold for 5 frames while swinging. After
// Stop, one Update takes each down by 1, to 3 and 19. StartCharge shuts the window, and the delay
// holds again while charging.
TEST_F(BladeTest, TimersStandStillWhileChargingOrSwinging)
{
    blade_.Swing(false);
    blade_.HitEnemyBySwing(enemy_, {0, 0});
    EXPECT_EQ(blade_.Delay(), 4);
    for (int frame = 0; frame < 5; ++frame)
        blade_.Update();
    EXPECT_EQ(blade_.Delay(), 4) << "swinging";
    EXPECT_EQ(blade_.CancelWindow(), 20) << "swinging";
    blade_.Stop();
    blade_.Update();
    EXPECT_EQ(blade_.Delay(), 3);
    EXPECT_EQ(blade_.CancelWindow(), 19);
    blade_.StartCharge({0, -1});
    EXPECT_EQ(blade_.CancelWindow(), 0) << "a charge closes the cancel window";
    for (int frame = 0; frame < 5; ++frame)
        blade_.Update();
    EXPECT_EQ(blade_.Delay(), 3) << "charging";
}

// The charge pays charge_exhaust_limit (2) from the limit only while the state counter is between
// charge_start_time (10) and charge_time (40). So 10 and 39 pay, while 9 and 40 do not. It never
// pays inside a ruler.
TEST_F(BladeTest, AChargePaysBetweenItsStartAndSmashTimesAndNeverCrashes)
{
    struct Case {
        int counter;
        bool in_ruler;
        float limit_after;
    };
    const Case cases[] = {{9, false, 100}, {10, false, 98}, {39, false, 98}, {40, false, 100}, {20, true, 100}};
    for (const Case& c : cases) {
        SpyFighter fighter;
        fighter.in_ruler = c.in_ruler;
        fighter.state_counter = c.counter;
        PlayerBlade blade(fighter, rules_);
        blade.StartCharge({0, -1});
        blade.Update();
        EXPECT_FLOAT_EQ(blade.Gauge().Limit(), c.limit_after) << "counter " << c.counter << (c.in_ruler ? " in ruler" : "");
    }
    fighter_.state_counter = 20;
    // From limit and energy 26, the charged frame leaves the limit at 25 with no crash. The next
    // idle Update then crashes the gauge.
    blade_.Gauge().SetForTest(BladeGauge::STATE_NORMAL, 26, 26, 0);
    blade_.StartCharge({0, -1});
    blade_.Update();
    EXPECT_FLOAT_EQ(blade_.Gauge().Limit(), 25);
    EXPECT_FALSE(blade_.IsCrashed()) << "the charge itself never crashes";
    blade_.Stop();
    blade_.Update();
    EXPECT_TRUE(blade_.IsCrashed()) << "the idle step does";
}

TEST_F(BladeTest, EnteringARulerRefillsACrashedGauge)
{
    // Crash alone shows the Crash effect but gives no items or score. Entering a ruler on the next
    // Update refills the gauge to STATE_NORMAL with 100 energy.
    blade_.Crash();
    EXPECT_TRUE(blade_.IsCrashed());
    EXPECT_EQ(fighter_.Count(ShortKey("Crash")), 1);
    EXPECT_TRUE(fighter_.drops.empty() && fighter_.events.empty()) << "Crash gives no items or score";
    fighter_.in_ruler = true;
    blade_.Update();
    EXPECT_EQ(blade_.Gauge().State(), BladeGauge::STATE_NORMAL);
    EXPECT_EQ(blade_.Gauge().Energy(), 100);
    blade_.Swing(false);
    EXPECT_EQ(blade_.Delay(), 3) << "RulerDelay";
    enemy_.exhaust = 50;
    blade_.HitEnemyBySwing(enemy_, {0, 0});
    EXPECT_EQ(blade_.Gauge().Energy(), 100) << "no exhaustion inside a ruler";
}

// An attack with repulse set shows Repulse at once, but IsRepulsed turns true only at the next
// Update and clears at the one after. An attack without repulse shows Hit and opens the cancel
// window of 20.
TEST_F(BladeTest, AnAttackOnTheBladeRepulsesAtTheNextSwingStep)
{
    blade_.Swing(false);
    EXPECT_TRUE(blade_.HitAttack(5, true, {0, 0}));
    EXPECT_EQ(fighter_.Count(ShortKey("Repulse")), 1);
    blade_.Update();
    EXPECT_TRUE(blade_.IsRepulsed()) << "the pending repulse";
    blade_.Update();
    EXPECT_FALSE(blade_.IsRepulsed());
    fighter_.Forget();
    EXPECT_TRUE(blade_.HitAttack(5, false, {0, 0}));
    EXPECT_EQ(fighter_.Count(ShortKey("Hit")), 1);
    EXPECT_EQ(blade_.CancelWindow(), 20);
    // With the blade infinite, even an attack of 50 leaves the energy unchanged.
    fighter_.infinite = true;
    const float energy = blade_.Gauge().Energy();
    blade_.HitAttack(50, true, {0, 0});
    EXPECT_EQ(blade_.Gauge().Energy(), energy) << "BladeInfinite";
}

TEST_F(BladeTest, WhenTheBladeMayChargeReloadOrCancel)
{
    EXPECT_TRUE(blade_.CanCharge());
    EXPECT_FALSE(blade_.CanReload()) << "full";
    EXPECT_FALSE(blade_.CanCancel());
    blade_.RestartDelay();
    EXPECT_FALSE(blade_.CanCharge()) << "delay";
    blade_.Reset();
    // Energy 25 with an empty buffer cannot charge, but a buffer of 26 on top allows it. The
    // buffer therefore counts toward the energy a charge needs.
    blade_.Gauge().SetForTest(BladeGauge::STATE_NORMAL, 100, 25, 0);
    EXPECT_FALSE(blade_.CanCharge()) << "energy at the floor";
    blade_.Gauge().SetForTest(BladeGauge::STATE_NORMAL, 100, 25, 26);
    EXPECT_TRUE(blade_.CanCharge()) << "the buffer counts";
    blade_.Swing(false);
    EXPECT_FALSE(blade_.CanCharge()) << "swinging";
    EXPECT_FALSE(blade_.CanReload()) << "swinging";
    blade_.Stop();
    EXPECT_FALSE(blade_.CanReload()) << "no-reload timer";
    // The ruler's Update lets the next swing take RulerDelay. An "End" notification during the
    // swing then marks its end.
    fighter_.in_ruler = true;
    blade_.Update();
    blade_.Swing(false);
    blade_.Update();
    fighter_.notifications = {{"End", ""}};
    blade_.Update();
    fighter_.notifications.clear();
    EXPECT_TRUE(blade_.SwingEndReached());
    blade_.Reset();
    fighter_.in_ruler = true;
    blade_.Update();
    blade_.Swing(false);
    // The "End" notification stays raised for 3 frames. That would cover RulerDelay (3) if the
    // delay ran, yet charging stays blocked.
    fighter_.notifications = {{"End", ""}};
    for (int frame = 0; frame < 3; ++frame)
        blade_.Update();
    fighter_.notifications.clear();
    EXPECT_FALSE(blade_.CanCharge()) << "the delay does not run while swinging";
    fighter_.notifications = {{"Blade", "Invisible"}};
    blade_.Update();
    EXPECT_FALSE(blade_.IsEffectVisible());
    fighter_.notifications = {{"Blade", "Visible"}};
    blade_.Update();
    fighter_.notifications.clear();
    EXPECT_TRUE(blade_.IsEffectVisible());
    // The Update after Refuse is expected to leave the refusal blink at 6.
    blade_.Refuse();
    blade_.Update();
    EXPECT_EQ(blade_.RefusalBlink(), 6);
}

// Assumes the shape is a line and returns the Euclidean distance between its ends.
float LengthOf(const CollideShape* shape)
{
    const auto* line = static_cast<const CollideShapeLine*>(shape);
    const Vec2 a = line->GetStartPoint();
    const Vec2 b = line->GetEndPoint();
    return std::hypot(b.x - a.x, b.y - a.y);
}

// Assumes the shape is a line, as LengthOf does.
float RadiusOf(const CollideShape* shape)
{
    return static_cast<const CollideShapeLine*>(shape)->GetRadius();
}

TEST_F(BladeTest, TheBodyStrikesOnlyWhileSwingingWithTheShapeOfTheSwing)
{
    EXPECT_EQ(blade_.Body().GetGroup(), COLLISION_GROUP_PLAYER_BLADE);
    EXPECT_EQ(blade_.Body().Info().kind, COLLISION_KIND_PLAYER_BLADE);
    EXPECT_EQ(blade_.Body().Info().owner, &blade_);
    // The probe looks for enemies, items and ground. It keeps the kind COLLISION_KIND_UNSET, so
    // only the body identifies as the blade.
    EXPECT_EQ(blade_.Probe().GetGroupMask(),
              (1 << COLLISION_GROUP_ENEMY) | (1 << COLLISION_GROUP_ITEM) | (1 << COLLISION_GROUP_GROUND));
    EXPECT_EQ(blade_.Probe().GetResultFlags(), 1);
    EXPECT_EQ(blade_.Probe().Info().kind, COLLISION_KIND_UNSET);
    EXPECT_FALSE(blade_.Body().IsEnabled());
    struct Case {
        bool smash;
        bool in_ruler;
        float length;
        float radius;
    };
    // A smash always takes the smash length and radius (72, 14), even inside a ruler. A plain
    // swing takes 56 and 10, or 64 and 12 in a ruler.
    const Case cases[] = {{false, false, 56, 10}, {true, false, 72, 14}, {false, true, 64, 12}, {true, true, 72, 14}};
    for (const Case& c : cases) {
        fighter_.in_ruler = c.in_ruler;
        blade_.Update();
        blade_.Swing(c.smash);
        const std::string what = std::string(c.smash ? "smash" : "swing") + (c.in_ruler ? " in ruler" : "");
        EXPECT_TRUE(blade_.Body().IsEnabled()) << what;
        EXPECT_NEAR(LengthOf(blade_.Body().GetShape()), c.length, 1e-3) << what;
        EXPECT_NEAR(LengthOf(blade_.Probe().GetShape()), c.length, 1e-3) << what;
        EXPECT_FLOAT_EQ(RadiusOf(blade_.Body().GetShape()), c.radius) << what;
        EXPECT_FLOAT_EQ(RadiusOf(blade_.Probe().GetShape()), c.radius) << what;
        blade_.Stop();
        EXPECT_FALSE(blade_.Body().IsEnabled()) << what;
        // After Stop the body is disabled but keeps the plain length for the current ruler state.
        EXPECT_NEAR(LengthOf(blade_.Body().GetShape()), c.in_ruler ? 64 : 56, 1e-3) << what << ", stopped";
    }
    blade_.Swing(false);
    blade_.Crash();
    EXPECT_FALSE(blade_.Body().IsEnabled()) << "crashed";
}

TEST_F(BladeTest, TheSwingingProbeHandsItsHitsToTheFighterNearestFirst)
{
    // The bone stands at (210, 380). The item at (210, 390) is 10 away and the enemy at (210, 420)
    // is 40 away, so the item must be handed over first.
    const Matrix far = Matrix::FromPosAngle({210, 420}, 0);
    const Matrix near = Matrix::FromPosAngle({210, 390}, 0);
    CollideObject enemy;
    enemy.SetShape(std::make_unique<CollideShapePoint>(4), COLLISION_GROUP_ENEMY);
    enemy.Info().kind = COLLISION_KIND_ENEMY;
    enemy.SetMatrix(&far);
    CollideObject item;
    item.SetShape(std::make_unique<CollideShapePoint>(4), COLLISION_GROUP_ITEM);
    item.Info().kind = COLLISION_KIND_ITEM;
    item.SetMatrix(&near);
    blade_.Update();
    EXPECT_TRUE(fighter_.delivered.empty()) << "idle";
    blade_.Swing(false);
    blade_.Update();
    EXPECT_EQ(fighter_.delivered, (std::vector<int>{COLLISION_KIND_ITEM, COLLISION_KIND_ENEMY}));
}

// The bone moves to (300, 100) and the enemy stands 20 units from it, inside the swing length of
// 56. Only a blade that follows the bone can reach it.
TEST_F(BladeTest, TheBodyAndProbeFollowTheBladeBoneEveryFrame)
{
    CollideObject enemy;
    const Matrix at = Matrix::FromPosAngle({300, 120}, 0);
    enemy.SetShape(std::make_unique<CollideShapePoint>(4), COLLISION_GROUP_ENEMY);
    enemy.Info().kind = COLLISION_KIND_ENEMY;
    enemy.SetMatrix(&at);
    fighter_.bone_at = {300, 100};
    blade_.Update();
    blade_.Swing(false);
    blade_.Update();
    EXPECT_FLOAT_EQ(blade_.Body().GetShape()->GetPosition().x, 300);
    EXPECT_FLOAT_EQ(blade_.Probe().GetShape()->GetPosition().y, 100);
    EXPECT_EQ(fighter_.delivered, (std::vector<int>{COLLISION_KIND_ENEMY})) << "the blade swung where its bone stands";
}

// The colour is compared as text so that a failure shows all four channels.
std::string Show(const Color& c)
{
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," + std::to_string(c.a);
}

// The gauge colour shows at half limit as (127, 197, 255). An open cancel window gives blue, a
// crash or energy at the floor gives dark grey, and a running delay gives grey. A swing shows the
// gauge colour instead of the delay's. Overdrive shows white over a crash, and a ruler shows white
// over a delay.
TEST_F(BladeTest, TheEffectColourTellsTheGaugeAndTheTimers)
{
    struct Case {
        const char* what;
        std::function<void(SpyFighter&, PlayerBlade&)> set_up;
        Color expected;
    };
    const Case cases[] = {
        {"full and idle", [](SpyFighter&, PlayerBlade&) {}, Color(255, 255, 255, 255)},
        {"half limit", [](SpyFighter&, PlayerBlade& b) { b.Gauge().SetForTest(BladeGauge::STATE_NORMAL, 50, 50, 0); },
         Color(127, 197, 255, 255)},
        {"cancel window",
         [](SpyFighter&, PlayerBlade& b) {
             b.Gauge().SetForTest(BladeGauge::STATE_NORMAL, 50, 50, 0);
             b.Swing(false);
             SpyEnemy enemy;
             b.HitEnemyBySwing(enemy, {0, 0});
             b.Stop();
         },
         Color(32, 32, 255, 255)},
        {"crashed", [](SpyFighter&, PlayerBlade& b) { b.Crash(); }, Color(32, 32, 32, 255)},
        {"energy at the floor",
         [](SpyFighter&, PlayerBlade& b) { b.Gauge().SetForTest(BladeGauge::STATE_NORMAL, 50, 25, 0); },
         Color(32, 32, 32, 255)},
        {"delay", [](SpyFighter&, PlayerBlade& b) { b.RestartDelay(); }, Color(64, 64, 64, 255)},
        {"swinging during the delay",
         [](SpyFighter&, PlayerBlade& b) {
             b.Gauge().SetForTest(BladeGauge::STATE_NORMAL, 50, 50, 0);
             b.Swing(false);
         },
         Color(127, 197, 255, 255)},
        {"overdrive",
         [](SpyFighter& f, PlayerBlade& b) {
             f.overdriving = true;
             b.Crash();
         },
         Color(255, 255, 255, 255)},
        {"ruler",
         [](SpyFighter& f, PlayerBlade& b) {
             f.in_ruler = true;
             b.Update();
             b.RestartDelay();
         },
         Color(255, 255, 255, 255)},
    };
    for (const Case& c : cases) {
        SpyFighter fighter;
        PlayerBlade blade(fighter, rules_);
        c.set_up(fighter, blade);
        EXPECT_EQ(Show(blade.EffectColor()), Show(c.expected)) << c.what;
    }
}

TEST_F(BladeTest, TheEffectFollowsTheRulerAndHidesWithTheFighter)
{
    // No trail is made on the first Update. By the third there is exactly one.
    blade_.Update();
    EXPECT_TRUE(fighter_.effects.empty()) << "not before the second frame";
    blade_.Update();
    blade_.Update();
    EXPECT_EQ(fighter_.Count(ShortKey("Trail")), 1);
    fighter_.Forget();
    fighter_.in_ruler = true;
    blade_.Update();
    EXPECT_EQ(fighter_.Count(ShortKey("RulFx")), 1) << "entering a ruler";
    fighter_.Forget();
    // Leaving the ruler brings the trail back, and the frame's own attempt adds a second Trail
    // request.
    fighter_.in_ruler = false;
    blade_.Update();
    EXPECT_EQ(fighter_.Count(ShortKey("Trail")), 2) << "leaving a ruler, and the frame's own try";
    EXPECT_TRUE(blade_.IsEffectShown());
    fighter_.notifications = {{"Blade", "Invisible"}};
    blade_.Update();
    EXPECT_FALSE(blade_.IsEffectShown());
    fighter_.notifications = {{"Blade", "Visible"}};
    blade_.Update();
    fighter_.notifications.clear();
    // IsEffectShown turns false for a dead fighter without another Update.
    fighter_.dead = true;
    EXPECT_FALSE(blade_.IsEffectShown());
}

// The blade with a real effect: the game's spark stands in for its trail.
class BladeEffectTest : public SpriteFrameTest {
protected:
    // cache_ and loaded_ come from SpriteFrameTest. The loaded spark is kept in loaded_. EXPECT_NE
    // only records a missing spark, so the test's ASSERT_NE on the trail then stops it.
    BladeEffectTest()
    {
        CollideWorld::Create();
        fighter_.effect_manager = &effects_;
        EffectResource* spark = cache_.LoadOrShare<EffectResource>("Data/Effect/Spark.xml");
        EXPECT_NE(spark, nullptr);
        if (spark)
            loaded_.push_back(spark);
        fighter_.effect_file = spark ? spark->Get() : nullptr;
    }
    // The blade is released first, then the effects are cleared, and only then is the world
    // destroyed.
    ~BladeEffectTest() override
    {
        blade_.reset();
        effects_.Clear();
        CollideWorld::Destroy();
    }

    EffectManager effects_;
    SpyFighter fighter_;
    BladeBlock rules_ = Rules();
    // Held by pointer so the destructor can release the blade before the effects it made.
    std::unique_ptr<PlayerBlade> blade_ = std::make_unique<PlayerBlade>(fighter_, rules_);
};

// The blade reads "Blade" during its own update, as the dash and the overdrive read theirs, so
// the effect shows or hides in the frame that raised it.
TEST_F(BladeEffectTest, TheBladeNotificationShowsOrHidesTheEffectInItsOwnFrame)
{
    // Three Updates, as in TheEffectFollowsTheRulerAndHidesWithTheFighter, are needed before the
    // trail exists.
    for (int frame = 0; frame < 3; ++frame)
        blade_->Update();
    EffectInstance* trail = fighter_.last_effect;
    ASSERT_NE(trail, nullptr);
    EXPECT_TRUE(trail->IsVisible());
    fighter_.notifications = {{"Blade", "Invisible"}};
    blade_->Update();
    EXPECT_FALSE(trail->IsVisible()) << "hidden in the frame of \"Invisible\"";
    fighter_.notifications.clear();
    blade_->Update();
    EXPECT_FALSE(trail->IsVisible()) << "until told otherwise";
    fighter_.notifications = {{"Blade", "Visible"}};
    blade_->Update();
    EXPECT_TRUE(trail->IsVisible()) << "shown in the frame of \"Visible\"";
}

}  // namespace
