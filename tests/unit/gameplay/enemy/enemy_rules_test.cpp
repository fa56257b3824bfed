// Rules of an enemy that the fighter's blade meets in every play: the protection after its
// attacks' events, the longest knock-back, EndAttack, and targets that follow the fighter.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "gameplay/attack/attack.h"
#include "tests/unit/gameplay/enemy/script_fixture.h"

namespace {

class EnemyRulesTest : public ScriptPlay {
protected:
    // An enemy of the attributes, with a script that does nothing.
    Enemy& Plain(const std::string& attributes)
    {
        const std::string body = "<Enemy Life=\"100\" CollideRadius=\"8\" " + attributes + " /><State><A Name=\"A\" /></State>";
        return *enemies_->Spawn(EnemyRules(body), Matrix::FromPosAngle({200, 100}, 0), "");
    }

    // An attack file of the scratch folder, as an entry of an enemy's Attack list.
    std::string AttackFile(const std::string& name, const std::string& body)
    {
        const auto path = folder_.Path() / (name + ".xml");
        WriteFile(path, body);
        return "<" + name + " Path=\"" + path.string() + "\" />";
    }

    // The attacks of the enemy's file of that key, ended or not.
    int Count(const Enemy& enemy, const char* key, bool ended) const
    {
        const AttackData* data = enemy.GetData()->FindAttack(key);
        int n = 0;
        for (const auto& attack : manager_->Attacks())
            n += data && attack->Data() == data && attack->IsEnded() == ended;
        return n;
    }
};

// DamageInvincible 7: a broken shield and a crashed blade protect their enemy for as long; a
// repulse does not.
TEST_F(EnemyRulesTest, BreakAndCrashProtectTheEnemyForDamageInvincible)
{
    struct Case {
        const char* event;
        int protect;
    } cases[] = {{"Break", 7}, {"Crash", 7}, {"Repulse", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        Enemy& enemy = Plain("DamageInvincible=\"7\"");
        enemy.OnEvent(c.event);
        EXPECT_EQ(enemy.GetProtectTime(), c.protect);
        EXPECT_EQ(enemy.IsProtected(), c.protect > 0);
        const bool refused = enemy.Damage(1, Vec2(), 0, false, false) < 0;
        EXPECT_EQ(refused, c.protect > 0) << "a normal swing";
        if (refused)
            EXPECT_GE(enemy.Damage(1, Vec2(), 0, false, true), 0) << "a smash goes through";
        enemy.Erase();
    }
}

// ReduceKnockback 1.5 and no invincibility between hits: the longer knock-back stays.
TEST_F(EnemyRulesTest, AKnockBackKeepsTheLongerOfTheRunningAndTheNew)
{
    struct Case {
        const char* name;
        int first, second;
        int knockback;
    } cases[] = {
        {"a long one, then a short one", 20, 4, 30},
        {"a short one, then a long one", 4, 20, 30},
        {"two short ones", 4, 2, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Enemy& enemy = Plain("ReduceKnockback=\"1.5\" DamageInvincible=\"0\"");
        ASSERT_GE(enemy.Damage(1, Vec2(1, 0), c.first, false, false), 0);
        ASSERT_GE(enemy.Damage(1, Vec2(1, 0), c.second, false, false), 0);
        EXPECT_EQ(enemy.GetKnockbackTime(), c.knockback);
        enemy.Erase();
    }
}

// Two attacks fire every 5 frames; EndAttack at frame 7 ends every running Attack action and
// the registered attacks of its name (all of them without a name).
TEST_F(EnemyRulesTest, EndAttackStopsTheFiringAndEndsTheAttacksOfItsName)
{
    struct Case {
        const char* name;
        const char* end_name;
        bool shots_end, beams_end;
    } cases[] = {
        {"named", " Name=\"EndShot\"", true, false},
        {"without a name", "", true, true},
    };
    const std::string list = "<Attack>" +
                             AttackFile("EndShot", R"(<Attack End="300" OwnerErase="true"><Bullet Radius="2" /></Attack>)") +
                             AttackFile("EndBeam", R"(<Attack End="300" OwnerErase="true"><Bullet Radius="3" /></Attack>)") +
                             "</Attack>";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Enemy& enemy = Scripted(std::string(R"(<A Name="A"><Attack Name="EndShot" Interval="5" />
            <Attack Name="EndBeam" Interval="5" />
            <EndAttack)") + c.end_name + R"(><Condition Type="Frame" Param="7" /></EndAttack></A>)",
                                "", list);
        Steps(7);
        ASSERT_EQ(Count(enemy, "EndShot", false), 2);
        ASSERT_EQ(Count(enemy, "EndBeam", false), 2);
        Steps(1);
        const std::size_t fired = fired_at_.size();
        Steps(10);
        EXPECT_EQ(fired_at_.size(), fired) << "no Attack action runs on";
        EXPECT_EQ(Count(enemy, "EndShot", true), c.shots_end ? 2 : 0);
        EXPECT_EQ(Count(enemy, "EndBeam", true), c.beams_end ? 2 : 0);
        enemy.Erase();
        Steps(1);
        manager_ = std::make_unique<AttackManager>(*this);
    }
}

// The enemy at 200,100; the fighter walks from 300,400 to 100,400. A target with Interval 1
// follows it; one with Interval 0 keeps its first point.
TEST_F(EnemyRulesTest, RunningMoveAndRotTargetsFollowTheFighterAtTheirInterval)
{
    struct Case {
        const char* name;
        const char* action;
        std::function<const Vec2*(const Enemy&)> target;
        Vec2 point;
    } cases[] = {
        {"Move, Interval 1", R"(<Move Type="Target" Accel="1" Decel="0" MaxSpeed="1"><Target Type="Player" Interval="1" /></Move>)",
         [](const Enemy& e) { return e.GetMoveTarget(); }, {100, 400}},
        {"Move, Interval 0", R"(<Move Type="Target" Accel="1" Decel="0" MaxSpeed="1"><Target Type="Player" /></Move>)",
         [](const Enemy& e) { return e.GetMoveTarget(); }, {300, 400}},
        {"Rot, Interval 1", R"(<Rot Type="Target" Speed="0.01"><Target Type="Player" Interval="1" /></Rot>)",
         [](const Enemy& e) { return e.GetRotTarget(); }, {100, 400}},
        {"Rot, Interval 0", R"(<Rot Type="Target" Speed="0.01"><Target Type="Player" /></Rot>)",
         [](const Enemy& e) { return e.GetRotTarget(); }, {300, 400}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fighter_.position = {300, 400};
        Enemy& enemy = Scripted(std::string("<A Name=\"A\">") + c.action + "</A>");
        Steps(2);
        fighter_.position = {100, 400};
        Steps(2);
        const Vec2* point = c.target(enemy);
        ASSERT_NE(point, nullptr);
        EXPECT_EQ(point->x, c.point.x);
        EXPECT_EQ(point->y, c.point.y);
        enemy.Erase();
        Steps(1);
    }
}

// An enemy's shield bounces every swing of the fighter's blade back but a smash, which breaks
// it and is not repulsed.
TEST_F(EnemyRulesTest, AShieldRepulsesEverySwingButASmash)
{
    struct Case {
        const char* name;
        bool smashing;
        bool repulse;
        std::size_t live;
    } cases[] = {
        {"a normal swing", false, true, 1},
        {"a smash", true, false, 0},
    };
    const AttackData* data =
        AttackPlay::Rules(R"(<Attack Damage="5" Exhaust="3"><Shield Radius="20" Energy="10" Defense="2" /></Attack>)");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        smashing_ = c.smashing;
        blade_hits_.clear();
        std::vector<Attack*> made = Fire(data, At({200, 300}));
        ASSERT_EQ(made.size(), 1u);
        CollideObject& blade = Body(COLLISION_KIND_PLAYER_BLADE, COLLISION_GROUP_PLAYER_BLADE, {200, 310}, 6);
        Frames(1);
        ASSERT_EQ(blade_hits_.size(), 1u);
        EXPECT_FLOAT_EQ(blade_hits_[0].exhaust, 3);
        EXPECT_EQ(blade_hits_[0].repulse, c.repulse);
        EXPECT_EQ(LiveCount(), c.live);
        blade.SetEnabled(false);
        for (const auto& attack : manager_->Attacks())
            attack->End();
        Frames(1);
    }
}

}  // namespace
