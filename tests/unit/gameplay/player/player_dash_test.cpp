/*
 * Tests PlayerDash against DashingFighter, a fake that implements both DashFighter and
 * BladeFighter around a real PlayerBlade, records every move, collected item, effect and score
 * event, and raises only the sprite notifications a frame is given. The fixture creates the
 * collision world for each test and drives the dash one Update per Frame, with a "Warp"
 * notification to trigger the move. The tests cover where the warp lands, how notifications open
 * and close invincibility and allow a follow-up, the cooldown, effect placement, and the splash:
 * which enemies and items on the path it strikes, in what order, and the invincibility and blade
 * penalties it leaves.
 */
#include "gameplay/player/player_dash.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/core/angle.h"
#include "gameplay/collision/collide_world.h"
#include "gameplay/player/dash_fighter.h"
#include "gameplay/player/player_blade.h"
#include "gameplay/player/player_data.h"
#include "special_fakes.h"

namespace {

// The fighter around the dash: it carries a real blade and moves where the dash sends it.
class DashingFighter : public DashFighter, public BladeFighter {
public:
    // The blade is built around this same object, which it uses as its BladeFighter.
    explicit DashingFighter(const BladeBlock& blade) : blade_(*this, blade) {}

    Vec2 Position() const override { return position; }
    bool IsInsideRuler() const override { return in_ruler; }
    // Sprite notifications come from the script, so only those set by the test's current Frame are
    // seen.
    const std::string* SpriteNotify(const ShortKey& name) const override { return script.Notify(name); }
    BladeTarget* TargetOf(const CollideHit& hit) override { return FighterScript::EnemyOf(hit); }
    // Each move is recorded, so a test can check that nothing moved and that the warp moved once.
    void SetPosition(const Vec2& to) override
    {
        moves.push_back(to);
        position = to;
    }
    PlayerBlade& Blade() override { return blade_; }
    // Records the owner of each collected item's body, in the order the dash collects them.
    void CollectItem(const CollideHit& hit) override { collected.push_back(hit.other->owner); }

    bool IsOverdriving() const override { return false; }
    bool IsDead() const override { return false; }
    int StateCounter() const override { return 0; }
    bool FindBladeBone(Matrix&) const override { return false; }
    bool IsBladeInfinite() const override { return false; }
    void DeliverBladeHit(PlayerBlade&, const CollideHit&) override {}
    float RandomRange(float, float) override { return 0; }

    void DropItems(int count, const Vec2& at, float speed) override { record.AddDrop(count, at, speed); }
    void ScoreEvent(SCORE_EVENT event, float factor) override { record.AddEvent(event, factor); }
    EffectInstance* CreateEffect(const ShortKey& key, const Matrix& at) override
    {
        record.AddEffect(key, at);
        return nullptr;
    }

    // Start point of every test, (200, 300); tests that start several dashes put it back
    // themselves.
    Vec2 position{200, 300};
    bool in_ruler = false;
    FighterScript script;
    std::vector<Vec2> moves;
    std::vector<void*> collected;
    RecordedPlay record;

private:
    // Declared last but built in the constructor's initializer from *this, so it is usable from
    // the start.
    PlayerBlade blade_;
};

// Dash rules with distinct numbers so each can be told apart in the results: a warp of 100,
// cooldowns of 20 and 10, splash radii of 8 and 30, attack 5, knock velocity 4, knock time 10 and
// 12 frames of splash invincibility.
DashBlock DashRules()
{
    DashBlock d;
    d.effect = "DashFx";
    d.move_length = 100;
    d.delay = 20;
    d.ruler_delay = 10;
    d.splash.effect = "SplFx";
    d.splash.hit_effect = "SplHit";
    d.splash.collide_radius = 8;
    d.splash.ruler_radius = 30;
    d.splash.attack = 5;
    d.splash.attack_vel = 4;
    d.splash.knockback = 10;
    d.splash.hit_invincible = 12;
    return d;
}

// Blade rules for the splash tests; not_reload_time 30 is the value a splash hit leaves in
// Blade().NoReload().
BladeBlock DashBladeRules()
{
    BladeBlock b;
    b.attack_energy_rate = 1;
    b.attack_limit_rate = 1;
    b.not_reload_time = 30;
    b.energy.exhaust_energy_rate = 1;
    return b;
}

class DashTest : public testing::Test {
protected:
    // The dash's splash collides through the collision world, which lives exactly as long as each
    // test.
    DashTest() { CollideWorld::Create(); }
    ~DashTest() override { CollideWorld::Destroy(); }

    // One frame in which the sprite raises the given notifications.
    void Frame(std::map<ShortKey, std::string> notifications = {})
    {
        // The notifications hold only for this one Update and are cleared afterwards, so none
        // carries into the next frame.
        fighter_.script.notifications = std::move(notifications);
        dash_.Update();
        fighter_.script.notifications.clear();
    }
    void Warp() { Frame({{"Warp", ""}}); }

    // Declared before fighter_ and dash_, which are built from them; the dash reads rules_ as it
    // stands, so a test may change a rule between dashes.
    DashBlock rules_ = DashRules();
    BladeBlock blade_rules_ = DashBladeRules();
    DashingFighter fighter_{blade_rules_};
    PlayerDash dash_{fighter_, rules_};
};

TEST_F(DashTest, WarpMovesByMoveLengthAlongTheDirectionAtTheWarpNotification)
{
    struct Case {
        Vec2 direction;
        Vec2 expected;
    } cases[] = {
        {{1, 0}, {300, 300}},
        {{0, -1}, {200, 200}},
        {{0.70710677f, 0.70710677f}, {270.710677f, 370.710677f}},
        {{-0.70710677f, -0.70710677f}, {129.289323f, 229.289323f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "direction (" << c.direction.x << ", " << c.direction.y << ")");
        fighter_.position = {200, 300};
        fighter_.moves.clear();
        dash_.Start(c.direction);
        Frame();
        // The first frame without the notification must not move the fighter; the move waits for
        // "Warp".
        EXPECT_TRUE(fighter_.moves.empty()) << "no move before the warp";
        Warp();
        ASSERT_EQ(fighter_.moves.size(), 1u);
        EXPECT_NEAR(fighter_.moves[0].x, c.expected.x, 1e-3);
        EXPECT_NEAR(fighter_.moves[0].y, c.expected.y, 1e-3);
        EXPECT_EQ(dash_.Phase(), PlayerDash::PHASE_WARPED);
        // A second "Warp" in the same dash is ignored.
        Warp();
        EXPECT_EQ(fighter_.moves.size(), 1u) << "one warp per dash";
        dash_.Stop();
    }
}

TEST_F(DashTest, NotificationsOpenAndCloseTheInvincibilityAndAllowTheFollowUp)
{
    struct Step {
        std::map<ShortKey, std::string> notifications;
        PlayerDash::PHASE phase;
        bool invincible;
        bool follow_up;
    } steps[] = {
        {{}, PlayerDash::PHASE_STARTED, false, false},
        {{{"Invincible", "false"}, {"End", ""}}, PlayerDash::PHASE_STARTED, false, false},
        {{{"Invincible", "truest"}}, PlayerDash::PHASE_STARTED, false, false},
        {{{"Invincible", "true"}, {"Warp", ""}}, PlayerDash::PHASE_WARPED, true, false},
        {{{"Invincible", "true"}}, PlayerDash::PHASE_WARPED, true, false},
        {{{"Invincible", "false"}}, PlayerDash::PHASE_WARPED, false, false},
        {{{"End", ""}}, PlayerDash::PHASE_WARPED, false, true},
    };
    dash_.Start({1, 0});
    int frame = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << "frame " << frame++);
        Frame(step.notifications);
        EXPECT_EQ(dash_.Phase(), step.phase);
        EXPECT_EQ(dash_.IsInWindow(), step.invincible);
        EXPECT_EQ(dash_.AllowsFollowUp(), step.follow_up);
    }
    // Stop clears the dash, its invincibility and the follow-up.
    dash_.Stop();
    EXPECT_FALSE(dash_.IsActive());
    EXPECT_FALSE(dash_.IsInvincible());
    EXPECT_FALSE(dash_.AllowsFollowUp());
}

TEST_F(DashTest, CooldownRunsOnlyOnceTheDashIsOverAndIsShorterInARuler)
{
    struct Case {
        bool in_ruler;
        int cooldown;
    } cases[] = {{false, 20}, {true, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in_ruler ? "inside a ruler" : "outside a ruler");
        fighter_.in_ruler = c.in_ruler;
        dash_.Start({1, 0});
        Frame();
        Warp();
        Frame();
        EXPECT_EQ(dash_.Cooldown(), c.cooldown) << "no cooldown during the dash";
        dash_.Stop();
        Frame();
        Frame();
        EXPECT_EQ(dash_.Cooldown(), c.cooldown - 2);
        dash_.Reset();
        EXPECT_EQ(dash_.Cooldown(), 0);
    }
}

TEST_F(DashTest, StartShowsTheEffectOfItsKindTurnedAlongTheDirection)
{
    dash_.Start({0, 1});
    dash_.StartSplash({1, 0});
    ASSERT_EQ(fighter_.record.effects.size(), 2u);
    EXPECT_EQ(fighter_.record.effects[0], ShortKey("DashFx"));
    EXPECT_EQ(fighter_.record.effects[1], ShortKey("SplFx"));
    // Each effect sits at the fighter's position, turned to the angle of its own direction.
    EXPECT_EQ(fighter_.record.effect_places[0], Matrix::FromPosAngle({200, 300}, VectorAngle({0, 1})));
    EXPECT_EQ(fighter_.record.effect_places[1], Matrix::FromPosAngle({200, 300}, VectorAngle({1, 0})));
}

TEST_F(DashTest, PlainDashStrikesNothingAndScoresNoMiss)
{
    RecordingEnemy enemy;
    PlacedBody body(COLLISION_GROUP_ENEMY, COLLISION_KIND_ENEMY, &enemy, {250, 300}, 10);
    dash_.Start({1, 0});
    Warp();
    EXPECT_EQ(enemy.hits, 0);
    EXPECT_EQ(fighter_.record.Count(SCORE_EVENT_MISS), 0);
    EXPECT_EQ(fighter_.Blade().NoReload(), 0);
}

TEST_F(DashTest, SplashStrikesEnemiesOnItsPathInDistanceOrder)
{
    std::vector<const RecordingEnemy*> struck;
    RecordingEnemy far(&struck), near(&struck), aside(&struck);
    PlacedBody far_body(COLLISION_GROUP_ENEMY, COLLISION_KIND_ENEMY, &far, {280, 300}, 5);
    PlacedBody aside_body(COLLISION_GROUP_ENEMY, COLLISION_KIND_ENEMY, &aside, {250, 330}, 5);
    PlacedBody near_body(COLLISION_GROUP_ENEMY, COLLISION_KIND_ENEMY, &near, {230, 300}, 5);
    dash_.StartSplash({1, 0});
    Warp();
    ASSERT_EQ(struck.size(), 2u) << "the enemy 30 pixels aside is off the path";
    EXPECT_EQ(struck[0], &near);
    EXPECT_EQ(struck[1], &far);
    // The knock time is the splash knockback 10, the knock velocity is its attack_vel 4 along the
    // dash, and the amount is attack 5 scaled by the blade's attack factor.
    EXPECT_EQ(near.last_knock_time, 10);
    EXPECT_FLOAT_EQ(near.last_knock.x, 4);
    EXPECT_FLOAT_EQ(near.last_amount, 5 * fighter_.Blade().AttackFactor());
    EXPECT_TRUE(near.last_ignore_protection) << "a splash hits as a smash";
    EXPECT_FALSE(near.last_repulse);
    // A hit gives the 12 frames of hit_invincible, which count as invincibility though the
    // notification window is closed.
    EXPECT_EQ(dash_.SplashInvincible(), 12);
    EXPECT_FALSE(dash_.IsInWindow());
    EXPECT_TRUE(dash_.IsInvincible()) << "the frames a splash hit won protect the fighter";
    // A hit also blocks the blade's reload for its not_reload_time of 30 frames.
    EXPECT_EQ(fighter_.Blade().NoReload(), 30);
    EXPECT_EQ(fighter_.record.Count(SCORE_EVENT_MISS), 0);
    EXPECT_EQ(fighter_.record.Count(ShortKey("SplHit")), 2);
}

TEST_F(DashTest, SplashInvincibilityKeepsTheLongerOfTheRunningAndTheNew)
{
    RecordingEnemy enemy;
    PlacedBody body(COLLISION_GROUP_ENEMY, COLLISION_KIND_ENEMY, &enemy, {250, 300}, 5);
    dash_.StartSplash({1, 0});
    Warp();
    Frame();
    // 12 becomes 11 after one frame.
    EXPECT_EQ(dash_.SplashInvincible(), 11) << "it counts down every frame, also during the dash";
    dash_.Stop();
    rules_.splash.hit_invincible = 4;
    fighter_.position = {200, 300};
    dash_.StartSplash({1, 0});
    Warp();
    // The second warp is itself a frame, so 11 becomes 10; the new 4 is shorter and 10 stays.
    EXPECT_EQ(dash_.SplashInvincible(), 10);
    dash_.Stop();
    rules_.splash.hit_invincible = 40;
    fighter_.position = {200, 300};
    dash_.StartSplash({1, 0});
    Warp();
    // The next warp counts 10 down to 9, and the new 40 is longer and replaces it.
    EXPECT_EQ(dash_.SplashInvincible(), 40);
}

TEST_F(DashTest, SplashThatStrikesNoEnemyCollectsItsItemsAndIsOneMiss)
{
    int item_a = 0, item_b = 0;
    RecordingEnemy refusing;
    // exhaust −1 makes this enemy refuse the splash hit; it is struck once but the hit counts as a
    // miss.
    refusing.exhaust = -1;
    PlacedBody a(COLLISION_GROUP_ITEM, COLLISION_KIND_ITEM, &item_a, {290, 300}, 3);
    PlacedBody b(COLLISION_GROUP_ITEM, COLLISION_KIND_ITEM, &item_b, {220, 300}, 3);
    PlacedBody refuser(COLLISION_GROUP_ENEMY, COLLISION_KIND_ENEMY, &refusing, {250, 300}, 5);
    dash_.StartSplash({1, 0});
    Warp();
    ASSERT_EQ(fighter_.collected.size(), 2u);
    // Items are collected in distance order along the dash: the one at x 220 before the one at x
    // 290.
    EXPECT_EQ(fighter_.collected[0], &item_b);
    EXPECT_EQ(fighter_.collected[1], &item_a);
    EXPECT_EQ(refusing.hits, 1);
    EXPECT_EQ(fighter_.record.Count(SCORE_EVENT_MISS), 1);
    EXPECT_EQ(dash_.SplashInvincible(), 0) << "a refused hit gives no invincibility";
}

TEST_F(DashTest, SplashSweepsFromTheStartWithTheRulerRadiusInsideARuler)
{
    struct Case {
        bool in_ruler;
        int hits;
    } cases[] = {{false, 0}, {true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in_ruler ? "inside a ruler" : "outside a ruler");
        RecordingEnemy enemy;
        PlacedBody body(COLLISION_GROUP_ENEMY, COLLISION_KIND_ENEMY, &enemy, {250, 280}, 5);
        fighter_.position = {200, 300};
        fighter_.in_ruler = c.in_ruler;
        dash_.StartSplash({1, 0});
        Warp();
        EXPECT_EQ(enemy.hits, c.hits) << "an enemy 20 pixels off the path";
        dash_.Stop();
    }
    RecordingEnemy beyond;
    PlacedBody beyond_body(COLLISION_GROUP_ENEMY, COLLISION_KIND_ENEMY, &beyond, {315, 300}, 5);
    fighter_.position = {200, 300};
    fighter_.in_ruler = false;
    dash_.StartSplash({1, 0});
    Warp();
    // The warp ends at x 300, so the reach ends at 308, and the enemy at 315 with radius 5 starts
    // at 310.
    EXPECT_EQ(beyond.hits, 0) << "the sweep ends at the warp's end";
}

}  // namespace
