/*
 * Tests the enemy script actions Move, Rot, Attack, EndAttack and Warp, along with the target
 * points they aim at, on enemies built from inline XML by the ScriptPlay fixture and advanced with
 * Steps. Results are read from the enemy's position and angle, from the script's running list, and
 * from fired_at_, whose matrices carry each shot's origin in m[6], m[7] and its +y axis in m[3],
 * m[4]. EnemyActionsTest adds Firing, which writes one attack file per call. EnemyTargetTest
 * resolves EnemyTarget by hand and checks the order of random draws by seeding a second XORRand
 * the same way and comparing the next value.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/angle.h"
#include "engine/core/log.h"
#include "engine/core/rand.h"
#include "gameplay/enemy/enemy_attack_action.h"
#include "gameplay/enemy/enemy_move_action.h"
#include "gameplay/enemy/enemy_rot_action.h"
#include "gameplay/enemy/enemy_target.h"
#include "tests/unit/gameplay/enemy/script_fixture.h"

namespace {

class EnemyActionsTest : public ScriptPlay {
protected:
    // Returns nullptr both when the index is past the running list and when the action there is of
    // another kind, so one ASSERT_NE covers both cases.
    template <typename Kind>
    static const Kind* RunningOf(const Enemy& enemy, std::size_t index = 0)
    {
        const auto& running = ScriptOf(enemy).Running();
        return index < running.size() ? dynamic_cast<const Kind*>(running[index].get()) : nullptr;
    }

    // An enemy whose script fires the attack file made of the second text as "Shot". Keys
    // are shared across the cache by base name, so each file's name is new.
    Enemy& Firing(std::string states, const std::string& attack_body, Vec2 at = {200, 100}, float heading = 0)
    {
        // The counter belongs to each fixture instance, so the calls of one test get Shot1, Shot2
        // and so on. No two calls share a file name, and therefore none share a cache key.
        const std::string key = "Shot" + std::to_string(++shot_files_);
        WriteFile(folder_.Path() / (key + ".xml"), attack_body);
        // Every quoted "Shot" is rewritten; 6 is its length with the quotes. The search goes on
        // from one past the match, and the rewritten "Shot3" cannot match again because a digit
        // follows Shot.
        for (std::size_t at_name = states.find("\"Shot\""); at_name != std::string::npos;
             at_name = states.find("\"Shot\"", at_name + 1))
            states.replace(at_name, 6, "\"" + key + "\"");
        // The attack list names the single written file, and Scripted receives it as its attack
        // list.
        const std::string list = "<Attack><S Path=\"" + (folder_.Path() / (key + ".xml")).string() + "\" /></Attack>";
        return Scripted(states, "", list, at, heading);
    }

    int shot_files_ = 0;
};

TEST_F(EnemyActionsTest, AMoveSpeedsUpThenBrakesToStopOnePixelShort)
{
    // From 200,100 toward the top middle (200,0) + 0,110.
    Enemy& enemy = Scripted(R"(<A Name="A"><Move Type="Target" Accel="1" Decel="1" MaxSpeed="5">
        <Target Type="Fix" Rect="0,110" /></Move></A>)");
    std::vector<float> speeds;
    for (int i = 0; i < 6; ++i) {
        Steps(1);
        const EnemyMoveAction* move = RunningOf<EnemyMoveAction>(enemy);
        ASSERT_NE(move, nullptr);
        speeds.push_back(move->Speed());
    }
    EXPECT_EQ(speeds, (std::vector<float>{1, 2, 3, 2, 1, 0}));
    EXPECT_FLOAT_EQ(enemy.GetPosition().y, 109);
    // The finished move still sits in the running list at index 0, yet it no longer counts as a
    // running move.
    EXPECT_TRUE(RunningOf<EnemyMoveAction>(enemy)->IsDone());
    EXPECT_TRUE(ScriptOf(enemy).NoRunning(ENEMY_RUNNING_MOVE));
}

TEST_F(EnemyActionsTest, MoveAlongOneAxisOnlyAndTimeEndsAnyAction)
{
    struct Case {
        const char* type;
        const char* time;
        Vec2 after_three;
        std::size_t running_after_four;
    } cases[] = {
        {"TargetX", "0", {203, 100}, 1},
        {"TargetY", "0", {200, 103}, 1},
        {"Other", "0", {200, 100}, 1},
        {"TargetX", "3", {203, 100}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " Time " + c.time);
        // Toward 300,200 at 1 pixel per frame.
        Enemy& enemy = Scripted(std::string("<A Name=\"A\"><Move Type=\"") + c.type + "\" Time=\"" + c.time +
                                "\" Accel=\"1\" Decel=\"1\" MaxSpeed=\"1\"><Target Type=\"Fix\" Rect=\"100,200\" "
                                "/></Move></A>");
        Steps(3);
        EXPECT_FLOAT_EQ(enemy.GetPosition().x, c.after_three.x);
        EXPECT_FLOAT_EQ(enemy.GetPosition().y, c.after_three.y);
        Steps(1);
        EXPECT_EQ(ScriptOf(enemy).Running().size(), c.running_after_four);
        // The enemy is erased and the field stepped once so that each case starts without the
        // previous case's enemy.
        enemy.Erase();
        Steps(1);
    }
}

TEST_F(EnemyActionsTest, BrakingDistanceIsTheSumOfThePositiveTermsInBoundedTime)
{
    struct Case {
        float speed, decel, distance;
    } cases[] = {
        {3, 1, 6},     {2, 1, 3},     {5, 2, 9},   {4, 2, 6},   {2.5f, 1, 4.5f}, {1, 1, 1},
        {0, 1, 0},     {-1, 1, 0},    {2, 0, 2},   {2, -1, 2},  {0.5f, 2, 0.5f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(EnemyMoveAction::BrakingDistance(c.speed, c.decel), c.distance)
            << "speed " << c.speed << " decel " << c.decel;
    // A million million terms: s * n / 2 in closed form, at once.
    EXPECT_NEAR(EnemyMoveAction::BrakingDistance(1, 1e-12f), 5e11f, 5e9f);
}

TEST_F(EnemyActionsTest, RotTurnsAtItsSpeedAndEndsOneUpdateAfterFacingTheGoal)
{
    Enemy& enemy = Scripted(R"(<A Name="A"><Rot Type="Fix" Fix="30" Speed="10" /></A>)");
    std::vector<int> degrees;
    std::vector<bool> done;
    for (int i = 0; i < 4; ++i) {
        Steps(1);
        degrees.push_back(static_cast<int>(std::lround(enemy.GetAngle() / kDegreesToRadians)));
        done.push_back(RunningOf<EnemyRotAction>(enemy)->IsDone());
    }
    // Speed is in degrees per update. The goal is reached on the third update, but the action
    // reports done only on the fourth, without turning further.
    EXPECT_EQ(degrees, (std::vector<int>{10, 20, 30, 30}));
    EXPECT_EQ(done, (std::vector<bool>{false, false, false, true}));
}

TEST_F(EnemyActionsTest, RotTowardAPointWhereTheEnemyStandsEndsAtOnceWithoutTurning)
{
    // A Self target is the enemy's own position, so there is no direction to turn to; the angle
    // stays at 1 radian and the action is done after one update.
    Enemy& enemy = Scripted(R"(<A Name="A"><Rot Type="Target" Speed="10"><Target Type="Self" /></Rot></A>)", "", "",
                            {200, 100}, 1.0f);
    const float facing = enemy.GetAngle();
    Steps(1);
    EXPECT_TRUE(RunningOf<EnemyRotAction>(enemy)->IsDone());
    EXPECT_EQ(enemy.GetAngle(), facing);
}

TEST_F(EnemyActionsTest, RotTypeMoveFacesTheRunningMovesPointOrTurnsToZero)
{
    struct Case {
        const char* name;
        const char* move;
        float angle;
    } cases[] = {
        // 300,100 lies to the right of 200,100: direction 3π/2.
        {"with a running Move", R"(<Move Type="Target" Accel="0" MaxSpeed="0"><Target Type="Fix" Rect="100,100" /></Move>)",
         3 * kHalfPi},
        {"without one", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // At 180 degrees per update, any turn taken the shorter way is finished in one update.
        Enemy& enemy = Scripted(std::string("<A Name=\"A\">") + c.move + R"(<Rot Type="Move" Speed="180" /></A>)", "",
                                "", {200, 100}, 1.0f);
        Steps(1);
        EXPECT_NEAR(enemy.GetAngle(), c.angle, 1e-4f);
        enemy.Erase();
        Steps(1);
    }
}

TEST_F(EnemyActionsTest, AttackFiresAtTheFirstAndEveryIntervalthUpdateUntilNumShots)
{
    Enemy& enemy = Firing(R"(<A Name="A"><Attack Name="Shot" Interval="10" Num="3" /></A>)",
                          R"(<Attack End="200"><Bullet Speed="1" Radius="2" /></Attack>)");
    std::vector<int> fired_at;
    for (int step = 1; step <= 30; ++step) {
        const std::size_t before = fired_at_.size();
        Steps(1);
        if (fired_at_.size() > before)
            fired_at.push_back(step);
    }
    // The first shot comes on the first update, then one every 10 updates. After the third shot
    // the action leaves the running list.
    EXPECT_EQ(fired_at, (std::vector<int>{1, 11, 21}));
    EXPECT_TRUE(ScriptOf(enemy).Running().empty()) << "finished after its third shot, then deleted";
}

// The enemy at 200,100 faces π/2 (its +y toward -x); the fighter is at 200,400.
TEST_F(EnemyActionsTest, AttackPositionsAndDirections)
{
    struct Case {
        const char* attributes;
        const char* children;
        Vec2 from;
        float angle;
    } cases[] = {
        {R"(Dir="Straight")", "", {200, 100}, kHalfPi},
        {R"(Dir="Fix" Fix="90")", "", {200, 100}, kHalfPi},
        {R"(Dir="Target")", R"(<DirTarget Type="Player" />)", {200, 100}, 0},
        {R"(Pos="Target" Dir="Straight")", R"(<PosTarget Type="Fix" Rect="50,60" />)", {250, 60}, 0},
        {R"(Pos="Target" Dir="Target")", R"(<PosTarget Type="Fix" Rect="-50,400" /><DirTarget Type="Player" />)",
         {150, 400}, 3 * kHalfPi},
        {R"(Pos="Bone" Bone="Missing" Dir="Straight")", "", {200, 100}, kHalfPi},
        {R"(Dir="Move")", "", {200, 100}, 0},
        {R"(Dir="Rot")", R"()", {200, 100}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.attributes) + c.children);
        fired_at_.clear();
        Enemy& enemy = Firing(std::string("<A Name=\"A\"><Attack Name=\"Shot\" Num=\"1\" ") + c.attributes + ">" +
                                  c.children + "</Attack></A>",
                              R"(<Attack End="200"><Bullet Speed="1" Radius="2" /></Attack>)", {200, 100}, kHalfPi);
        Steps(1);
        ASSERT_EQ(fired_at_.size(), 1u);
        const Matrix& m = fired_at_[0];
        EXPECT_NEAR(m.m[6], c.from.x, 1e-3f);
        EXPECT_NEAR(m.m[7], c.from.y, 1e-3f);
        EXPECT_NEAR(NormalizeAngle(VectorAngleXY(m.m[3], m.m[4])), c.angle, 1e-3f);
        enemy.Erase();
        Steps(1);
    }
}

TEST_F(EnemyActionsTest, AttackDirectionsFollowTheRunningMoveAndRot)
{
    // MaxSpeed 0 and Speed 0 keep the enemy still and unturned. The shots still take their
    // directions from the move's point 300,100 and from the rot's goal 200,300.
    Enemy& enemy = Firing(R"(<A Name="A">
        <Move Type="Target" Accel="0" MaxSpeed="0"><Target Type="Fix" Rect="100,100" /></Move>
        <Rot Type="Target" Speed="0"><Target Type="Fix" Rect="0,300" /></Rot>
        <Attack Name="Shot" Num="1" Dir="Move" /><Attack Name="Shot" Num="1" Dir="Rot" /></A>)",
                          R"(<Attack End="200"><Bullet Speed="1" Radius="2" /></Attack>)");
    Steps(1);
    ASSERT_EQ(fired_at_.size(), 2u);
    EXPECT_NEAR(VectorAngleXY(fired_at_[0].m[3], fired_at_[0].m[4]), 3 * kHalfPi, 1e-3f) << "toward 300,100";
    EXPECT_NEAR(VectorAngleXY(fired_at_[1].m[3], fired_at_[1].m[4]), 0, 1e-3f) << "toward 200,300";
    (void)enemy;
}

TEST_F(EnemyActionsTest, RegistrationByPositionFollowingAndOwnerErase)
{
    struct Case {
        const char* name;
        const char* attack;
        const char* pos;
        bool registered;
        bool carried;  // placed on the enemy when it moves
    } cases[] = {
        {"a bullet from the centre", R"(<Attack End="300"><Bullet Radius="2" /></Attack>)", "Center", false, false},
        {"an OwnerErase bullet", R"(<Attack End="300" OwnerErase="true"><Bullet Radius="2" /></Attack>)", "Center",
         true, false},
        {"an OwnerErase bullet at a target", R"(<Attack End="300" OwnerErase="true"><Bullet Radius="2" /></Attack>)",
         "Target", true, false},
        {"a following laser from the centre", R"(<Attack End="300"><Laser Radius="2" Length="50" /></Attack>)",
         "Center", true, true},
        {"a following laser from a bone", R"(<Attack End="300"><Laser Radius="2" Length="50" /></Attack>)", "Bone",
         true, true},
        {"a following laser at a target", R"(<Attack End="300" OwnerErase="true"><Laser Radius="2" Length="50" /></Attack>)",
         "Target", false, false},
        {"a free laser", R"(<Attack End="300"><Laser Radius="2" Length="50" Attach="false" /></Attack>)", "Center",
         false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Enemy& enemy = Firing(std::string("<A Name=\"A\"><Attack Name=\"Shot\" Num=\"1\" Dir=\"Fix\" Pos=\"") +
                                  c.pos + "\" Bone=\"Gun\"><PosTarget Type=\"Self\" /></Attack></A>",
                              c.attack);
        Steps(1);
        EXPECT_EQ(enemy.GetAttackCount(), c.registered ? 1u : 0u);
        ASSERT_FALSE(manager_->Attacks().empty());
        const Attack& attack = *manager_->Attacks().back();
        enemy.SetPosition({100, 50});
        Steps(1);
        EXPECT_EQ(attack.Position() == Vec2(100, 50), c.carried);
        EXPECT_EQ(attack.IsEnded(), false);
        // Destroying the enemy leaves every kind of attack running, registered or not, for at
        // least one more update.
        enemy.Destroy();
        Steps(1);
        EXPECT_FALSE(attack.IsEnded()) << "an attack outlives the enemy that fired it";
        manager_->Update();
    }
}

TEST_F(EnemyActionsTest, AFollowingAttackAtATargetWithoutAnEndIsLoggedOnce)
{
    for (const char* end : {"0", "60"}) {
        SCOPED_TRACE(end);
        Log::Open((folder_.Path() / "Log.txt").string());
        // Three shots are fired, one per update, each a laser at a target. With End 0 the "never
        // ends" line appears once in the log, not once per shot, and with End 60 it does not
        // appear at all.
        Enemy& enemy = Firing(R"(<A Name="A"><Attack Name="Shot" Interval="1" Num="3" Pos="Target">
            <PosTarget Type="Self" /></Attack></A>)",
                              std::string("<Attack End=\"") + end + "\"><Laser Radius=\"2\" Length=\"50\" /></Attack>");
        Steps(3);
        const std::string log = ReadFile(folder_.Path() / "Log.txt");
        std::size_t lines = 0;
        for (std::size_t at = log.find("never ends"); at != std::string::npos; at = log.find("never ends", at + 1))
            ++lines;
        EXPECT_EQ(lines, std::string(end) == "0" ? 1u : 0u);
        enemy.Erase();
        Steps(1);
    }
}

TEST_F(EnemyActionsTest, EndAttackEndsTheRegisteredAttacksOfTheName)
{
    // OwnerErase makes the bullet registered with the enemy, which is the kind of attack EndAttack
    // ends. The Frame condition of 2 holds on the third update, not the second.
    Enemy& enemy = Firing(R"(<A Name="A"><Attack Name="Shot" Num="1" />
        <EndAttack Name="Shot"><Condition Type="Frame" Param="2" /></EndAttack></A>)",
                          R"(<Attack End="300" OwnerErase="true"><Bullet Radius="2" /></Attack>)");
    Steps(2);
    ASSERT_EQ(manager_->Attacks().size(), 1u);
    EXPECT_FALSE(manager_->Attacks().front()->IsEnded());
    Steps(1);
    EXPECT_TRUE(manager_->Attacks().front()->IsEnded());
    (void)enemy;
}

// A target resolved by hand: the enemy at 200,100 facing π/2, the fighter at 200,400, a
// second enemy "Other" at 100,100; the field 0,0 to 400,480.
class EnemyTargetTest : public EnemyActionsTest {
protected:
    // Both enemies are made before each test. The seventh argument names the second one "Other",
    // which ENEMY_TARGET_ENEMY cases look up by name.
    EnemyTargetTest()
        : enemy_(Scripted("<A Name=\"A\" />", "", "", {200, 100}, kHalfPi)),
          other_(Scripted("<A Name=\"A\" />", "", "", {100, 100}, 0, "Other"))
    {
    }

    // The start point passed to Init is the enemy's own position, 200,100. This is the point that
    // the cases with nothing to resolve expect back.
    EnemyTarget Resolved(const EnemyTargetData& data)
    {
        EnemyTarget target(enemy_, *enemies_);
        target.Init(data, enemy_.GetPosition());
        return target;
    }

    // The offset is always given as a rectangle. The cases read axis 0 as absolute and axis 1 as
    // relative.
    static EnemyTargetData Data(int type, int axis, Vec2 offset, bool out_field = false, const char* name = "")
    {
        EnemyTargetData data;
        data.type = type;
        data.axis = axis;
        data.offset_kind = ENEMY_TARGET_OFFSET_RECT;
        data.offset = offset;
        data.out_field = out_field;
        data.name = name;
        return data;
    }

    Enemy& enemy_;
    Enemy& other_;
};

TEST_F(EnemyTargetTest, BasesAxesAndTheFieldClamp)
{
    struct Case {
        const char* name;
        EnemyTargetData data;
        bool has_fighter;
        Vec2 fighter;
        Vec2 point;
    } cases[] = {
        {"Fix from the top middle", Data(ENEMY_TARGET_FIX, 0, {10, 20}), true, {200, 400}, {210, 20}},
        {"Fix clamped into the field", Data(ENEMY_TARGET_FIX, 0, {0, -50}), true, {200, 400}, {200, 0}},
        {"Fix outside with OutField", Data(ENEMY_TARGET_FIX, 0, {0, -50}, true), true, {200, 400}, {200, -50}},
        {"Player Abs", Data(ENEMY_TARGET_PLAYER, 0, {10, 0}), true, {200, 400}, {210, 400}},
        {"Player Rel straight below: unturned", Data(ENEMY_TARGET_PLAYER, 1, {10, 0}), true, {200, 400}, {210, 400}},
        {"Player Rel to the right: turned 3π/2", Data(ENEMY_TARGET_PLAYER, 1, {10, 0}, true), true, {300, 100},
         {300, 90}},
        {"no fighter keeps the start", Data(ENEMY_TARGET_PLAYER, 0, {10, 0}), false, {200, 400}, {200, 100}},
        {"Self Abs", Data(ENEMY_TARGET_SELF, 0, {0, 10}), true, {200, 400}, {200, 110}},
        {"Self Rel in the enemy's frame", Data(ENEMY_TARGET_SELF, 1, {0, 10}), true, {200, 400}, {190, 100}},
        {"Enemy Abs", Data(ENEMY_TARGET_ENEMY, 0, {0, 5}, false, "Other"), true, {200, 400}, {100, 105}},
        {"Enemy Rel: turned by the direction to it", Data(ENEMY_TARGET_ENEMY, 1, {0, 5}, false, "Other"), true,
         {200, 400}, {95, 100}},
        {"an enemy not there keeps the start", Data(ENEMY_TARGET_ENEMY, 0, {0, 5}, false, "Nobody"), true, {200, 400},
         {200, 100}},
        {"an unknown type keeps the start", Data(-1, 0, {0, 5}), true, {200, 400}, {200, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        has_fighter_ = c.has_fighter;
        fighter_.position = c.fighter;
        const EnemyTarget target = Resolved(c.data);
        EXPECT_NEAR(target.Point().x, c.point.x, 1e-3f);
        EXPECT_NEAR(target.Point().y, c.point.y, 1e-3f);
    }
}

TEST_F(EnemyTargetTest, SpreadsDrawYThenXOrAngleThenRadiusAndAZeroRangeDrawsNothing)
{
    enemies_->GetRand().Seed(0);
    Tov::XORRand reference;
    reference.Seed(0);

    // For a rectangle the y spread is drawn before the x spread, each as offset ± range: y 20±8
    // gives 12..28 and x 10±5 gives 5..15.
    EnemyTargetData rect = Data(ENEMY_TARGET_FIX, 0, {10, 20}, true);
    rect.range = {5, 8};
    const float y = reference.Range(12, 28);
    const float x = reference.Range(5, 15);
    const EnemyTarget by_rect = Resolved(rect);
    EXPECT_FLOAT_EQ(by_rect.RandomOffset().x, x);
    EXPECT_FLOAT_EQ(by_rect.RandomOffset().y, y);

    // For a polar spread, offset.x ± range.x is the angle (0.5..1.5) and offset.y ± range.y is the
    // radius (20..40). The offset is then 0,radius turned by that angle.
    EnemyTargetData poler = Data(ENEMY_TARGET_FIX, 0, {1.0f, 30}, true);
    poler.offset_kind = ENEMY_TARGET_OFFSET_POLER;
    poler.range = {0.5f, 10};
    const float angle = reference.Range(0.5f, 1.5f);
    const float radius = reference.Range(20, 40);
    const Vec2 expected = Vec2(0, radius).Rotated(angle);
    const EnemyTarget by_poler = Resolved(poler);
    EXPECT_FLOAT_EQ(by_poler.RandomOffset().x, expected.x);
    EXPECT_FLOAT_EQ(by_poler.RandomOffset().y, expected.y);

    Resolved(Data(ENEMY_TARGET_FIX, 0, {10, 20}));
    EXPECT_EQ(enemies_->GetRand().Next(), reference.Next()) << "a zero range draws nothing";
}

TEST_F(EnemyTargetTest, AnIntervalResolvesAgainAtEveryIntervalthUpdate)
{
    // The target resolves at Init and again on updates 3 and 6. Rounding to tens hides the ±1
    // spread, so the values follow the fighter's x only when a resolve happens: 200 from Init,
    // then 130, then 160.
    EnemyTargetData data = Data(ENEMY_TARGET_PLAYER, 0, {0, 0});
    data.interval = 3;
    data.range = {1, 1};
    enemies_->GetRand().Seed(0);
    EnemyTarget target(enemy_, *enemies_);
    target.Init(data, enemy_.GetPosition());
    std::vector<float> xs;
    for (int i = 1; i <= 7; ++i) {
        fighter_.position = {100.0f + 10.0f * static_cast<float>(i), 400};
        target.Update();
        xs.push_back(std::round(target.Point().x / 10) * 10);
    }
    EXPECT_EQ(xs, (std::vector<float>{200, 200, 130, 130, 130, 160, 160}));
    Tov::XORRand reference;
    reference.Seed(0);
    for (int draw = 0; draw < 6; ++draw)  // two per resolve: at Init and at updates 3 and 6
        reference.Next();
    EXPECT_EQ(enemies_->GetRand().Next(), reference.Next());
}

TEST_F(EnemyTargetTest, WarpPutsTheEnemyOnItsTargetOnce)
{
    // The fighter stands at 200,400, so the offset 0,-30 puts the enemy at 200,370 after one
    // update.
    Enemy& enemy = Scripted(R"(<A Name="A"><Warp><Target Type="Player" Rect="0,-30" /></Warp></A>)");
    Steps(1);
    EXPECT_EQ(enemy.GetPosition(), Vec2(200, 370));
}

}  // namespace
