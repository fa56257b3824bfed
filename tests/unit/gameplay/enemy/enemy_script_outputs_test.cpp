/*
 * Runs scripted enemies through the ScriptPlay fixture and checks what their actions produce. The
 * checks cover a sound's volume, a summoned child's position and angle, a shield attack's position
 * and registration, and the gauge while a ruler holds the enemy. Each table case spawns its own
 * enemy, then erases it and steps once so the next case starts without it. Frames updates the
 * manager and then the indicators, which the gauge needs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/angle.h"
#include "gameplay/enemy/enemy_life_gauge.h"
#include "tests/unit/gameplay/enemy/script_fixture.h"

namespace {

// Scripted enemies and what their scripts make: sounds, children, shields and gauges.
class ScriptOutputs : public ScriptPlay {
protected:
    // A file of the scratch folder; its path.
    std::string Scratch(const std::string& name, const std::string& xml)
    {
        const std::string path = (folder_.Path() / name).string();
        WriteFile(path, xml);
        return path;
    }

    const std::vector<EnemyLifeGaugeEntry>& Gauges() const { return enemies_->Gauge().Entries(); }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            enemies_->Update();
            indicators_->Update();
        }
    }
};

TEST_F(ScriptOutputs, ASoundActionPlaysAtItsVolumeInTheEffectsGroup)
{
    // With group 0 at 0.25 and group 1 at 1.0, a heard 0.70 for a Vol of 0.7 fits group 1. Group 0
    // would give 0.175.
    sounds_.SetGroupVolume(0, 0.25f);
    sounds_.SetGroupVolume(1, 1.0f);
    struct Case {
        const char* vol;
        const char* heard;
    } cases[] = {
        {R"(Vol="0.7")", "Volume 0.70"},
        {R"(Vol="0.3")", "Volume 0.30"},
        {"", "Volume 0.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vol);
        // Sounds and recorded calls are cleared so each case reads only its own volume calls.
        sounds_.DeleteAll();
        shared_->calls.clear();
        Enemy& enemy = Scripted(std::string(R"(<S Name="Main"><Sound Name="Hit" )") + c.vol + " /></S>", R"(Root="Main")",
                                R"(<Sound><A Path="Data/Sound/Hit.wav" /></Sound>)");
        Steps(1);
        const std::vector<std::string> volumes = VolumeCalls(*shared_);
        ASSERT_FALSE(volumes.empty()) << "the sound played";
        for (const std::string& volume : volumes)
            EXPECT_EQ(volume, c.heard);
        enemy.Erase();
        Steps(1);
    }
}

TEST_F(ScriptOutputs, ASummonsOffsetTurnsWithItsParent)
{
    const std::string kid = Scratch("Kid.xml", R"(<EnemyFile><Enemy Life="5" /></EnemyFile>)");
    struct Case {
        float heading;  // of the parent, degrees
        Vec2 at;        // of the child
        float angle;    // of the child, degrees
    } cases[] = {
        {0, {200, 110}, 30},
        {90, {190, 100}, 120},
        {180, {200, 90}, 210},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heading);
        // The parent's heading turns the Pos offset 0,10 with it. At 90 degrees it becomes -10,0,
        // which gives 190,100, and the child's angle is the heading plus the Rot of 30.
        Enemy& parent = Scripted(R"(<S Name="Main"><Summon Path=")" + kid +
                                     R"(" Pos="0,10" Rot="30" AppearName="Kid" /></S>)",
                                 R"(Root="Main")", "", {200, 100}, c.heading * kDeg);
        Steps(1);
        ASSERT_EQ(parent.GetChildren().size(), 1u);
        const Enemy& child = *parent.GetChildren()[0];
        EXPECT_NEAR(child.GetPosition().x, c.at.x, 1e-3f);
        EXPECT_NEAR(child.GetPosition().y, c.at.y, 1e-3f);
        EXPECT_NEAR(AngleDiff(c.angle * kDeg, child.GetAngle()), 0, 1e-4f);
        // Erases the parent and its child so neither is left for the next case.
        for (Enemy* enemy : {&parent, parent.GetChildren()[0]})
            enemy->Erase();
        Steps(1);
    }
}

TEST_F(ScriptOutputs, OnlyAnAttachedShieldFollowsItsEnemyAndOnlyARegisteredOneHidesIt)
{
    struct Case {
        const char* name;
        const char* attack;
        const char* attach;
        bool follows;
        std::size_t registered;
    } cases[] = {
        {"an attached shield", "", R"(Attach="true")", true, 1},
        {"a free shield", "", R"(Attach="false")", false, 0},
        {"a free shield with OwnerErase", R"(OwnerErase="true")", R"(Attach="false")", false, 1},
    };
    int file = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = Scratch("Veil" + std::to_string(file++) + ".xml",
                                         std::string("<Attack ") + c.attack + R"(><Shield Radius="10" Energy="5" Hide="true" )" +
                                             c.attach + " /></Attack>");
        // Num 1 fires one shield, which is the newest attack and so the last in the manager's
        // list.
        Enemy& enemy = Scripted(R"(<S Name="Main"><Attack Path=")" + path + R"(" Num="1" /></S>)", R"(Root="Main")");
        Steps(1);
        ASSERT_FALSE(manager_->Attacks().empty());
        const Attack& shield = *manager_->Attacks().back();
        EXPECT_EQ(shield.Position(), Vec2(200, 100));
        // A free shield is registered with its enemy only when its attack has OwnerErase.
        EXPECT_EQ(enemy.GetAttackCount(), c.registered);
        EXPECT_EQ(enemy.IsProtected(), c.registered > 0) << "a Hide shield hides the enemy it is registered with";
        // Only an attached shield follows the move to 260,160. A free one stays at its spawn point
        // 200,100.
        enemy.SetPosition({260, 160});
        Steps(1);
        EXPECT_EQ(shield.Position(), c.follows ? Vec2(260, 160) : Vec2(200, 100));
        enemy.Erase();
        Steps(1);
        // Ends the leftover attacks and runs the attack manager once so the next case's shield is
        // the only one left.
        for (const auto& attack : manager_->Attacks())
            attack->End();
        manager_->Update();
    }
}

TEST_F(ScriptOutputs, TheLostLifeOfAGaugeWaitsWhileARulerHoldsTheEnemy)
{
    Enemy& enemy = *enemies_->Spawn(EnemyRules(R"(<Enemy Life="300" CollideRadius="8" />)"),
                                    Matrix::FromPosAngle({200, 100}, 0), "Foe");
    // Drops the life from 300 to 200, leaving the mark at 300 to trail.
    enemy.Damage(100, Vec2(), 0, false, true);
    // A ruler body of radius 50 over the enemy's point holds it from the next frame on.
    CollideObject& ruler = Body(COLLISION_KIND_PLAYER_RULER, COLLISION_GROUP_PLAYER_RULER, {200, 100}, 50);
    std::vector<int> marks;
    for (int i = 0; i < 3; ++i) {
        Frames(1);
        ASSERT_TRUE(enemy.IsHeld());
        ASSERT_EQ(Gauges().size(), 1u);
        EXPECT_EQ(Gauges()[0].shown, 200);
        marks.push_back(Gauges()[0].mark);
    }
    ruler.SetEnabled(false);
    for (int i = 0; i < 3; ++i) {
        Frames(1);
        marks.push_back(Gauges()[0].mark);
    }
    // While held, the mark stays at 300. Once let go, it trails by a rounded-up tenth of the gap:
    // 290, 281, 272.
    EXPECT_EQ(marks, (std::vector<int>{300, 300, 300, 290, 281, 272}));

    ruler.SetEnabled(true);
    Frames(1);
    // Damage of 1000 brings life to 0 while the enemy is held again.
    enemy.Damage(1000, Vec2(), 0, false, true);
    Frames(2);
    ASSERT_EQ(Gauges().size(), 1u);
    EXPECT_FALSE(Gauges()[0].ending) << "a held enemy at no life is not dead yet";
    EXPECT_EQ(Gauges()[0].shown, 0);
    ruler.SetEnabled(false);
    Frames(1);
    ASSERT_EQ(Gauges().size(), 1u);
    // Once the ruler lets go, the enemy dies and its entry turns to ending.
    EXPECT_TRUE(Gauges()[0].ending) << "let go, it dies and its gauge drains";
}

}  // namespace
