/*
 * Tests Enemy on its own through the EnemyPlay fixture, with a spy script that records the events
 * handed to it and how many updates ran it. The fixture adds flags and counters around the enemy:
 * gauge requests, hyper attack, player invincibility, and script_step_, the displacement the
 * script supplies on each update. Make builds an enemy from Enemy XML at a position and angle.
 * Ruler places a collider that holds an enemy, and Body places other colliders such as ground. The
 * tests cover damage and its timers, holding, field clamping, ground push, crash, player contact,
 * scoring on exit, life bounds, a missing sprite, and children.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/angle.h"
#include "presentation/sprite_frame/sprite_frame.h"
#include "tests/unit/gameplay/enemy/enemy_fixture.h"

namespace {

using Events = std::vector<std::string>;

class EnemyTest : public EnemyPlay {};

// Life 10 unless the row says otherwise; ExhaustRate 0.5, ReduceVel 2, ReduceKnockback 1.5,
// DamageInvincible 10.
TEST_F(EnemyTest, DamageTable)
{
    // The state the enemy is in just before the checked hit: fresh, already hit once (so
    // invincible), held by a ruler that has just let go, or hidden.
    enum Before { kFresh, kHitOnce, kHeld, kHidden };
    struct Case {
        const char* name;
        const char* extra;  // more Enemy attributes
        Before before;
        bool hyper;
        float amount;
        bool repulse, ignore_protection;
        float result;
        int life, invincible_time, knockback_time;
        Vec2 knock;
        bool damaged, repulsed, body_enabled;
        Events events;
    } cases[] = {
        {"kills, giving back the life it took", "", kFresh, false, 25, false, false, 5, 0, 0, 0, {2, 0}, false,
         false, false, {"Dead"}},
        {"refused while invincible, gauge untouched", "", kHitOnce, false, 3, false, false, -1, 9, 10, 15, {2, 0},
         true, false, true, {"Damage"}},
        {"repulse lowers life without invincibility", "Repulse=\"true\"", kFresh, false, 3, true, false, 1.5f, 7, 0,
         0, {0, 0}, false, true, true, {"Repulse"}},
        {"repulse without its notice", "Repulse=\"true\" NotRepulseNotify=\"true\"", kFresh, false, 3, true, false,
         1.5f, 7, 0, 0, {0, 0}, false, true, true, {}},
        {"a repulse on an enemy that is not repulsible damages", "", kFresh, false, 3, true, false, 1.5f, 7, 10, 15,
         {2, 0}, true, false, true, {"Damage"}},
        {"held: 40% of the invincibility and no death", "", kHeld, false, 25, false, false, 5, 0, 4, 15, {2, 0},
         true, false, true, {"Damage"}},
        {"hyper attack takes a hundredfold", "Life=\"250\"", kFresh, true, 1, false, false, 0.5f, 150, 10, 15,
         {2, 0}, true, false, true, {"Damage"}},
        {"a fraction of a point takes nothing", "Defense=\"0.5\"", kFresh, false, 1, false, false, 0.5f, 10, 10, 15,
         {2, 0}, true, false, true, {"Damage"}},
        {"negative defense never heals", "Defense=\"-2\"", kFresh, false, 3, false, false, 1.5f, 10, 10, 15, {2, 0},
         true, false, true, {"Damage"}},
        {"hidden refuses", "", kHidden, false, 3, false, false, -1, 10, 0, 0, {0, 0}, false, false, true, {}},
        {"hidden, but the hit ignores protection", "", kHidden, false, 3, false, true, 1.5f, 7, 10, 15, {2, 0}, true,
         false, true, {"Damage"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first of two equal attributes wins, so the row's come first.
        Enemy& enemy = Make(std::string("<Enemy ") + c.extra +
                            " Life=\"10\" ExhaustRate=\"0.5\" ReduceVel=\"2\" ReduceKnockback=\"1.5\" "
                            "DamageInvincible=\"10\" CollideRadius=\"10\" />");
        SpyScript& script = ScriptOf(enemy);
        // Set before Damage, the fixture flag tells the enemy the hit is a hyper attack.
        hyper_attack_ = c.hyper;
        if (c.before == kHitOnce)
            enemy.Damage(1, Vec2(1, 0), 10, false, false);
        if (c.before == kHeld) {
            // The update finds the ruler and holds the enemy. Disabling the ruler afterward leaves
            // IsHeld true until the next update, so the checked hit lands while the enemy is still
            // held.
            CollideObject& ruler = Ruler(enemy.GetPosition());
            enemy.Update();
            ASSERT_TRUE(enemy.IsHeld());
            ruler.SetEnabled(false);
        }
        if (c.before == kHidden)
            enemy.SetHidden(true);
        // The count is read before the hit, so only the hit's own gauge request is compared.
        const int gauges = gauge_requests_;
        const float result = enemy.Damage(c.amount, Vec2(1, 0), 10, c.repulse, c.ignore_protection);
        EXPECT_FLOAT_EQ(result, c.result);
        EXPECT_EQ(enemy.GetLife(), c.life);
        EXPECT_EQ(enemy.GetInvincibleTime(), c.invincible_time);
        EXPECT_EQ(enemy.GetKnockbackTime(), c.knockback_time);
        EXPECT_EQ(enemy.GetKnockVelocity(), c.knock);
        EXPECT_EQ(enemy.IsDamaged(), c.damaged);
        EXPECT_EQ(enemy.IsRepulsed(), c.repulsed);
        EXPECT_EQ(enemy.GetBody()->IsEnabled(), c.body_enabled);
        EXPECT_EQ(script.events, c.events);
        // An accepted hit asks for one gauge, and a refused one (negative result) asks for none.
        EXPECT_EQ(gauge_requests_ - gauges, c.result < 0 ? 0 : 1);
    }
}

TEST_F(EnemyTest, NoIndicateOpensNoGaugeAndDeadComesOnlyAfterTheRulerLetsGo)
{
    // NoIndicate suppresses the gauge, and the ruler holds the enemy from the first update.
    Enemy& enemy = Make("<Enemy Life=\"10\" CollideRadius=\"10\" NoIndicate=\"true\" />");
    CollideObject& ruler = Ruler(enemy.GetPosition());
    enemy.Update();
    ASSERT_TRUE(enemy.IsHeld());
    enemy.Damage(25, Vec2(), 0, false, false);
    EXPECT_EQ(gauge_requests_, 0);
    EXPECT_EQ(enemy.GetLife(), 0);
    EXPECT_FALSE(enemy.IsDead()) << "held";
    // Three held updates neither run the script nor send Dead, although life is 0.
    for (int frame = 0; frame < 3; ++frame)
        enemy.Update();
    EXPECT_EQ(ScriptOf(enemy).updates, 1) << "a held enemy does not think";
    EXPECT_EQ(ScriptOf(enemy).events, Events({"Damage"}));
    EXPECT_TRUE(enemy.GetBody()->IsEnabled());
    // Once the ruler is gone, the first free update only lets go: it marks the enemy dead, sends
    // Dead and disables the body, without running the script.
    ruler.SetEnabled(false);
    enemy.Update();
    EXPECT_TRUE(enemy.IsDead());
    EXPECT_EQ(ScriptOf(enemy).updates, 1) << "the first free update only lets go";
    EXPECT_EQ(ScriptOf(enemy).events, Events({"Damage", "Dead"}));
    EXPECT_FALSE(enemy.GetBody()->IsEnabled());
    enemy.Update();
    EXPECT_EQ(ScriptOf(enemy).updates, 2);
    EXPECT_EQ(ScriptOf(enemy).events, Events({"Damage", "Dead", "Dead"})) << "Dead every frame while dead";
}

TEST_F(EnemyTest, HeldMeansNoMoveNoScriptAndStillTimersExceptInvincibility)
{
    // The spy script would move the enemy 2 down on each update it runs.
    script_step_ = Vec2(0, 2);
    Enemy& enemy = Make("<Enemy Life=\"10\" CollideRadius=\"10\" DamageInvincible=\"8\" Decel=\"0.5\" />");
    // The hit starts 8 frames of invincibility and 10 of knockback with a knock of (4, 0) before
    // the ruler appears.
    enemy.Damage(1, Vec2(4, 0), 10, false, false);
    CollideObject& ruler = Ruler(enemy.GetPosition());
    enemy.Update();  // held from here on
    const Vec2 at = enemy.GetPosition();
    for (int frame = 0; frame < 3; ++frame)
        enemy.Update();
    EXPECT_EQ(enemy.GetPosition(), at);
    EXPECT_EQ(ScriptOf(enemy).updates, 1) << "only the update before the hold";
    // Knockback is not counted down on any held update, including the one that found the ruler.
    EXPECT_EQ(enemy.GetKnockbackTime(), 10) << "stands still from the update that found the ruler";
    // Invincibility still counts down through the four updates: 8 - 4 = 4.
    EXPECT_EQ(enemy.GetInvincibleTime(), 4);
    EXPECT_FALSE(enemy.IsRepulsible());
    ruler.SetEnabled(false);
    // Of the two free updates, the first only lets go and the second runs the script, which is why
    // knockback has dropped by 2.
    enemy.Update();
    enemy.Update();
    EXPECT_EQ(ScriptOf(enemy).updates, 2);
    EXPECT_EQ(enemy.GetKnockbackTime(), 8);
}

TEST_F(EnemyTest, NoDamageIsNeverHeld)
{
    Enemy& enemy = Make("<Enemy Life=\"10\" CollideRadius=\"10\" />");
    // With NoDamage set, a ruler over the enemy does not hold it, and even a hit that ignores
    // protection is refused.
    enemy.SetNoDamage(true);
    Ruler(enemy.GetPosition());
    enemy.Update();
    EXPECT_FALSE(enemy.IsHeld());
    EXPECT_FLOAT_EQ(enemy.Damage(1, Vec2(), 0, false, true), -1);
}

TEST_F(EnemyTest, MotionIsMoveAndKnockVelocityClampedIntoTheFieldUnlessOutField)
{
    struct Case {
        const char* extra;
        Vec2 start, knock;
        Vec2 after_one, after_two;
    } cases[] = {
        {"", {320, 240}, {8, 0}, {328 + 1, 240 + 2}, {328 + 4 + 2, 240 + 4}},
        {"", {636, 240}, {8, 0}, {640, 242}, {640, 244}},
        {"OutField=\"true\"", {636, 240}, {8, 0}, {645, 242}, {650, 244}},
    };
    script_step_ = Vec2(1, 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extra);
        Enemy& enemy = Make(std::string("<Enemy Life=\"10\" Decel=\"0.5\" ") + c.extra + " />", c.start);
        // A knockback time of 0 still applies the knock velocity in the next update.
        enemy.Damage(1, Vec2(c.knock.x / 1.0f, 0), 0, false, false);
        enemy.Update();
        EXPECT_EQ(enemy.GetPosition(), c.after_one);
        EXPECT_EQ(enemy.GetKnockVelocity(), Vec2(4, 0));
        enemy.Update();
        EXPECT_EQ(enemy.GetPosition(), c.after_two);
        // m[6] is the x translation, so the transform follows the clamped position.
        EXPECT_FLOAT_EQ(enemy.GetTransform().m[6], c.after_two.x);
    }
}

// A boss without a sprite knocked or driven at an edge stops its CollideRadius short (bosses
// with pictures: boss_bounds_test); other enemies stop with their centre on the edge.
TEST_F(EnemyTest, ABossStopsItsRadiusShortOfEachEdgeOfTheField)
{
    // With Decel 0 the whole knock is applied in one update. For example, a boss with radius 40 at
    // y 60 knocked by -50 would reach 10 but stops at 40.
    struct Case {
        const char* name;
        const char* extra;
        Vec2 start, knock;
        Vec2 after;
    } cases[] = {
        {"a boss knocked up", "Boss=\"true\" CollideRadius=\"40\"", {320, 60}, {0, -50}, {320, 40}},
        {"a boss knocked down", "Boss=\"true\" CollideRadius=\"40\"", {320, 420}, {0, 50}, {320, 440}},
        {"a boss knocked left", "Boss=\"true\" CollideRadius=\"40\"", {60, 240}, {-50, 0}, {40, 240}},
        {"a boss knocked right", "Boss=\"true\" CollideRadius=\"40\"", {580, 240}, {50, 0}, {600, 240}},
        {"a boss without a radius", "Boss=\"true\"", {320, 20}, {0, -50}, {320, 0}},
        {"a boss out of the field", "Boss=\"true\" CollideRadius=\"40\" OutField=\"true\"", {320, 20},
         {0, -50}, {320, -30}},
        {"an ordinary enemy", "CollideRadius=\"40\"", {320, 20}, {0, -50}, {320, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Enemy& enemy = Make(std::string("<Enemy Life=\"10\" Decel=\"0\" ") + c.extra + " />", c.start);
        enemy.Damage(1, c.knock, 0, false, false);
        enemy.Update();
        EXPECT_EQ(enemy.GetPosition(), c.after);
    }
}

TEST_F(EnemyTest, AGroundPushesTheTransformOfThatFrameOnly)
{
    // The enemy's circle of radius 10 at y 240 overlaps the ground circle at y 255 by 5.
    Enemy& enemy = Make("<Enemy Life=\"10\" CollideRadius=\"10\" />", {320, 240});
    CollideObject& ground = Body(COLLISION_KIND_GROUND, COLLISION_GROUP_GROUND, {320, 255}, 10, true);
    enemy.Update();
    // The stored position is untouched: the push moves only this frame's transform, m[7] being its
    // y.
    EXPECT_EQ(enemy.GetPosition(), Vec2(320, 240));
    EXPECT_LT(enemy.GetTransform().m[7], 236.0f) << "pushed up out of the ground";
    EXPECT_FLOAT_EQ(enemy.GetTransform().m[6], 320);
    // With the ground gone, the next update's transform goes back to the plain position.
    ground.SetEnabled(false);
    enemy.Update();
    EXPECT_FLOAT_EQ(enemy.GetTransform().m[7], 240);

    // GroundHit false opts this enemy out of the push even when it overlaps.
    Enemy& ghost = Make("<Enemy Life=\"10\" CollideRadius=\"10\" GroundHit=\"false\" />", {320, 240});
    ground.SetEnabled(true);
    ghost.Update();
    EXPECT_FLOAT_EQ(ghost.GetTransform().m[7], 240);
}

TEST_F(EnemyTest, CrashPushesBackAgainstTheFacingAndProtects)
{
    Enemy& enemy = Make("<Enemy Life=\"10\" CrashKnockback=\"10\" ReduceKnockback=\"0.5\" CrashVel=\"3\" "
                        "DamageInvincible=\"7\" />",
                        {320, 240}, kHalfPi);
    const Matrix& facing = enemy.GetTransform();
    // m[3] and m[4] are the facing axis, so the expected push is CrashVel 3 opposite to where the
    // enemy faces.
    const Vec2 expected(-3 * facing.m[3], -3 * facing.m[4]);
    enemy.OnEvent("Crash");
    EXPECT_FLOAT_EQ(enemy.GetKnockVelocity().x, expected.x);
    EXPECT_FLOAT_EQ(enemy.GetKnockVelocity().y, expected.y);
    EXPECT_GT(enemy.GetKnockVelocity().x, 2.9f) << "facing -x, pushed toward +x";
    // Knockback time is CrashKnockback 10 × ReduceKnockback 0.5 = 5, and protection lasts
    // DamageInvincible's 7 frames.
    EXPECT_EQ(enemy.GetKnockbackTime(), 5);
    EXPECT_EQ(enemy.GetProtectTime(), 7);
    EXPECT_TRUE(enemy.IsProtected());
    EXPECT_TRUE(enemy.HasEvent("Crash"));
    EXPECT_FLOAT_EQ(enemy.Damage(1, Vec2(), 0, false, false), -1);
    enemy.OnEvent("Repulse");
    EXPECT_TRUE(enemy.IsRepulsed());
    enemy.OnEvent("Break");
    // Crash, Repulse and Break reach the script but Other does not, though the enemy still records
    // Other as an event.
    enemy.OnEvent("Other");
    EXPECT_EQ(ScriptOf(enemy).events, Events({"Crash", "Repulse", "Break"}));
    // Three gauge requests over the four events, none of them from the refused hit.
    EXPECT_EQ(gauge_requests_, 3);
    EXPECT_TRUE(enemy.HasEvent("Other"));
    enemy.Update();
    // Recorded events are cleared by the next update.
    EXPECT_FALSE(enemy.HasEvent("Crash")) << "events last until the script's step";
}

// Contact with the player's body needs PlayerHit, a vulnerable player, and an enemy that is not
// invincible, still in its damage invincibility, or hidden. A player blade is accepted in every
// case.
TEST_F(EnemyTest, AcceptsThePlayerBodyOnlyWhenBothMayBeHurt)
{
    struct Case {
        const char* name;
        bool player_invincible, invincible, hidden, hit_before, player_hit, accepted;
    } cases[] = {
        {"plain", false, false, false, false, true, true},
        {"player invincible", true, false, false, false, true, false},
        {"enemy invincible", false, true, false, false, true, false},
        {"invincibility time", false, false, false, true, true, false},
        {"protected", false, false, true, false, true, false},
        {"PlayerHit false", false, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Enemy& enemy = Make(std::string("<Enemy Life=\"10\" DamageInvincible=\"5\" PlayerHit=\"") +
                            (c.player_hit ? "true" : "false") + "\" />");
        player_invincible_ = c.player_invincible;
        enemy.SetInvincible(c.invincible);
        enemy.SetHidden(c.hidden);
        if (c.hit_before)
            enemy.Damage(1, Vec2(), 0, false, false);
        EXPECT_EQ(enemy.Accept(CollideInfo{COLLISION_KIND_PLAYER, nullptr}), c.accepted);
        EXPECT_TRUE(enemy.Accept(CollideInfo{COLLISION_KIND_PLAYER_BLADE, nullptr}));
    }
}

TEST_F(EnemyTest, DestroyAndEscapeScoreAndErase)
{
    // Destroy drops ItemNum items at the enemy's position and scores with ScoreRate as the factor.
    Enemy& destroyed = Make("<Enemy Life=\"10\" ItemNum=\"3\" ScoreRate=\"2.5\" />", {100, 200});
    destroyed.Destroy();
    EXPECT_TRUE(destroyed.IsErased());
    EXPECT_EQ(items_dropped_, 3);
    EXPECT_EQ(drop_at_, Vec2(100, 200));
    ASSERT_EQ(score_events_.size(), 1u);
    EXPECT_EQ(score_events_[0].event, SCORE_EVENT_ENEMY_DESTROY);
    EXPECT_FLOAT_EQ(score_events_[0].factor, 2.5f);
    Enemy& escaped = Make("<Enemy Life=\"10\" />");
    escaped.Escape();
    ASSERT_EQ(score_events_.size(), 2u);
    EXPECT_EQ(score_events_[1].event, SCORE_EVENT_ENEMY_ESCAPE);
    // NoCount erases the enemy on escape without adding a score event.
    Enemy& uncounted = Make("<Enemy Life=\"10\" NoCount=\"true\" />");
    uncounted.Escape();
    EXPECT_TRUE(uncounted.IsErased());
    EXPECT_EQ(score_events_.size(), 2u);
    const Vec2 at = escaped.GetPosition();
    // With a script step set, an update that did anything would move the erased enemy.
    script_step_ = Vec2(5, 5);
    escaped.Update();
    EXPECT_EQ(escaped.GetPosition(), at) << "an erased enemy does nothing";
}

TEST_F(EnemyTest, AddLifeStaysWithinZeroAndTheFilesLife)
{
    struct Case {
        int amount, life;
    } cases[] = {{-3, 4}, {5, 10}, {-20, 0}, {INT32_MAX, 10}, {INT32_MIN, 0}};
    for (const Case& c : cases) {
        Enemy& enemy = Make("<Enemy Life=\"10\" />");
        enemy.Damage(3, Vec2(), 0, false, false);
        enemy.AddLife(c.amount);
        EXPECT_EQ(enemy.GetLife(), c.life) << c.amount;
    }
}

TEST_F(EnemyTest, WithoutItsSpriteFileAnEnemyRunsOnItsCircle)
{
    // The named sprite file does not exist, so the enemy runs without a sprite.
    Enemy& enemy = Make("<Enemy Life=\"10\" CollideFrame=\"true\" CollideRadius=\"12\" Sprite=\"Data/Sprite/None.xml\" />");
    EXPECT_EQ(enemy.GetSprite(), nullptr);
    EXPECT_TRUE(enemy.IsAnimeEnd());
    EXPECT_FALSE(enemy.HasAnimeNotify("End"));
    // Without a sprite, a bone lookup falls back to the enemy's own transform.
    EXPECT_EQ(enemy.GetBoneMatrix("Hull"), enemy.GetTransform());
    Ruler(enemy.GetPosition(), 1);
    enemy.Update();
    // Collision still uses a point shape with the radius, so the ruler can hold the enemy.
    EXPECT_TRUE(enemy.IsHeld()) << "the probe keeps its circle";
    ASSERT_NE(enemy.GetBody()->GetShape(), nullptr);
    EXPECT_EQ(enemy.GetBody()->GetShape()->GetType(), COLLIDE_SHAPE_POINT);
    const std::string log = ReadFile(folder_.Path() / "Log.txt");
    // The missing file is reported by name in the log.
    EXPECT_NE(log.find("None.xml"), std::string::npos);
}

TEST_F(EnemyTest, ChildrenAreSummonedAtABoneAndCountedByName)
{
    const EnemyData& child = Rules("<Enemy Life=\"5\" />");
    (void)child;
    Enemy& parent = Make("<Enemy Life=\"50\" Sprite=\"Data/Sprite/Drone.xml\" />"
                         "<Child><A Path=\"Data/Enemy/Drone.xml\" /></Child>",
                         {320, 240});
    parent.Update();
    // A name missing from the child table summons nothing, and an empty child list counts as all
    // defeated.
    parent.SummonChild("Missing", ShortKey(), Matrix(), false, "Left");
    EXPECT_TRUE(parent.GetChildren().empty()) << "an unknown child is not summoned";
    EXPECT_TRUE(parent.AllChildrenDefeated());
    EXPECT_TRUE(parent.NoCountedChild());
    // Left spawns at the Rotor4 bone offset by (0, 10); Right has no bone and spawns at the
    // parent's position.
    parent.SummonChild("Drone", "Rotor4", Matrix::FromPosAngle(Vec2(0, 10), 0), false, "Left");
    parent.SummonChild("Drone", ShortKey(), Matrix(), false, "Right");
    ASSERT_EQ(parent.GetChildren().size(), 2u);
    Enemy& left = *parent.GetChildren()[0];
    Enemy& right = *parent.GetChildren()[1];
    EXPECT_EQ(left.GetParent(), &parent);
    EXPECT_EQ(left.GetName(), ShortKey("Left"));
    const Matrix rotor = parent.GetBoneMatrix("Rotor4");
    EXPECT_FLOAT_EQ(left.GetPosition().x, rotor.m[6]);
    EXPECT_FLOAT_EQ(left.GetPosition().y, rotor.m[7] + 10);
    EXPECT_EQ(right.GetPosition(), Vec2(320, 240));
    EXPECT_FALSE(parent.ChildDefeated("Left"));
    EXPECT_FALSE(parent.AllChildrenDefeated());
    EXPECT_FALSE(parent.NoCountedChild());
    left.Damage(1000, Vec2(), 0, false, true);
    EXPECT_TRUE(parent.ChildDefeated("Left"));
    EXPECT_FALSE(parent.ChildDefeated("Right"));
    EXPECT_FALSE(parent.AllChildrenDefeated());
    // NoCount turns a live child into one that counts as defeated. NoCountedChild stays false
    // because both children are still in the list.
    right.SetNoCount(true);
    EXPECT_TRUE(parent.ChildDefeated("Right"));
    EXPECT_TRUE(parent.AllChildrenDefeated());
    EXPECT_FALSE(parent.NoCountedChild());

    parent.NotifyChildren("Right", "Go");
    // An empty name notifies every child, while a name reaches only the children with that name.
    parent.NotifyChildren(ShortKey(), "All");
    EXPECT_TRUE(right.HasEvent("Go"));
    EXPECT_FALSE(left.HasEvent("Go"));
    EXPECT_TRUE(left.HasEvent("All") && right.HasEvent("All"));
    left.NotifyParent("Help");
    EXPECT_TRUE(parent.HasEvent("Help"));
    // Only the child's Help reaches the parent's script; the notices sent down do not.
    EXPECT_EQ(ScriptOf(parent).events, Events({"Help"}));
}

TEST_F(EnemyTest, AnAttachedChildFollowsATurningBoneAndLetsGoWhenTheParentGoes)
{
    Enemy& parent = Make("<Enemy Life=\"50\" Sprite=\"Data/Sprite/Drone.xml\" />"
                         "<Child><A Path=\"Data/Enemy/Drone.xml\" /></Child>",
                         {320, 240});
    parent.Update();
    parent.SummonChild("Drone", "Rotor4", Matrix(), true, "Arm");
    Enemy& child = *parent.GetChildren().at(0);
    ASSERT_TRUE(child.IsAttached());
    const float start_angle = child.GetAngle();
    // After the parent turns a quarter turn, the attached child keeps to the bone and turns by the
    // same angle.
    parent.SetAngle(kHalfPi);
    parent.Update();
    child.Update();
    const Matrix bone = parent.GetBoneMatrix("Rotor4");
    EXPECT_NEAR(child.GetPosition().x, bone.m[6], 0.01f);
    EXPECT_NEAR(child.GetPosition().y, bone.m[7], 0.01f);
    EXPECT_NEAR(NormalizeAngle(child.GetAngle() - start_angle), kHalfPi, 0.01f);
    const Vec2 kept = child.GetPosition();
    // Removing the parent from the fixture's list clears the child's parent pointer.
    enemies_.remove_if([&](const std::unique_ptr<Enemy>& enemy) { return enemy.get() == &parent; });
    EXPECT_EQ(child.GetParent(), nullptr);
    // On its next update the orphaned child detaches and stays where it last was.
    child.Update();
    EXPECT_FALSE(child.IsAttached());
    EXPECT_EQ(child.GetPosition(), kept);
}

TEST_F(EnemyTest, ASummonerKeepsAtMostItsShareOfLiveChildren)
{
    Enemy& parent = Make("<Enemy Life=\"50\" /><Child><A Path=\"Data/Enemy/Drone.xml\" /></Child>");
    // Five summons past kMaxChildren are refused, so the list stops at the cap.
    for (int i = 0; i < Enemy::kMaxChildren + 5; ++i)
        parent.SummonChild("Drone", ShortKey(), Matrix(), false, ShortKey());
    EXPECT_EQ(parent.GetChildren().size(), static_cast<std::size_t>(Enemy::kMaxChildren));
    const Enemy* oldest = parent.GetChildren()[0];
    // Removing the oldest child from the fixture's list frees one place for the next summon.
    enemies_.remove_if([&](const std::unique_ptr<Enemy>& enemy) { return enemy.get() == oldest; });
    parent.SummonChild("Drone", ShortKey(), Matrix(), false, ShortKey());
    EXPECT_EQ(parent.GetChildren().size(), static_cast<std::size_t>(Enemy::kMaxChildren)) << "a gone child frees a place";
    const std::string log = ReadFile(folder_.Path() / "Log.txt");
    const std::size_t first = log.find("live children");
    ASSERT_NE(first, std::string::npos);
    // The refusal is logged once, however many summons were refused.
    EXPECT_EQ(log.find("live children", first + 1), std::string::npos);
}

TEST_F(EnemyTest, DeathTurnsTheSpriteToTheDeadColour)
{
    Enemy& enemy = Make("<Enemy Life=\"10\" Sprite=\"Data/Sprite/Drone.xml\" DeadColor=\"1,2,3,4\" />");
    enemy.Update();
    // Before death the sprite does not have DeadColor's ARGB value, with alpha 4 first and then 1,
    // 2, 3.
    EXPECT_NE(enemy.GetSprite()->GetColor().Argb(), 0x04010203u);
    enemy.Damage(10, Vec2(), 0, false, false);
    // Damage of 10 kills the enemy, and the next update applies DeadColor.
    enemy.Update();
    EXPECT_EQ(enemy.GetSprite()->GetColor().Argb(), 0x04010203u);
}

}  // namespace
