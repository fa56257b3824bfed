/*
 * Checks PlayerSpear and PlayerRuler on the OverdriveFixture's fighter, each launched with the
 * overdrive rules, a transform and the energy gathered during the wind-up. The spear grows in
 * attack, energy and scale with that energy, flies along its axis, loses energy on hits and
 * crashes when used up or out of the field. The ruler grows in radius and life, and at expiry
 * crashes together with the fighter's blade. Frame advances one object by one frame, and the
 * fighter's record collects effects, scores and item drops.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/angle.h"
#include "gameplay/collision/collide_probe.h"
#include "gameplay/collision/collide_shape_line.h"
#include "gameplay/player/player_ruler.h"
#include "gameplay/player/player_spear.h"
#include "tests/unit/gameplay/player/overdrive_fixture.h"

namespace {

// Length of the matrix's axis in m[3] and m[4], which the tests read as the spear's scale.
float AxisLength(const Matrix& m)
{
    return std::hypot(m.m[3], m.m[4]);
}

// Pointing up the screen from (200, 400).
Matrix Upward()
{
    // Faces (0, -1) from (200, 400).
    return Matrix::FromPosAngle({200, 400}, VectorAngle({0, -1}));
}

class SpearTest : public OverdriveFixture {
protected:
    OverdriveBlock rules_ = OverdriveRules();
    PlayerSpear spear_{fighter_};
};

TEST_F(SpearTest, WindUpEnergyRaisesAttackEnergyAndScaleUpToTheirMaxima)
{
    struct Case {
        float item_energy;
        float attack;
        float energy;
        float scale;
    } cases[] = {
        {0, 4, 10, 1},
        {20, 6, 30, 1.25f},
        {1000, 8, 30, 1.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "item energy " << c.item_energy);
        PlayerSpear spear(fighter_);
        // Each unit of energy adds 0.1 attack up to 8 and one energy up to 30, and the scale runs
        // from 1 at attack 4 to 1.5 at attack 8; so 20 energy gives attack 6, energy 30 and scale
        // 1.25.
        spear.Launch(rules_.spear, Upward(), c.item_energy);
        EXPECT_FLOAT_EQ(spear.Attack(), c.attack);
        EXPECT_FLOAT_EQ(spear.Energy(), c.energy);
        EXPECT_FLOAT_EQ(AxisLength(spear.Transform()), c.scale);
        EXPECT_FLOAT_EQ(spear.Transform().m[6], 200);
        EXPECT_FLOAT_EQ(spear.Transform().m[7], 400);
    }
    rules_.spear.attack_max = rules_.spear.attack;
    spear_.Launch(rules_.spear, Upward(), 50);
    EXPECT_FLOAT_EQ(AxisLength(spear_.Transform()), 1) << "an attack that cannot grow keeps the scale 1";
}

TEST_F(SpearTest, BodyAndProbeEachOwnALineBehindTheTip)
{
    spear_.Launch(rules_.spear, Upward(), 0);
    const auto* body = dynamic_cast<const CollideShapeLine*>(spear_.Body().GetShape());
    const auto* probe = dynamic_cast<const CollideShapeLine*>(spear_.Probe().GetShape());
    ASSERT_TRUE(body && probe);
    // Body and probe hold two distinct shapes, not one shared line.
    EXPECT_NE(static_cast<const void*>(body), static_cast<const void*>(probe));
    EXPECT_EQ(spear_.Body().GetGroup(), COLLISION_GROUP_PLAYER_BLADE);
    EXPECT_EQ(spear_.Body().Info().kind, COLLISION_KIND_PLAYER_SPEAR);
    EXPECT_EQ(spear_.Probe().Info().kind, COLLISION_KIND_PLAYER_SPEAR);
    EXPECT_EQ(spear_.Probe().GetGroupMask(), 60);
    EXPECT_EQ(spear_.Probe().GetResultFlags(), 3);
    for (const CollideShapeLine* line : {body, probe}) {
        // From the tip at y 400 the line runs 40 back along the axis to y 440, with radius 4.
        EXPECT_NEAR(line->GetStartPoint().y, 440, 1e-3) << "the tail, Length behind";
        EXPECT_NEAR(line->GetEndPoint().y, 400, 1e-3) << "the tip";
        EXPECT_FLOAT_EQ(line->GetRadius(), 4);
    }
    // Launching shows the SpFx effect once.
    EXPECT_EQ(fighter_.record.Count(ShortKey("SpFx")), 1);
}

TEST_F(SpearTest, FliesAlongItsAxisFasterWhenStronger)
{
    struct Case {
        float item_energy;
        float y_after_two;
    } cases[] = {{0, 380}, {1000, 370}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "item energy " << c.item_energy);
        PlayerSpear spear(fighter_);
        spear.Launch(rules_.spear, Upward(), c.item_energy);
        // A base spear moves 10 a frame, 400 to 380 in two; at the attack maximum it moves 15, to
        // 370.
        Frame(spear);
        Frame(spear);
        EXPECT_NEAR(spear.Transform().m[6], 200, 1e-3);
        EXPECT_NEAR(spear.Transform().m[7], c.y_after_two, 1e-3);
        EXPECT_EQ(spear.FrameCounter(), 2);
    }
}

TEST_F(SpearTest, HitsWearItDownUntilItCrashes)
{
    RecordingEnemy enemy;
    enemy.exhaust = 4;
    // An enemy that exhausts 4 per hit sits 15 above the launch point, inside the spear's line.
    PlacedBody body(COLLISION_GROUP_ENEMY, COLLISION_KIND_ENEMY, &enemy, {200, 385}, 2);
    spear_.Launch(rules_.spear, Upward(), 0);
    struct Step {
        float energy;
        float attack;
        int items;
        bool ended;
    } steps[] = {
        {6, 2, 3, false},   // ceil(4 / 4 x 3)
        {2, 0, 6, false},   // ceil(4 / 2 x 3)
        {0, 0, 5, true},    // used up: the crash items, and none for a spent attack
    };
    int hit = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << "hit " << ++hit);
        fighter_.record.drops.clear();
        // Each frame hits the enemy once: energy falls by the exhaust of 4, from 10 to 6, 2 and 0,
        // and attack by 2 until it reaches 0.
        Frame(spear_);
        EXPECT_FLOAT_EQ(spear_.Energy(), step.energy);
        EXPECT_FLOAT_EQ(spear_.Attack(), step.attack);
        EXPECT_EQ(fighter_.record.Items(), step.items);
        EXPECT_EQ(spear_.IsEnded(), step.ended);
    }
    // Every hit ignores protection, does not repulse, and knocks 2 up the axis for 6 frames.
    EXPECT_EQ(enemy.hits, 3);
    EXPECT_TRUE(enemy.last_ignore_protection);
    EXPECT_FALSE(enemy.last_repulse);
    EXPECT_EQ(enemy.last_knock_time, 6);
    EXPECT_NEAR(enemy.last_knock.y, -2, 1e-4);
    EXPECT_EQ(fighter_.record.Count(SCORE_EVENT_SPEAR), 3);
    EXPECT_EQ(fighter_.record.Count(ShortKey("SpHit")), 2) << "no hit effect on the hit that uses it up";
    EXPECT_EQ(fighter_.record.Count(ShortKey("SpCrash")), 1);
    Frame(spear_);
    EXPECT_EQ(enemy.hits, 3) << "an ended spear does nothing";
}

TEST_F(SpearTest, EnemyAttacksWearItDownWithoutScore)
{
    spear_.Launch(rules_.spear, Upward(), 0);
    // HitAttack takes the attack's power from the energy: 10 - 4 = 6, then 6 more ends it with the
    // crash effect and 5 crash items, but with no score or hit effect.
    EXPECT_TRUE(spear_.HitAttack(4, {200, 390}));
    EXPECT_FLOAT_EQ(spear_.Energy(), 6);
    EXPECT_FALSE(spear_.IsEnded());
    EXPECT_TRUE(spear_.HitAttack(6, {200, 390}));
    EXPECT_TRUE(spear_.IsEnded());
    EXPECT_EQ(fighter_.record.Count(SCORE_EVENT_SPEAR), 0);
    EXPECT_EQ(fighter_.record.Count(ShortKey("SpHit")), 0);
    EXPECT_EQ(fighter_.record.Count(ShortKey("SpCrash")), 1);
    EXPECT_EQ(fighter_.record.Items(), 5);
}

TEST_F(SpearTest, GroundsShowTheirHitEffectAndCostNothing)
{
    RecordingGround ground;
    PlacedBody body(COLLISION_GROUP_GROUND, COLLISION_KIND_GROUND, &ground, {200, 385}, 2);
    spear_.Launch(rules_.spear, Upward(), 0);
    // A ground takes the hit but leaves the spear's energy at 10 and scores nothing.
    Frame(spear_);
    EXPECT_EQ(ground.hits.size(), 1u);
    EXPECT_FLOAT_EQ(spear_.Energy(), 10);
    EXPECT_EQ(fighter_.record.Count(SCORE_EVENT_SPEAR), 0);
}

TEST_F(SpearTest, LeavingTheWidenedFieldCrashesAndTimeEndsSilently)
{
    struct Case {
        const char* side;
        Vec2 start;
        Vec2 direction;
    } cases[] = {
        {"top", {200, 20}, {0, -1}},
        {"left", {20, 240}, {-1, 0}},
        {"right", {380, 240}, {1, 0}},
        {"bottom", {200, 460}, {0, 1}},
    };
    int crashes = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        PlayerSpear spear(fighter_);
        // At 10 a frame from 20 inside an edge, the spear is 30 out after five frames and 40 out
        // after six, when it crashes; each crash drops 5 items, 20 in all.
        spear.Launch(rules_.spear, Matrix::FromPosAngle(c.start, VectorAngle(c.direction)), 0);
        for (int frame = 1; frame <= 5; ++frame)
            Frame(spear);
        EXPECT_FALSE(spear.IsEnded()) << "30 pixels out it is still on the border";
        Frame(spear);
        EXPECT_TRUE(spear.IsEnded()) << "40 pixels out it is gone";
        EXPECT_EQ(fighter_.record.Count(ShortKey("SpCrash")), ++crashes);
    }
    EXPECT_EQ(fighter_.record.Items(), 20);

    // Running out its 3 frames ends the spear with no crash effect and no items.
    rules_.spear.time = 3;
    PlayerSpear timed(fighter_);
    timed.Launch(rules_.spear, Matrix::FromPosAngle({200, 400}, VectorAngle({1, 0})), 0);
    Frame(timed);
    Frame(timed);
    EXPECT_FALSE(timed.IsEnded());
    Frame(timed);
    EXPECT_TRUE(timed.IsEnded());
    EXPECT_EQ(fighter_.record.Count(ShortKey("SpCrash")), 4) << "no crash at its time";
    EXPECT_EQ(fighter_.record.Items(), 20);
}

class RulerTest : public OverdriveFixture {
protected:
    OverdriveBlock rules_ = OverdriveRules();
};

TEST_F(RulerTest, WindUpEnergyWidensItAndLengthensItsLife)
{
    struct Case {
        const char* name;
        float radius;
        float radius_max;
        int time;
        float time_item_rate;
        float item_energy;
        float expected_radius;
        int lifetime;
        float scale;
    } cases[] = {
        {"base", 50, 100, 60, 2, 0, 50, 60, 1},
        {"grown", 50, 100, 60, 2, 10, 60, 80, 1.2f},
        {"at the maxima", 50, 100, 60, 2, 100, 100, 120, 2},
        {"life truncated", 50, 100, 60, 2, 10.7f, 60.7f, 81, 1.214f},
        {"no file radius", 0, 100, 60, 2, 10, 10, 80, 1},
        {"negative file radius", -5, 100, 60, 2, 10, 5, 80, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The radius is the file radius plus the wind-up energy, capped at radius_max: 50 + 10 =
        // 60, and 0 or -5 with 10 give 10 and 5.
        rules_.ruler.radius = c.radius;
        rules_.ruler.radius_max = c.radius_max;
        rules_.ruler.time = c.time;
        rules_.ruler.time_item_rate = c.time_item_rate;
        PlayerRuler ruler(fighter_);
        ruler.Launch(rules_.ruler, Matrix::FromPosAngle({120, 300}, 0), c.item_energy);
        EXPECT_FLOAT_EQ(ruler.Radius(), c.expected_radius);
        // The life is time plus energy times time_item_rate, truncated: 60 + 10.7 x 2 = 81.4 gives
        // 81.
        EXPECT_EQ(ruler.Lifetime(), c.lifetime);
        // m[0] and m[4] carry the scale, the radius over the file radius: 60.7 / 50 = 1.214; with
        // a file radius of 0 or less it stays 1.
        EXPECT_NEAR(ruler.Transform().m[0], c.scale, 1e-3);
        EXPECT_NEAR(ruler.Transform().m[4], c.scale, 1e-3);
        EXPECT_FLOAT_EQ(ruler.Transform().m[6], 120);
        EXPECT_EQ(ruler.Body().GetGroup(), COLLISION_GROUP_PLAYER_RULER);
        EXPECT_EQ(ruler.Body().Info().kind, COLLISION_KIND_PLAYER_RULER);
    }
}

TEST_F(RulerTest, ExpiryCrashesItOnceAndTheFightersBladeWithIt)
{
    rules_.ruler.time = 3;
    PlayerRuler ruler(fighter_);
    ruler.Launch(rules_.ruler, Matrix::FromPosAngle({120, 300}, 0), 0);
    // With a life of 3 the ruler ends on the third frame; by the frame after, the blade has
    // crashed once, with one ruler score, the RuCrash effect and 4 items.
    Frame(ruler);
    Frame(ruler);
    EXPECT_FALSE(ruler.IsEnded());
    EXPECT_EQ(fighter_.blade_crashes, 0);
    Frame(ruler);
    EXPECT_TRUE(ruler.IsEnded());
    Frame(ruler);
    EXPECT_EQ(fighter_.blade_crashes, 1);
    EXPECT_EQ(fighter_.record.Count(SCORE_EVENT_RULER), 1);
    EXPECT_EQ(fighter_.record.Count(ShortKey("RuCrash")), 1);
    EXPECT_EQ(fighter_.record.Items(), 4);
}

TEST_F(RulerTest, ALifetimeOfZeroOrLessEndsAtTheFirstUpdate)
{
    struct Case {
        const char* name;
        int time;
        float time_item_rate;
    } cases[] = {{"no time", 0, 0}, {"a negative item rate", 60, -10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rules_.ruler.time = c.time;
        rules_.ruler.time_item_rate = c.time_item_rate;
        PlayerRuler ruler(fighter_);
        ruler.Launch(rules_.ruler, Matrix::FromPosAngle({120, 300}, 0), 10);
        // A life of 0, or 60 + 10 x -10 = -40, is at most zero, so the first update ends the ruler
        // with all its life spent and crashes the blade.
        EXPECT_LE(ruler.Lifetime(), 0);
        Frame(ruler);
        EXPECT_TRUE(ruler.IsEnded());
        EXPECT_FLOAT_EQ(ruler.Spent(), 1);
    }
    EXPECT_EQ(fighter_.blade_crashes, 2);
}

TEST_F(RulerTest, EndedByAnAttackItCrashesWithoutTheBlade)
{
    PlayerRuler ruler(fighter_);
    ruler.Launch(rules_.ruler, Matrix::FromPosAngle({120, 300}, 0), 0);
    // A second End adds nothing, and an End that is not an expiry leaves the blade alone.
    ruler.End();
    ruler.End();
    EXPECT_TRUE(ruler.IsEnded());
    EXPECT_EQ(fighter_.record.Count(SCORE_EVENT_RULER), 1);
    EXPECT_EQ(fighter_.blade_crashes, 0);
}

}  // namespace
