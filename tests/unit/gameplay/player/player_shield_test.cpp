/*
 * Checks PlayerShield, which takes damage on a gauge of 100, breaks when it empties and spends one
 * of three counts, and regenerates first the gauge and then a recovery that buys a count back.
 * SpyShieldFighter answers the shield's calls with a fixed position and switches the tests set,
 * and records every callback. The timings and rates come from ShieldRules, and each Update
 * advances the shield's timers by one frame.
 */
#include "gameplay/player/player_shield.h"

#include <gtest/gtest.h>

#include <vector>

#include "gameplay/player/player_data.h"
#include "gameplay/player/shield_fighter.h"

namespace {

// Fixed position and settable switches, with a counter or list for each callback the shield makes.
class SpyShieldFighter : public ShieldFighter {
public:
    Vec2 Position() const override { return {200, 400}; }
    bool IsNodamage() const override { return nodamage; }
    bool IsShieldInfinite() const override { return infinite; }
    void DropItems(int count, const Vec2&, float) override { items += count; }
    void AttractAllItems() override { ++attracts; }
    void StartAutoCollect() override { ++auto_collects; }
    void ScoreEvent(SCORE_EVENT event, float) override { events.push_back(event); }
    void ResetNoDamageTime() override { ++no_damage_resets; }
    // Records the key and returns no instance, so every effect the shield starts here comes back
    // null.
    EffectInstance* CreateEffect(const ShortKey& key, const Matrix&) override
    {
        effects.push_back(key);
        return nullptr;
    }

    // Number of times the event was scored.
    int Count(SCORE_EVENT event) const
    {
        int n = 0;
        for (SCORE_EVENT e : events)
            n += e == event;
        return n;
    }

    bool nodamage = false;
    bool infinite = false;
    int items = 0;
    int attracts = 0;
    int auto_collects = 0;
    int no_damage_resets = 0;
    std::vector<SCORE_EVENT> events;
    std::vector<ShortKey> effects;
};

// Timings in frames and rates per unit of energy shared by all the shield tests.
ShieldBlock ShieldRules()
{
    ShieldBlock s;
    s.hit_effect = "Hit";
    s.break_effect = "Break";
    s.recovery_effect = "Recover";
    s.damage_invincible = 30;
    s.break_invincible = 90;
    s.revive_invincible = 120;
    s.damage_no_move = 10;
    s.break_time = 60;
    s.serial_damage_time = 20;
    s.normal_regen = 0.5f;
    s.item_regen = 2;
    s.normal_recovery = 0.25f;
    s.item_recovery = 10;
    s.break_num_max = 2;
    s.break_num_decay_rate = 0.05f;
    s.use_regen_energy = 0.3f;
    s.break_item_num = 12;
    s.item_speed = 1;
    return s;
}

class ShieldTest : public testing::Test {
protected:
    ShieldBlock rules_ = ShieldRules();
    SpyShieldFighter fighter_;
    // Declared after rules_ and fighter_, so both exist when the shield is built on them.
    PlayerShield shield_{fighter_, rules_};
};

TEST_F(ShieldTest, DamageLowersTheGaugeAndAnEmptyGaugeBreaksAShield)
{
    // A hit of 30 leaves 70 and starts 30 frames of invincibility and 10 without movement, with
    // one damage score, one reset of the no-damage time and the Hit effect.
    shield_.Damage(30);
    EXPECT_EQ(shield_.Gauge(), 70);
    EXPECT_EQ(shield_.Invincible(), 30);
    EXPECT_EQ(shield_.NoMove(), 10);
    EXPECT_EQ(shield_.State(), PlayerShield::STATE_NORMAL);
    EXPECT_EQ(fighter_.Count(SCORE_EVENT_DAMAGE), 1);
    EXPECT_EQ(fighter_.no_damage_resets, 1);
    EXPECT_EQ(fighter_.effects, std::vector<ShortKey>{ShortKey("Hit")});

    PlayerShield fresh(fighter_, rules_);
    fighter_.events.clear();
    fighter_.effects.clear();
    // A hit that empties the gauge breaks the shield: the count falls from 3 to 2, the gauge
    // refills to 100, invincibility is the break's 90, the break lasts 60, 12 items drop, and the
    // Break effect shows instead of Hit.
    fresh.Damage(100);
    EXPECT_EQ(fresh.State(), PlayerShield::STATE_BROKEN);
    EXPECT_EQ(fresh.Count(), 2);
    EXPECT_EQ(fresh.Gauge(), 100);
    EXPECT_EQ(fresh.Invincible(), 90);
    EXPECT_EQ(fresh.NoMove(), 0);
    EXPECT_EQ(fresh.BreakTime(), 60);
    EXPECT_EQ(fresh.BreakNumber(), 1);
    EXPECT_EQ(fighter_.items, 12);
    EXPECT_EQ(fighter_.Count(SCORE_EVENT_DAMAGE), 1);
    EXPECT_EQ(fighter_.Count(SCORE_EVENT_BREAK), 1);
    EXPECT_EQ(fighter_.effects, std::vector<ShortKey>{ShortKey("Break")});
}

TEST_F(ShieldTest, TwoHitsInsideTheSerialWindowGiveOneSerialDamage)
{
    struct Case {
        int frames_between;
        int serial_events;
    };
    const Case cases[] = {{0, 1}, {19, 1}, {20, 0}, {40, 0}};
    for (const Case& c : cases) {
        SpyShieldFighter fighter;
        PlayerShield shield(fighter, rules_);
        shield.Damage(10);
        // A second hit scores a serial damage only if fewer than 20 updates ran since the first:
        // 19 does, 20 does not.
        for (int frame = 0; frame < c.frames_between; ++frame)
            shield.Update();
        shield.Damage(10);
        EXPECT_EQ(fighter.Count(SCORE_EVENT_SERIAL_DAMAGE), c.serial_events) << c.frames_between << " frames between";
        EXPECT_EQ(fighter.Count(SCORE_EVENT_DAMAGE), 2);
    }
}

TEST_F(ShieldTest, ABreakRunsOutAndPullsTheItems)
{
    shield_.Damage(100);
    // The break lasts 60 updates: still broken after 59, normal after the 60th, which attracts the
    // items.
    for (int frame = 0; frame < 59; ++frame)
        shield_.Update();
    EXPECT_EQ(shield_.State(), PlayerShield::STATE_BROKEN);
    EXPECT_EQ(fighter_.attracts, 0);
    shield_.Update();
    EXPECT_EQ(shield_.State(), PlayerShield::STATE_NORMAL);
    EXPECT_EQ(fighter_.attracts, 1);
    shield_.Damage(100);
    // EndBreak ends a break at once, zeroes its time and attracts the items as well.
    shield_.EndBreak();
    EXPECT_EQ(shield_.State(), PlayerShield::STATE_NORMAL);
    EXPECT_EQ(shield_.BreakTime(), 0);
    EXPECT_EQ(fighter_.attracts, 2);
}

TEST_F(ShieldTest, TheLastBreakLeavesTheDeadlyStateAndTheBreakNumberStopsAtItsMax)
{
    const int counts[] = {2, 1, 0, 0};
    const int break_numbers[] = {1, 2, 2, 2};
    const float gauges[] = {100, 100, 0, 0};
    // Each break takes a count, 3 down to 0, and the break number stops at the maximum of 2; the
    // last break leaves the gauge at 0 instead of refilling it.
    for (int i = 0; i < 4; ++i) {
        shield_.Damage(100);
        EXPECT_EQ(shield_.Count(), counts[i]) << "break " << i + 1;
        EXPECT_EQ(shield_.BreakNumber(), break_numbers[i]) << "break " << i + 1;
        EXPECT_EQ(shield_.Gauge(), gauges[i]) << "break " << i + 1;
    }
    EXPECT_TRUE(shield_.IsDeadly());
    // Two breaks cost 2 x 0.05 a frame of the 0.25 that one unit of energy brings.
    shield_.SetForTest(100, 1, 0);
    shield_.Regen(1);
    EXPECT_FLOAT_EQ(shield_.Recovery(), 0.15f);
}

TEST_F(ShieldTest, RegenerationFillsTheGaugeThenTheRecoveryAndPassesOnTheRest)
{
    struct Case {
        float gauge;
        int count;
        float recovery;
        bool item;
        float offered;
        float gauge_after;
        int count_after;
        float recovery_after;
        float left;
    };
    const Case cases[] = {
        {50, 3, 0, false, 1, 50.5f, 3, 0, 0.7f},
        {99.8f, 2, 0, false, 1, 100, 2, 0, 0.7f},
        {100, 2, 10, false, 1, 100, 2, 10.25f, 0.7f},
        {100, 2, 99.9f, false, 1, 100, 3, 0, 0.7f},
        {100, 3, 0, false, 1, 100, 3, 0, 1},
        {0, 0, 0, false, 1, 0, 0, 0, 1},
        {50, 3, 0, true, 1, 52, 3, 0, 0.7f},
        {100, 3, 0, true, 1, 100, 3, 0, 1},
        {100, 1, 0, true, 1, 100, 1, 10, 0.7f},
        {0, 0, 0, true, 1, 0, 0, 10, 0.7f},
        {0, 0, 95, true, 1, 100, 1, 0, 0.7f},
        {100, 2, 95, true, 0.1f, 100, 2, 96, 0},
    };
    for (const Case& c : cases) {
        SpyShieldFighter fighter;
        PlayerShield shield(fighter, rules_);
        shield.SetForTest(c.gauge, c.count, c.recovery);
        // Energy fills the gauge first, 0.5 per unit or 2 for an item, up to 100; with a full
        // gauge and fewer than 3 counts it feeds the recovery, 0.25 per unit or 10 per item unit,
        // so 0.1 of item energy adds 1. Once used, x minus 0.3 comes back, never below 0; with 3
        // counts, or at count 0 without an item, all of x comes back. An item at count 0 and
        // recovery 95 reaches 105, buying a count and a full gauge.
        const float left = c.item ? shield.ItemRegen(c.offered) : shield.Regen(c.offered);
        const std::string what = std::string(c.item ? "item " : "regen ") + std::to_string(c.offered) + " on gauge " +
            std::to_string(c.gauge) + " count " + std::to_string(c.count) + " recovery " + std::to_string(c.recovery);
        EXPECT_FLOAT_EQ(shield.Gauge(), c.gauge_after) << what;
        EXPECT_EQ(shield.Count(), c.count_after) << what;
        EXPECT_FLOAT_EQ(shield.Recovery(), c.recovery_after) << what;
        EXPECT_NEAR(left, c.left, 1e-6) << what;
        // A count bought back is the only case that starts auto-collect and shows an effect.
        const bool recovered = c.count_after > c.count;
        EXPECT_EQ(fighter.auto_collects, recovered ? 1 : 0) << what;
        EXPECT_EQ(fighter.effects.size(), recovered ? 1u : 0u) << what;
    }
}

TEST_F(ShieldTest, TheRecoveryPenaltyMayGoBelowZeroButTheBarsStayInRange)
{
    // With a decay rate of 1, two breaks take 2 per unit from the 0.25, so the recovery turns
    // negative.
    rules_.break_num_decay_rate = 1;
    shield_.Damage(100);
    shield_.Damage(100);
    shield_.Regen(1);
    EXPECT_FLOAT_EQ(shield_.Recovery(), 0.25f - 2) << "the arithmetic is kept";
    // RecoveryRatio clamps at 0, while GaugeRatio is the gauge over 100, 0.4 for 40.
    EXPECT_EQ(shield_.RecoveryRatio(), 0) << "the bar does not mirror";
    shield_.SetForTest(100, 2, 100);
    EXPECT_EQ(shield_.GaugeRatio(), 1);
    shield_.SetForTest(40, 2, 100);
    EXPECT_FLOAT_EQ(shield_.GaugeRatio(), 0.4f);
}

TEST_F(ShieldTest, SwitchesResetAndRevive)
{
    fighter_.nodamage = true;
    // With nodamage set the gauge stays at 100, but invincibility, the score and the effect still
    // follow the hit.
    shield_.Damage(30);
    EXPECT_EQ(shield_.Gauge(), 100) << "PlayerNodamage keeps the gauge";
    EXPECT_EQ(shield_.Invincible(), 30);
    EXPECT_EQ(fighter_.Count(SCORE_EVENT_DAMAGE), 1);
    EXPECT_EQ(fighter_.effects.size(), 1u);
    fighter_.nodamage = false;
    fighter_.infinite = true;
    // With infinite set a break spends no count and no break number, yet the shield still breaks.
    shield_.Damage(100);
    EXPECT_EQ(shield_.Count(), 3) << "ShieldInfinite";
    EXPECT_EQ(shield_.BreakNumber(), 0);
    EXPECT_EQ(shield_.State(), PlayerShield::STATE_BROKEN);
    fighter_.infinite = false;
    shield_.Damage(100);
    shield_.Damage(100);
    shield_.Damage(60);
    // Reset restores the full gauge, three counts and no breaks, in the normal state with all
    // timers at zero.
    shield_.Reset();
    EXPECT_EQ(shield_.Gauge(), 100);
    EXPECT_EQ(shield_.Count(), 3);
    EXPECT_EQ(shield_.BreakNumber(), 0);
    EXPECT_EQ(shield_.State(), PlayerShield::STATE_NORMAL);
    EXPECT_EQ(shield_.Invincible(), 0);
    EXPECT_EQ(shield_.NoMove(), 0);
    EXPECT_EQ(shield_.BreakTime(), 0);
    // Revive starts the 120 frames of revive invincibility and attracts the items.
    shield_.Revive();
    EXPECT_EQ(shield_.Invincible(), 120);
    EXPECT_GE(fighter_.attracts, 1);
}

}  // namespace
