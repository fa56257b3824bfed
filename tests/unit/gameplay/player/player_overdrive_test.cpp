/*
 * Checks the overdrive gauge alone and the PlayerOverdrive that spends it on two specials, the
 * spear and the ruler. PlayerOverdrive runs on the OverdriveFixture's fighter, whose record
 * collects effects, score events and drops. A special goes from idle to wind-up on Start, to
 * launched on the sprite's Exec notification, and after Stop a cooldown counted in frames must
 * pass before the next Start. The ruler's HUD ring and the level bar are read back from hud_ after
 * each Frame.
 */
#include "gameplay/player/player_overdrive.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "presentation/sprite_frame/sprite_frame.h"
#include "presentation/sprite_frame/sprite_frame_bone_font.h"
#include "tests/unit/gameplay/player/overdrive_fixture.h"

namespace {

TEST(OverdriveGauge, RegenerationFillsUpTo300AndPassesOnTheRest)
{
    const OverdriveBlock rules = OverdriveRules();  // normal 0.5, item 2, use 0.25
    struct Case {
        const char* name;
        bool item;
        float value;
        float x;
        float value_after;
        float passed_on;
    } cases[] = {
        {"a frame", false, 100, 1, 100.5f, 0.75f},
        {"a small frame", false, 100, 0.2f, 100.1f, 0},
        {"capped", false, 299.8f, 1, 300, 0.75f},
        {"full", false, 300, 1, 300, 1},
        {"an item", true, 100, 1, 102, 0.75f},
        {"an item capped", true, 299, 4, 300, 3.75f},
        {"an item when full", true, 300, 4, 300, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OverdriveGauge gauge(rules);
        gauge.SetForTest(c.value);
        // Below 300 the gauge gains x times the rate, capped at 300, and passes on x minus a fixed
        // use of 0.25, never below 0; a full gauge passes on all of x. So 100 with x 1 gives 100.5
        // and 0.75, while x 0.2 gives 100.1 and 0 because 0.2 - 0.25 is clamped.
        const float passed = c.item ? gauge.ItemRegen(c.x) : gauge.Regen(c.x);
        EXPECT_FLOAT_EQ(gauge.Value(), c.value_after);
        EXPECT_FLOAT_EQ(passed, c.passed_on);
    }
}

TEST(OverdriveGauge, LevelsAndTheBarFollowTheValue)
{
    const OverdriveBlock rules = OverdriveRules();
    struct Case {
        float value;
        int level;
        float bar;
    } cases[] = {
        {0, 0, 0}, {50, 0, 0.5f}, {99.5f, 0, 0.995f}, {100, 1, 0}, {150, 1, 0.5f},
        {250, 2, 0.5f}, {299, 2, 0.99f}, {300, 3, 1},
    };
    for (const Case& c : cases) {
        OverdriveGauge gauge(rules);
        gauge.SetForTest(c.value);
        // The level is the count of whole hundreds and the bar the share of the current hundred,
        // so 150 gives level 1 and 0.5; at 300 the level is 3 and the bar is full at 1.
        EXPECT_EQ(gauge.Level(), c.level) << "value " << c.value;
        EXPECT_NEAR(gauge.BarRatio(), c.bar, 1e-4) << "value " << c.value;
    }
    OverdriveGauge gauge(rules);
    EXPECT_FLOAT_EQ(gauge.Value(), 100) << "a new gauge";
    // Paying 250 from the starting 100 clamps at zero.
    gauge.Pay(250);
    EXPECT_FLOAT_EQ(gauge.Value(), 0) << "never below 0";
}

// Adds the RingRuler indicator to the fighter and, when its file loads, opens the Overdrive bar on
// the HUD.
class OverdriveTest : public OverdriveFixture {
protected:
    OverdriveTest()
    {
        fighter_.indicators["RingRuler"] = LoadIndicator("tests/fixtures/player/RingRuler.xml");
        if (const IndicateData* bar = LoadIndicator("tests/fixtures/player/OverdriveBar.xml"))
            hud_.Open("Overdrive", bar);
    }

    // One frame carrying the sprite's Exec notification, which launches a special that is winding
    // up.
    void Exec() { Frame(overdrive_, {{"Exec", ""}}); }
    // Through the wind-up and the cooldown, back to idle.
    void Finish()
    {
        // After Stop, the loop runs rules_.delay frames so the cooldown has passed before the next
        // Start.
        Exec();
        overdrive_.Stop();
        for (int frame = 0; frame < rules_.delay; ++frame)
            Frame(overdrive_);
    }

    // rules_ is declared before owned_, so it is built before the PlayerOverdrive constructor
    // receives it.
    OverdriveBlock rules_ = OverdriveRules();
    // Held through a pointer so a test can destroy the overdrive while the fixture lives on.
    std::unique_ptr<PlayerOverdrive> owned_ = std::make_unique<PlayerOverdrive>(fighter_, rules_);
    PlayerOverdrive& overdrive_ = *owned_;
};

TEST_F(OverdriveTest, SpecialsPayFromTheGaugeAndNeedEnoughOfIt)
{
    struct Case {
        const char* name;
        float gauge;
        bool infinite;
        bool ruler;
        bool allowed;
        float gauge_after;
        int level_after;
    } cases[] = {
        {"spear at 250", 250, false, false, true, 150, 1},
        {"ruler at 250", 250, false, true, true, 50, 0},
        {"ruler at 190", 190, false, true, false, 190, 1},
        {"spear at 100", 100, false, false, true, 0, 0},
        {"spear at 99", 99, false, false, false, 99, 0},
        {"infinite spear at 20", 20, true, false, true, 20, 0},
        {"infinite ruler at 20", 20, true, true, true, 20, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerOverdrive overdrive(fighter_, rules_);
        fighter_.infinite = c.infinite;
        overdrive.Gauge().SetForTest(c.gauge);
        // A spear costs 100 and a ruler 200: 250 pays down to 150 or 50, while 99 and 190 are
        // refused and keep their gauge. With infinite set both are allowed and nothing is paid.
        const bool allowed = c.ruler ? overdrive.CanRuler() : overdrive.CanSpear();
        EXPECT_EQ(allowed, c.allowed);
        if (allowed) {
            if (c.ruler)
                overdrive.StartRuler();
            else
                overdrive.StartSpear();
            EXPECT_EQ(overdrive.Phase(), PlayerOverdrive::PHASE_WINDUP);
            EXPECT_EQ(overdrive.Kind(), c.ruler ? PlayerOverdrive::KIND_RULER : PlayerOverdrive::KIND_SPEAR);
            EXPECT_FALSE(overdrive.CanSpear()) << "one special at a time";
        }
        EXPECT_FLOAT_EQ(overdrive.Gauge().Value(), c.gauge_after);
        EXPECT_EQ(overdrive.Gauge().Level(), c.level_after);
        overdrive.Stop();
    }
}

TEST_F(OverdriveTest, CooldownAfterALaunchAndALiveRulerRefuseTheNext)
{
    overdrive_.Gauge().SetForTest(300);
    overdrive_.StartRuler();
    Exec();
    // A launch sets a cooldown of 5 that stays frozen while the special is launched.
    EXPECT_EQ(overdrive_.Cooldown(), 5);
    Frame(overdrive_);
    EXPECT_EQ(overdrive_.Cooldown(), 5) << "no cooldown while launched";
    overdrive_.Stop();
    overdrive_.Gauge().SetForTest(300);
    // After Stop the cooldown counts down one per frame, so CanSpear stays false for five frames
    // even on a full gauge.
    for (int frame = 1; frame <= 5; ++frame) {
        EXPECT_FALSE(overdrive_.CanSpear()) << "frame " << frame;
        Frame(overdrive_);
    }
    EXPECT_TRUE(overdrive_.CanSpear());
    EXPECT_FALSE(overdrive_.CanRuler()) << "a ruler is alive";
    // EndAll ends the live ruler, and the Frame after it removes the ruler from the list.
    overdrive_.EndAll();
    Frame(overdrive_);
    EXPECT_TRUE(overdrive_.Rulers().empty());
    EXPECT_TRUE(overdrive_.CanRuler());
}

TEST_F(OverdriveTest, WindUpItemsOnlyFeedTheSpecial)
{
    overdrive_.Gauge().SetForTest(200);
    overdrive_.StartSpear();
    // During a wind-up all item energy goes into the special: 3 + 4 gives a wind-up energy of 7,
    // and nothing is returned.
    EXPECT_FLOAT_EQ(overdrive_.ItemRegen(3), 0) << "nothing left for the other gauges";
    EXPECT_FLOAT_EQ(overdrive_.ItemRegen(4), 0);
    // Frame energy comes back untouched; it neither fills the gauge nor adds to the wind-up
    // energy, so the gauge keeps the 100 left after paying.
    EXPECT_FLOAT_EQ(overdrive_.Regen(1), 1) << "the frame's energy passes through";
    EXPECT_FLOAT_EQ(overdrive_.WindupEnergy(), 7);
    EXPECT_FLOAT_EQ(overdrive_.Gauge().Value(), 100);
    EXPECT_TRUE(fighter_.record.events.empty()) << "no score";
    Exec();
    ASSERT_EQ(overdrive_.Spears().size(), 1u);
    // The spear turns the 7 into extra attack: 4 + 0.7 = 4.7, matching the spear tests where 20
    // energy adds 2.
    EXPECT_FLOAT_EQ(overdrive_.Spears()[0]->Attack(), 4.7f);
    EXPECT_FLOAT_EQ(overdrive_.WindupEnergy(), 0);
    // Once launched, item energy passes through whole and the gauge still stays at 100.
    EXPECT_FLOAT_EQ(overdrive_.ItemRegen(3), 3) << "launched, items pass through";
    EXPECT_FLOAT_EQ(overdrive_.Gauge().Value(), 100);
}

TEST_F(OverdriveTest, SpearLeavesTheBladeBoneTowardTheBestTarget)
{
    struct Case {
        const char* name;
        std::optional<Vec2> bone;
        std::optional<Vec2> target;
        Vec2 launch;
        Vec2 axis;
    } cases[] = {
        {"bone and target", Vec2(210, 380), Vec2(410, 380), {210, 380}, {1, 0}},
        {"no target: straight up", Vec2(210, 380), std::nullopt, {210, 380}, {0, -1}},
        {"no bone: from the fighter", std::nullopt, Vec2(200, 100), {200, 400}, {0, -1}},
    };
    // The launch point is the blade bone when there is one, else the fighter at (200, 400); the
    // axis points from there to the target, or up (0, -1) without one. In the third case the
    // target lies straight above, so both rules give (0, -1).
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerOverdrive overdrive(fighter_, rules_);
        fighter_.blade_bone = c.bone;
        fighter_.target = c.target;
        overdrive.StartSpear();
        Frame(overdrive, {{"Exec", ""}});
        ASSERT_EQ(overdrive.Spears().size(), 1u);
        const Matrix& m = overdrive.Spears()[0]->Transform();
        EXPECT_NEAR(m.m[6], c.launch.x, 1e-3);
        EXPECT_NEAR(m.m[7], c.launch.y, 1e-3);
        EXPECT_NEAR(m.m[3], c.axis.x, 1e-3);
        EXPECT_NEAR(m.m[4], c.axis.y, 1e-3);
    }
}

TEST_F(OverdriveTest, TheLockFollowsTheTargetDuringTheWindUpAndEndsWithIt)
{
    fighter_.target = Vec2(200, 100);
    overdrive_.StartSpear();
    ASSERT_TRUE(overdrive_.LockEffect());
    // The lock is placed at the target with its +y toward the fighter: from (200, 100) to (200,
    // 400) gives m[4] = 1.
    EXPECT_EQ(fighter_.record.effects.back(), ShortKey("SpLock"));
    const Matrix& placed = fighter_.record.effect_places.back();
    EXPECT_NEAR(placed.m[6], 200, 1e-3);
    EXPECT_NEAR(placed.m[7], 100, 1e-3);
    EXPECT_NEAR(placed.m[4], 1, 1e-3) << "its +y points at the fighter";
    // A moved target moves the same effect; a lost target removes it.
    fighter_.target = Vec2(300, 400);
    Frame(overdrive_);
    EXPECT_EQ(fighter_.record.Count(ShortKey("SpLock")), 1) << "moved, not created again";
    fighter_.target.reset();
    Frame(overdrive_);
    EXPECT_FALSE(overdrive_.LockEffect());
    overdrive_.Stop();

    // Without a target when the spear starts, no lock is created.
    PlayerOverdrive untargeted(fighter_, rules_);
    untargeted.StartSpear();
    EXPECT_FALSE(untargeted.LockEffect());
}

TEST_F(OverdriveTest, InvincibilityFollowsTheSpriteFromWindUpToStop)
{
    struct Step {
        std::map<ShortKey, std::string> notifications;
        PlayerOverdrive::PHASE phase;
        bool invincible;
    } steps[] = {
        {{{"Invincible", "true"}}, PlayerOverdrive::PHASE_WINDUP, true},
        {{{"Invincible", "false"}}, PlayerOverdrive::PHASE_WINDUP, false},
        {{{"Invincible", "true"}, {"Exec", ""}}, PlayerOverdrive::PHASE_LAUNCHED, true},
        {{}, PlayerOverdrive::PHASE_LAUNCHED, true},
        {{{"Invincible", "false"}}, PlayerOverdrive::PHASE_LAUNCHED, false},
        {{{"Invincible", "true"}}, PlayerOverdrive::PHASE_LAUNCHED, true},
    };
    overdrive_.StartSpear();
    int frame = 0;
    // Invincibility follows the last Invincible notification and holds through frames without one;
    // Exec in the same frame moves the phase to launched.
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << "frame " << frame++);
        Frame(overdrive_, step.notifications);
        EXPECT_EQ(overdrive_.Phase(), step.phase);
        EXPECT_EQ(overdrive_.IsInvincible(), step.invincible);
    }
    // Stop clears invincibility and returns the phase to idle.
    overdrive_.Stop();
    EXPECT_FALSE(overdrive_.IsInvincible());
    EXPECT_EQ(overdrive_.Phase(), PlayerOverdrive::PHASE_IDLE);
}

TEST_F(OverdriveTest, EndedSpecialsAreTakenAwayAtTheNextUpdate)
{
    overdrive_.Gauge().SetForTest(300);
    overdrive_.StartSpear();
    // Finish runs out the cooldown, so the second spear is allowed.
    Finish();
    overdrive_.StartSpear();
    Finish();
    ASSERT_EQ(overdrive_.Spears().size(), 2u) << "spears are not limited";
    // EndAll shows a crash for each spear at once, but the list empties only at the next Frame.
    overdrive_.EndAll();
    EXPECT_EQ(fighter_.record.Count(ShortKey("SpCrash")), 2);
    Frame(overdrive_);
    EXPECT_TRUE(overdrive_.Spears().empty());
}

TEST_F(OverdriveTest, TheRingOpensAtTheWindUpAndSpinsWithTheRulersLife)
{
    fighter_.position = {150, 250};
    // A ruler life of 4 frames makes each frame spend a quarter of it.
    rules_.ruler.time = 4;
    overdrive_.Gauge().SetForTest(200);
    overdrive_.StartRuler();
    Indicate* ring = hud_.Find("RingRuler");
    ASSERT_NE(ring, nullptr);
    EXPECT_TRUE(ring->IsOpen());
    EXPECT_FLOAT_EQ(ring->GetMatrix().m[6], 150);
    EXPECT_FLOAT_EQ(ring->GetMatrix().m[7], 250);
    fighter_.position = {180, 260};
    // Moving the fighter before Exec shows that the ring then follows the launched ruler at x 180
    // instead of the fighter.
    Exec();
    const float turn = 6.2831855f;
    struct Spent {
        float shorter;
        float longer;
    } expected[] = {{0.25f * turn, -0.5f * turn}, {0.5f * turn, -turn}, {0.75f * turn, -1.5f * turn}};
    for (const Spent& spent : expected) {
        Frame(overdrive_);
        ring = hud_.Find("RingRuler");
        ASSERT_NE(ring, nullptr);
        EXPECT_NEAR(ring->AngleOverrides().at("Short"), spent.shorter, 1e-3);
        EXPECT_NEAR(ring->AngleOverrides().at("Long"), spent.longer, 1e-3);
        EXPECT_FLOAT_EQ(ring->GetMatrix().m[6], 180) << "at the ruler";
    }
    // The fourth frame expires the ruler and crashes the fighter's blade once; the ring is gone
    // after the next HUD update.
    Frame(overdrive_);
    EXPECT_EQ(fighter_.blade_crashes, 1);
    hud_.Update();
    EXPECT_EQ(hud_.Find("RingRuler"), nullptr) << "closed with removal at the expiry";
}

TEST_F(OverdriveTest, GivingUpAWindUpClosesOnlyARulersOwnRing)
{
    overdrive_.Gauge().SetForTest(300);
    overdrive_.StartRuler();
    // Stopping a ruler during its wind-up closes the ring it opened.
    overdrive_.Stop();
    hud_.Update();
    EXPECT_EQ(hud_.Find("RingRuler"), nullptr) << "a ruler given up before it launched";

    overdrive_.Gauge().SetForTest(300);
    // Waits out the cooldown from the first start so the second ruler may start.
    for (int frame = 0; frame < rules_.delay; ++frame)
        Frame(overdrive_);
    overdrive_.StartRuler();
    Finish();
    ASSERT_EQ(overdrive_.Rulers().size(), 1u);
    // A spear started and stopped while a ruler lives leaves that ruler's ring open.
    overdrive_.StartSpear();
    overdrive_.Stop();
    hud_.Update();
    EXPECT_NE(hud_.Find("RingRuler"), nullptr) << "a spear given up inside a live ruler";
}

TEST_F(OverdriveTest, AFighterGoingAwayTakesItsRingOffTheHud)
{
    overdrive_.Gauge().SetForTest(300);
    overdrive_.StartRuler();
    Exec();
    // Destroying the overdrive while its ruler is launched closes the ring.
    owned_.reset();
    hud_.Update();
    EXPECT_EQ(hud_.Find("RingRuler"), nullptr) << "under a live ruler";

    PlayerOverdrive winding(fighter_, rules_);
    winding.StartRuler();
    ASSERT_NE(hud_.Find("RingRuler"), nullptr);
    {
        // A second overdrive destroyed during its ruler's wind-up also leaves no RingRuler on the
        // HUD.
        PlayerOverdrive going(fighter_, rules_);
        going.StartRuler();
    }
    hud_.Update();
    EXPECT_EQ(hud_.Find("RingRuler"), nullptr) << "during a ruler's wind-up";
}

TEST_F(OverdriveTest, TheBarShowsTheLevelAndItsFilledShare)
{
    struct Case {
        float gauge;
        float scale;
        const char* text;
        Color color;
    } cases[] = {
        {0, 0, "0", Color(255, 255, 255, 255)},
        {150, 0.5f, "1", Color(255, 192, 192, 255)},
        {250, 0.5f, "2", Color(255, 128, 128, 255)},
        {300, 1, "3", Color(255, 64, 64, 255)},
    };
    Indicate* bar = hud_.Find("Overdrive");
    ASSERT_NE(bar, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "gauge " << c.gauge);
        overdrive_.Gauge().SetForTest(c.gauge);
        Frame(overdrive_);
        // The Gauge bone's x scale is the bar ratio and its y stays 1; Num shows the level as
        // text, and its green and blue fall with each level.
        EXPECT_FLOAT_EQ(bar->ScaleOverrides().at("Gauge").x, c.scale);
        EXPECT_FLOAT_EQ(bar->ScaleOverrides().at("Gauge").y, 1);
        const SpriteFrame* sprite = bar->GetSprite();
        const auto* font = dynamic_cast<const SpriteFrameBoneFont*>(sprite->GetBone(sprite->FindBone("Num")));
        ASSERT_TRUE(font && font->GetSprite());
        EXPECT_EQ(font->GetSprite()->text, c.text);
        EXPECT_EQ(sprite->GetBoneColor("Num"), c.color);
    }
}

TEST_F(OverdriveTest, TheLevelEffectShowsWhileTheHudDoesAndNoCooldownRuns)
{
    overdrive_.Gauge().SetForTest(50);
    Frame(overdrive_);
    // Level 0 shows no level effect.
    EXPECT_FALSE(overdrive_.LevelEffect()) << "level 0";
    overdrive_.Gauge().SetForTest(250);
    Frame(overdrive_);
    ASSERT_TRUE(overdrive_.LevelEffect());
    EXPECT_EQ(fighter_.record.effects.back(), ShortKey("Lv2"));
    fighter_.position = {100, 120};
    Frame(overdrive_);
    // The effect is created once and then moved with the fighter to x 100, not made again.
    EXPECT_EQ(fighter_.record.Count(ShortKey("Lv2")), 1);
    EXPECT_EQ(effects_.GetInstanceCount(), 1u);
    EXPECT_FLOAT_EQ(overdrive_.LevelEffect()->GetMatrix().m[6], 100) << "it follows the fighter";
    const EffectInstance* shown = overdrive_.LevelEffect();
    // Hiding the HUD stops the effect gracefully and drops the pointer to it.
    fighter_.hud_shown = false;
    Frame(overdrive_);
    EXPECT_FALSE(overdrive_.LevelEffect());
    EXPECT_TRUE(shown->IsStopping()) << "stopped gracefully";

    fighter_.hud_shown = true;
    // The spear pays 100 of the 250, leaving level 1 for when the effect returns.
    overdrive_.StartSpear();
    Exec();
    overdrive_.Stop();
    // No level effect shows through the cooldown; it comes back as Lv1 on the frame the cooldown
    // ends.
    for (int frame = 1; frame < rules_.delay; ++frame) {
        Frame(overdrive_);
        EXPECT_FALSE(overdrive_.LevelEffect()) << "cooldown frame " << frame;
    }
    Frame(overdrive_);
    ASSERT_TRUE(overdrive_.LevelEffect()) << "after the cooldown";
    EXPECT_EQ(fighter_.record.effects.back(), ShortKey("Lv1"));
}

TEST_F(OverdriveTest, ALevelGainedShowsItsChargeAndTheTopShowsTheMax)
{
    struct Case {
        const char* name;
        float gauge;
        float x;
        bool hud_shown;
        const char* effect;
    } cases[] = {
        {"no level gained", 120, 1, true, nullptr},
        {"a level", 199.8f, 1, true, "Charge"},
        {"the top", 299.8f, 1, true, "Max"},
        {"hud hidden", 199.8f, 1, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerOverdrive overdrive(fighter_, rules_);
        fighter_.record.effects.clear();
        fighter_.hud_shown = c.hud_shown;
        overdrive.Gauge().SetForTest(c.gauge);
        // One Regen of 1 adds 0.5: 199.8 becomes 200.3 and enters level 2, showing Charge; 299.8
        // reaches the cap of 300 and shows Max; 120.5 stays in level 1 and shows nothing, as does
        // any case with the HUD hidden.
        overdrive.Regen(c.x);
        if (c.effect) {
            ASSERT_EQ(fighter_.record.effects.size(), 1u);
            EXPECT_EQ(fighter_.record.effects[0], ShortKey(c.effect));
        } else {
            EXPECT_TRUE(fighter_.record.effects.empty());
        }
    }
}

}  // namespace
