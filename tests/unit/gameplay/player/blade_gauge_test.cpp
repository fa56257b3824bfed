/*
 * Checks BladeGauge against the rates of Rates(). The gauge holds a limit A, an energy B kept at
 * or under A, and a buffer C above them, and is in a normal, reloading or crashed state. Each
 * table case builds a fresh gauge and forces its before-values through SetForTest. It then makes
 * one call and compares all four values with ExpectGauge, and Show names the before-values in
 * every failure message. The expected numbers are traced by hand from Rates().
 */
#include "gameplay/player/blade_gauge.h"

#include <gtest/gtest.h>

#include <string>

#include "gameplay/player/player_data.h"

namespace {

using STATE = BladeGauge::STATE;

// The four values of one gauge, in the order SetForTest takes them and Show prints them as state,
// A, B and C.
struct Gauge {
    STATE state;
    float limit;
    float energy;
    float buffer;
};

std::string Show(const Gauge& g)
{
    return "state " + std::to_string(g.state) + " A " + std::to_string(g.limit) + " B " + std::to_string(g.energy) +
        " C " + std::to_string(g.buffer);
}

BladeEnergyBlock Rates()
{
    BladeEnergyBlock e;
    e.exhaust_energy_rate = 1;
    e.exhaust_limit_rate = 1;
    e.normal_regen = 0.5f;
    e.normal_limit_regen = 0.25f;
    e.item_regen = 1.5f;
    e.item_limit_regen = 1.25f;
    e.reload_regen = 2;
    e.crash_regen = 3;
    e.cancel_energy_decay = 2;
    e.use_regen_energy = 0.4f;
    e.use_limit_energy = 0.3f;
    e.use_reload_energy = 0.7f;
    return e;
}

void ExpectGauge(const BladeGauge& gauge, const Gauge& expected, const std::string& what)
{
    EXPECT_EQ(gauge.State(), expected.state) << what;
    EXPECT_FLOAT_EQ(gauge.Limit(), expected.limit) << what;
    EXPECT_FLOAT_EQ(gauge.Energy(), expected.energy) << what;
    EXPECT_FLOAT_EQ(gauge.Buffer(), expected.buffer) << what;
}

TEST(BladeGauge, StartsFullWithoutBuffer)
{
    const BladeEnergyBlock rates = Rates();
    BladeGauge gauge(&rates);
    ExpectGauge(gauge, {BladeGauge::STATE_NORMAL, 100, 100, 0}, "new");
}

TEST(BladeGauge, PayingTakesTheBufferFirstAndExhaustCrashesAtTheFloor)
{
    struct Case {
        Gauge before;
        bool exhaust;
        float energy_cost;
        float limit_cost;
        Gauge after;
    };
    // Use takes B's cost from the buffer first, then from B, and lowers A by the limit cost. B at
    // 80 paying 30 with A 100 paying 10 ends at 50 and 90. B at 10 paying 30 stops at 0. Lowering
    // A from 30 to 20 pulls B down to 20, since B never stays above A.
    const Case cases[] = {
        // The buffer pays 60 of 100 and ends at or below B: B takes the rest of it.
        {{BladeGauge::STATE_NORMAL, 100, 50, 100}, false, 60, 0, {BladeGauge::STATE_NORMAL, 100, 40, 0}},
        {{BladeGauge::STATE_NORMAL, 100, 50, 100}, false, 30, 0, {BladeGauge::STATE_NORMAL, 100, 50, 70}},
        {{BladeGauge::STATE_NORMAL, 100, 80, 0}, false, 30, 10, {BladeGauge::STATE_NORMAL, 90, 50, 0}},
        {{BladeGauge::STATE_NORMAL, 100, 10, 0}, false, 30, 0, {BladeGauge::STATE_NORMAL, 100, 0, 0}},
        {{BladeGauge::STATE_NORMAL, 30, 30, 0}, false, 0, 10, {BladeGauge::STATE_NORMAL, 20, 20, 0}},
        {{BladeGauge::STATE_NORMAL, 5, 5, 0}, false, 0, 10, {BladeGauge::STATE_NORMAL, 0, 0, 0}},
        // Exhaust pays through rates of 1 each: the limit at 25 or below crashes.
        {{BladeGauge::STATE_NORMAL, 40, 40, 0}, true, 15, 0, {BladeGauge::STATE_CRASHED, 25, 0, 0}},
        {{BladeGauge::STATE_NORMAL, 40, 40, 0}, true, 14, 0, {BladeGauge::STATE_NORMAL, 26, 26, 0}},
        {{BladeGauge::STATE_NORMAL, 100, 50, 100}, true, 60, 0, {BladeGauge::STATE_NORMAL, 40, 40, 0}},
    };
    const BladeEnergyBlock rates = Rates();
    for (const Case& c : cases) {
        BladeGauge gauge(&rates);
        gauge.SetForTest(c.before.state, c.before.limit, c.before.energy, c.before.buffer);
        // Exhaust lowers A by the cost times the exhaust limit rate of 1. A at 40 less 15 lands on
        // the floor of 25, so the gauge crashes and B drops to 0, while 14 leaves 26 and no crash.
        // With a buffer of 100, a cost of 60 still lowers A to 40. The buffer falls to 40, under
        // B's 50, so B takes that 40 and the buffer empties.
        if (c.exhaust)
            gauge.Exhaust(c.energy_cost);
        else
            gauge.Use(c.energy_cost, c.limit_cost);
        ExpectGauge(gauge, c.after,
                    Show(c.before) + (c.exhaust ? " exhaust " : " use ") + std::to_string(c.energy_cost) + "/" +
                        std::to_string(c.limit_cost));
    }
}

TEST(BladeGauge, RegenerationFillsByStateAndPassesOnWhatIsLeft)
{
    struct Case {
        Gauge before;
        bool item;
        float offered;
        Gauge after;
        float left;
    };
    // Normal regen works in steps. For A 80, B 50 and 1 offered, B gains 0.5 and costs
    // UseRegenEnergy 0.4, leaving 0.6. A then gains 0.25 × 0.6 = 0.15 and costs 0.3, so 0.3 is
    // returned. When B already equals A, A gets 0.25 and 0.7 returns. When A is full, B is charged
    // 0.4 even if it needed only 0.2. An offer of 0.2 gives B 0.1 and returns nothing; zero or
    // negative offers change nothing.
    const Case cases[] = {
        // Normal: B climbs to A first, paying UseRegenEnergy, then A pays UseLimitEnergy.
        {{BladeGauge::STATE_NORMAL, 80, 50, 0}, false, 1, {BladeGauge::STATE_NORMAL, 80.15f, 50.5f, 0}, 0.3f},
        {{BladeGauge::STATE_NORMAL, 80, 80, 0}, false, 1, {BladeGauge::STATE_NORMAL, 80.25f, 80, 0}, 0.7f},
        {{BladeGauge::STATE_NORMAL, 100, 60, 0}, false, 1, {BladeGauge::STATE_NORMAL, 100, 60.5f, 0}, 0.6f},
        {{BladeGauge::STATE_NORMAL, 100, 99.8f, 0}, false, 1, {BladeGauge::STATE_NORMAL, 100, 100, 0}, 0.6f},
        {{BladeGauge::STATE_NORMAL, 100, 100, 0}, false, 1, {BladeGauge::STATE_NORMAL, 100, 100, 0}, 1},
        {{BladeGauge::STATE_NORMAL, 80, 50, 0}, false, 0.2f, {BladeGauge::STATE_NORMAL, 80, 50.1f, 0}, 0},
        {{BladeGauge::STATE_NORMAL, 80, 50, 0}, false, 0, {BladeGauge::STATE_NORMAL, 80, 50, 0}, 0},
        {{BladeGauge::STATE_NORMAL, 80, 50, 0}, false, -1, {BladeGauge::STATE_NORMAL, 80, 50, 0}, 0},
        // Reloading and crashed raise A and B together at their own rates.
        {{BladeGauge::STATE_RELOADING, 40, 40, 0}, false, 1, {BladeGauge::STATE_RELOADING, 42, 42, 0}, 0.3f},
        {{BladeGauge::STATE_CRASHED, 40, 40, 0}, false, 1, {BladeGauge::STATE_CRASHED, 43, 43, 0}, 0.3f},
        {{BladeGauge::STATE_CRASHED, 99, 99, 0}, false, 1, {BladeGauge::STATE_CRASHED, 100, 100, 0}, 0.3f},
        // Items: their own rates in the normal state, the item limit rate for both otherwise.
        {{BladeGauge::STATE_NORMAL, 80, 50, 0}, true, 1, {BladeGauge::STATE_NORMAL, 80.75f, 51.5f, 0}, 0.3f},
        {{BladeGauge::STATE_RELOADING, 40, 40, 0}, true, 1, {BladeGauge::STATE_RELOADING, 41.25f, 41.25f, 0}, 0.3f},
        {{BladeGauge::STATE_CRASHED, 40, 40, 0}, true, 2, {BladeGauge::STATE_CRASHED, 42.5f, 42.5f, 0}, 1.3f},
        {{BladeGauge::STATE_NORMAL, 80, 50, 0}, true, -2, {BladeGauge::STATE_NORMAL, 80, 50, 0}, 0},
    };
    const BladeEnergyBlock rates = Rates();
    for (const Case& c : cases) {
        BladeGauge gauge(&rates);
        gauge.SetForTest(c.before.state, c.before.limit, c.before.energy, c.before.buffer);
        // Items follow the same steps: B gains 1.5 and A gains 1.25 × 0.6. Reloading and crashed
        // gauges add offered × their rate to A and B together and cost UseReloadEnergy 0.7. A
        // crashed item offer of 2 gives 2.5 and returns 1.3, and a crashed 99 stops at 100.
        const float left = c.item ? gauge.ItemRegen(c.offered) : gauge.Regen(c.offered);
        const std::string what = Show(c.before) + (c.item ? " item " : " regen ") + std::to_string(c.offered);
        ExpectGauge(gauge, c.after, what);
        // The returned amount is a difference of floats such as 1 − 0.4 − 0.3, so it is compared
        // with a tolerance.
        EXPECT_NEAR(left, c.left, 1e-6) << what;
    }
}

TEST(BladeGauge, AFrameDecaysTheBufferAndEndsARefillAtFullEnergy)
{
    struct Case {
        Gauge before;
        bool charging;
        Gauge after;
    };
    // Unless charging, Step lowers the buffer by CancelEnergyDecay 2, so 60 becomes 58. A buffer
    // at or under B is then dropped to 0, even while charging: 51 decays to 49, under B's 50, and
    // goes. A reloading or crashed gauge whose B has reached 100 turns normal, while a crashed 99
    // waits.
    const Case cases[] = {
        {{BladeGauge::STATE_NORMAL, 100, 50, 60}, false, {BladeGauge::STATE_NORMAL, 100, 50, 58}},
        {{BladeGauge::STATE_NORMAL, 100, 50, 60}, true, {BladeGauge::STATE_NORMAL, 100, 50, 60}},
        {{BladeGauge::STATE_NORMAL, 100, 50, 51}, false, {BladeGauge::STATE_NORMAL, 100, 50, 0}},
        {{BladeGauge::STATE_NORMAL, 100, 50, 50}, true, {BladeGauge::STATE_NORMAL, 100, 50, 0}},
        {{BladeGauge::STATE_NORMAL, 100, 50, 1}, false, {BladeGauge::STATE_NORMAL, 100, 50, 0}},
        {{BladeGauge::STATE_RELOADING, 100, 100, 0}, false, {BladeGauge::STATE_NORMAL, 100, 100, 0}},
        {{BladeGauge::STATE_CRASHED, 100, 100, 0}, true, {BladeGauge::STATE_NORMAL, 100, 100, 0}},
        {{BladeGauge::STATE_CRASHED, 99, 99, 0}, false, {BladeGauge::STATE_CRASHED, 99, 99, 0}},
    };
    const BladeEnergyBlock rates = Rates();
    for (const Case& c : cases) {
        BladeGauge gauge(&rates);
        gauge.SetForTest(c.before.state, c.before.limit, c.before.energy, c.before.buffer);
        gauge.Step(c.charging);
        ExpectGauge(gauge, c.after, Show(c.before) + (c.charging ? " charging" : ""));
    }
}

TEST(BladeGauge, RedRatioChargeEnergyAndAttackFactor)
{
    struct Case {
        Gauge gauge;
        float red;
        bool can_charge;
        float attack_factor;  // limit rate 0.5, energy rate 0.25
    };
    // In the normal state RedRatio is the smaller of B and 25, over 100, so B 20 gives 0.2.
    // Reloading shows all of B as red, and crashed shows none. A charge needs B or the buffer
    // above 25. AttackFactor multiplies 0.5 + 0.5 × A/100 by 0.25 + 0.75 × the larger of B and the
    // buffer, over 100. So A 50 with a buffer of 60 gives 0.75 × 0.7.
    const Case cases[] = {
        {{BladeGauge::STATE_NORMAL, 100, 100, 0}, 0.25f, true, 1},
        {{BladeGauge::STATE_NORMAL, 100, 50, 0}, 0.25f, true, 1 * 0.625f},
        {{BladeGauge::STATE_NORMAL, 50, 20, 60}, 0.2f, true, 0.75f * 0.7f},
        {{BladeGauge::STATE_NORMAL, 50, 25, 0}, 0.25f, false, 0.75f * 0.4375f},
        {{BladeGauge::STATE_NORMAL, 50, 25, 26}, 0.25f, true, 0.75f * 0.445f},
        {{BladeGauge::STATE_NORMAL, 50, 26, 0}, 0.25f, true, 0.75f * 0.445f},
        {{BladeGauge::STATE_RELOADING, 60, 60, 0}, 0.6f, true, 0.8f * 0.7f},
        {{BladeGauge::STATE_CRASHED, 25, 0, 0}, 0, false, 0.625f * 0.25f},
    };
    const BladeEnergyBlock rates = Rates();
    BladeBlock blade;
    blade.attack_limit_rate = 0.5f;
    blade.attack_energy_rate = 0.25f;
    for (const Case& c : cases) {
        BladeGauge gauge(&rates);
        gauge.SetForTest(c.gauge.state, c.gauge.limit, c.gauge.energy, c.gauge.buffer);
        EXPECT_FLOAT_EQ(gauge.RedRatio(), c.red) << Show(c.gauge);
        EXPECT_EQ(gauge.HasChargeEnergy(), c.can_charge) << Show(c.gauge);
        EXPECT_FLOAT_EQ(gauge.AttackFactor(blade), c.attack_factor) << Show(c.gauge);
    }
}

TEST(BladeGauge, CrashRefillReloadAndTheChargeFloor)
{
    const BladeEnergyBlock rates = Rates();
    BladeGauge gauge(&rates);
    gauge.SetForTest(BladeGauge::STATE_NORMAL, 60, 50, 70);
    // Crash sets A to the floor of 25 and empties B and the buffer; Refill then restores 100, 100
    // and the normal state.
    gauge.Crash();
    ExpectGauge(gauge, {BladeGauge::STATE_CRASHED, 25, 0, 0}, "crash");
    gauge.Refill();
    ExpectGauge(gauge, {BladeGauge::STATE_NORMAL, 100, 100, 0}, "refill");
    gauge.SetForTest(BladeGauge::STATE_NORMAL, 60, 50, 70);
    // StartReload clears only the buffer and keeps A and B.
    gauge.StartReload();
    ExpectGauge(gauge, {BladeGauge::STATE_RELOADING, 60, 50, 0}, "reload");
    gauge.FillBuffer();
    EXPECT_EQ(gauge.Buffer(), 100);
    gauge.SetForTest(BladeGauge::STATE_NORMAL, 20, 10, 0);
    // KeepAboveFloor raises an A of 20 to the floor of 25 without touching B, and leaves an A of
    // 30 as it is.
    gauge.KeepAboveFloor();
    ExpectGauge(gauge, {BladeGauge::STATE_NORMAL, 25, 10, 0}, "a charge keeps A at the floor");
    gauge.SetForTest(BladeGauge::STATE_NORMAL, 30, 10, 0);
    gauge.KeepAboveFloor();
    EXPECT_EQ(gauge.Limit(), 30);
}

}  // namespace
