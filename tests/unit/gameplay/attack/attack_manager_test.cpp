/*
 * Tests AttackManager's firing and its per-frame pass through the AttackPlay fixture. These cover
 * how Fire fans Concurrent copies, which random ranges it draws and in what order, how TimeKey
 * keys replay across loops, and when End or the field edge removes an attack. They also cover
 * which bodies Accept takes and how the cap on shots in one frame is logged. Random draws are
 * checked by replaying the same sequence on a fresh Tov::XORRand, so the order of draws is part of
 * what is tested.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/angle.h"
#include "engine/core/rand.h"
#include "gameplay/attack/attack_bullet.h"
#include "tests/support/log_lines.h"
#include "tests/unit/gameplay/attack/attack_fixture.h"

namespace {

// Copies alternate sides in growing steps: 0, +Offset, -Offset, +2·Offset, -2·Offset. A Num of 1
// or less still fires one copy.
TEST_F(AttackPlay, FireSpreadsCopiesAroundTheHeadingInOrderAndDropsScale)
{
    struct Case {
        const char* concurrent;
        std::vector<float> offsets_degrees;
    } cases[] = {
        {"Num=\"5\" Offset=\"10\"", {0, 10, -10, 20, -20}},
        {"Num=\"4\" Offset=\"30\"", {0, 30, -30, 60}},
        {"Num=\"1\" Offset=\"30\"", {0}},
        {"Num=\"0\" Offset=\"30\"", {0}},
        {"Num=\"-1\" Offset=\"30\"", {0}},
    };
    const float heading = 40 * kDeg;
    Matrix scaled = At(Vec2(100, 50), heading);
    // Scales the two rotation columns by 3, so a copy's unit-length axis shows that the scale was
    // dropped.
    for (float& m : {std::ref(scaled.m[0]), std::ref(scaled.m[1]), std::ref(scaled.m[3]), std::ref(scaled.m[4])})
        m *= 3.0f;
    for (const Case& c : cases) {
        const AttackData* data = Rules(std::string("<Attack><Concurrent ") + c.concurrent + " /><Bullet /></Attack>");
        std::vector<Attack*> made = Fire(data, scaled);
        ASSERT_EQ(made.size(), c.offsets_degrees.size()) << c.concurrent;
        for (std::size_t i = 0; i < made.size(); ++i) {
            SCOPED_TRACE(std::string(c.concurrent) + " copy " + std::to_string(i));
            EXPECT_NEAR(AngleDiff(heading + c.offsets_degrees[i] * kDeg, Heading(made[i])), 0, 1e-3);
            EXPECT_EQ(made[i]->Position().x, 100.0f);
            EXPECT_EQ(made[i]->Position().y, 50.0f);
            const Matrix& m = made[i]->Transform();
            // A squared length of 1 means that the x axis of the transform is a unit vector again.
            EXPECT_NEAR(m.m[3] * m.m[3] + m.m[4] * m.m[4], 1.0f, 1e-4) << "the scale is dropped";
        }
    }
}

TEST_F(AttackPlay, FireDrawsTheVolleyTurnThenEachCopysTurnAndKindDraws)
{
    // "3,1" is a centre and a spread, drawn as Range(2, 4). RotSpeed "2,0.5" is drawn in degrees
    // between 1.5 and 2.5.
    const AttackData* data = Rules(
        "<Attack AngleRange=\"20\"><Concurrent Num=\"3\" Offset=\"15\" Range=\"4\" />"
        "<Bullet Speed=\"3,1\" RotSpeed=\"2,0.5\" /></Attack>");
    const float heading = 0.5f;
    Tov::XORRand reference;
    // One volley turn is drawn first, within ±AngleRange, and is applied before the heading
    // matrix.
    const float volley = reference.Range(-20 * kDeg, 20 * kDeg);
    const float turned = VectorAngleXY(Matrix::Rotation(volley).Multiplied(At(Vec2(), heading)).m[3],
                                       Matrix::Rotation(volley).Multiplied(At(Vec2(), heading)).m[4]);
    const float steps[] = {0, 15 * kDeg, -15 * kDeg};
    std::vector<Attack*> made = Fire(data, At(Vec2(10, 10), heading));
    ASSERT_EQ(made.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const float centre = turned + steps[i];
        // Each copy then draws, in this order, its angle within ±Range around its fanned centre,
        // its speed and its turn rate.
        const float angle = reference.Range(centre - 4 * kDeg, centre + 4 * kDeg);
        const float speed = reference.Range(2, 4);
        const float rot = reference.Range(1.5f * kDeg, 2.5f * kDeg);
        auto* bullet = static_cast<AttackBullet*>(made[static_cast<std::size_t>(i)]);
        EXPECT_NEAR(AngleDiff(angle, Heading(bullet)), 0, 1e-3) << "copy " << i;
        // Exact equality holds only because the manager and reference made the same draws in the
        // same order.
        EXPECT_EQ(bullet->Speed(), speed) << "copy " << i;
        EXPECT_EQ(bullet->RotSpeed(), rot) << "copy " << i;
    }
    // The next number matches only if Fire made exactly the draws replayed above.
    EXPECT_EQ(manager_->Random().Next(), reference.Next()) << "no draw more, none less";
}

TEST_F(AttackPlay, FireWithoutRangesDrawsNothing)
{
    const AttackData* data = Rules("<Attack><Concurrent Num=\"3\" Offset=\"5\" /><Bullet Speed=\"2\" /></Attack>");
    Fire(data, At(Vec2(1, 2)));
    Tov::XORRand fresh;
    // With no AngleRange, Range or spread, the generator is untouched.
    EXPECT_EQ(manager_->Random().Next(), fresh.Next());
}

TEST_F(AttackPlay, AFrameZeroKeyIsReappliedAtEveryLoopAndKeysPastTheLoopNeverCome)
{
    // The loop wraps at 60, so the key at frame 0 fires at updates 1, 61 and 121, and the key at
    // frame 60 never comes.
    const AttackData* data = Rules(
        "<TimeKey>"
        "<Attack Frame=\"0\" Intp=\"Fix\" Attack=\"Data/Attack/Straight.xml\" />"
        "<Attack Frame=\"60\" Intp=\"Fix\" Attack=\"Data/Attack/Straight.xml\" />"
        "</TimeKey>"
        "<Attack TimeKeyLoopFrame=\"60\" NotPlayerHit=\"true\"><Bullet /></Attack>");
    Fire(data, At(Vec2(200, 0)));
    struct Step {
        int updates;  // in all, so far
        int shots;
    } steps[] = {{1, 1}, {60, 1}, {61, 2}, {120, 2}, {121, 3}};
    int done = 0;
    for (const Step& s : steps) {
        Frames(s.updates - done);
        done = s.updates;
        int shots = 0;
        for (const auto& attack : manager_->Attacks())
            shots += attack->Data() != data ? 1 : 0;
        EXPECT_EQ(shots, s.shots) << "after " << s.updates << " updates";
        if (s.updates == 1) {
            // The frame-0 shot shows Frame 1 after the first pass, so it was updated in the pass
            // that fired it.
            EXPECT_EQ(manager_->Attacks().back()->Frame(), 1) << "a shot fired in the pass is updated in it";
        }
    }
}

TEST_F(AttackPlay, AKeysShotStartsTurnedByItsRotFromTheAttacksHeading)
{
    struct Case {
        float heading_degrees;
        const char* rot;
        float expected_degrees;
    } cases[] = {
        {0, "0", 0},
        {0, "90", 90},
        {30, "90", 120},
        {300, "-45", 255},
    };
    for (const Case& c : cases) {
        manager_ = std::make_unique<AttackManager>(*this);
        const AttackData* data = Rules(
            std::string("<TimeKey><Attack Frame=\"0\" Intp=\"Fix\" Rot=\"") + c.rot +
            "\" Attack=\"Data/Attack/Straight.xml\" /></TimeKey>"
            "<Attack NotPlayerHit=\"true\"><Bullet /></Attack>");
        Fire(data, At(Vec2(200, 100), c.heading_degrees * kDeg));
        Frames(1);
        ASSERT_EQ(LiveCount(), 2u) << "rot " << c.rot;
        const Attack* shot = manager_->Attacks().back().get();
        EXPECT_NEAR(AngleDiff(Heading(shot), c.expected_degrees * kDeg), 0.0f, 1e-3)
            << "heading " << c.heading_degrees << ", rot " << c.rot;
        // Subtracting 3 along the shot's heading should land on the muzzle, so the test expects
        // the shot to start at the attack's position and move 3 in its one update.
        EXPECT_NEAR(shot->Position().x - shot->Transform().m[3] * 3, 200.0f, 1e-3) << "rot " << c.rot;
        EXPECT_NEAR(shot->Position().y - shot->Transform().m[4] * 3, 100.0f, 1e-3) << "rot " << c.rot;
    }
}

TEST_F(AttackPlay, TheLastFixEffectKeyPlaysOncePerLoop)
{
    const AttackData* data = Rules(
        "<TimeKey><Effect Frame=\"2\" Intp=\"Fix\" Effect=\"Data/Effect/HitSml.xml\" /></TimeKey>"
        "<Attack TimeKeyLoopFrame=\"5\" NotPlayerHit=\"true\"><Bullet /></Attack>");
    Fire(data, At(Vec2(200, 100)));
    struct Step {
        int frames;
        std::size_t effects;
    } steps[] = {{2, 0}, {1, 1}, {2, 1}, {2, 1}, {1, 2}, {4, 2}, {1, 3}};
    int frame = 0;
    for (const Step& s : steps) {
        Frames(s.frames);
        frame += s.frames;
        EXPECT_EQ(effects_manager_.GetInstanceCount(), s.effects) << "after frame " << frame - 1;
    }
}

TEST_F(AttackPlay, SpeedKeysApplyInEveryCallAndTheFrameMovesOn)
{
    const AttackData* data = Rules(
        "<TimeKey><Speed Frame=\"0\" Intp=\"Fix\" Speed=\"2\" /></TimeKey>"
        "<Attack NotPlayerHit=\"true\"><Bullet Speed=\"5\" Decel=\"0.5\" /></Attack>");
    Attack* shot = Fire(data, At(Vec2(200, 100))).front();
    // The first step is the Bullet's Speed of 5. After that every step is 2, not 2×0.5, so the
    // key's speed is set again in each frame over Decel.
    const float ys[] = {105, 107, 109, 111};
    for (float y : ys) {
        Frames(1);
        EXPECT_EQ(shot->Position().y, y) << "frame " << shot->Frame() - 1;
    }
}

TEST_F(AttackPlay, EndAndTheFieldEdgeEndAnAttack)
{
    struct Case {
        const char* attack;
        Vec2 at;
        // End="1" is gone after the first update (0) and End="3" after the third (2). In the edge
        // cases, a position on the edge of the field grown by 10 stays, and half a unit past it
        // ends at once.
        int frames_alive;  // updates after which it is still listed; -1 never ends in 5
    } cases[] = {
        {"End=\"0\"", Vec2(200, 100), -1},
        {"End=\"1\"", Vec2(200, 100), 0},
        {"End=\"3\"", Vec2(200, 100), 2},
        {"", Vec2(410, 100), -1},   // on the edge grown by 10: inside
        {"", Vec2(410.5f, 100), 0},
        {"", Vec2(200, -10), -1},
        {"", Vec2(200, -10.5f), 0},
        {"", Vec2(200, 490), -1},
        {"", Vec2(-10.5f, 100), 0},
    };
    for (const Case& c : cases) {
        manager_ = std::make_unique<AttackManager>(*this);
        const AttackData* data =
            Rules(std::string("<Attack NotPlayerHit=\"true\" ") + c.attack + "><Bullet Radius=\"4\" OutRadius=\"6\" /></Attack>");
        Fire(data, At(c.at));
        int alive = -1;
        // alive records the index of the first update after which the list is empty.
        for (int frame = 0; frame < 5 && alive < 0; ++frame) {
            Frames(1);
            if (LiveCount() == 0)
                alive = frame;
        }
        EXPECT_EQ(alive, c.frames_alive) << c.attack << " at " << c.at.x << "," << c.at.y;
    }
}

TEST_F(AttackPlay, AnEmptyListResetsTheAttackExistTimerInEveryFrame)
{
    const AttackData* data = Rules("<Attack End=\"2\" NotPlayerHit=\"true\"><Bullet /></Attack>");
    Fire(data, At(Vec2(200, 100)));
    // The list is still non-empty after update 1. From update 2 on, each update that ends with an
    // empty list calls ResetAttackExist once.
    const int resets_after_each_update[] = {0, 1, 2, 3};
    int update = 0;
    for (int expected : resets_after_each_update) {
        Frames(1);
        EXPECT_EQ(attack_exist_resets_, expected) << "after update " << ++update;
    }
}

TEST_F(AttackPlay, AcceptFiltersBodiesByKind)
{
    struct Case {
        const char* flags;
        bool invincible;
        int kind;
        bool accepted;
    } cases[] = {
        {"", false, COLLISION_KIND_PLAYER, true},
        {"", true, COLLISION_KIND_PLAYER, false},
        {"NotPlayerHit=\"true\"", false, COLLISION_KIND_PLAYER, false},
        {"", false, COLLISION_KIND_PLAYER_BLADE, true},
        {"NotAttackHit=\"true\"", false, COLLISION_KIND_PLAYER_BLADE, false},
        {"NotAttackHit=\"true\"", false, COLLISION_KIND_PLAYER_SPEAR, false},
        {"NotAttackHit=\"true\"", false, COLLISION_KIND_PLAYER, true},
        {"", false, COLLISION_KIND_GROUND, true},
        {"NotGroundHit=\"true\"", false, COLLISION_KIND_GROUND, false},
        {"NotPlayerHit=\"true\" NotAttackHit=\"true\" NotGroundHit=\"true\"", true, COLLISION_KIND_PLAYER_RULER, true},
    };
    for (const Case& c : cases) {
        invincible_ = c.invincible;
        Attack* shot = Fire(Rules(std::string("<Attack ") + c.flags + "><Bullet /></Attack>"), At(Vec2())).front();
        EXPECT_EQ(shot->Accept(CollideInfo{c.kind, nullptr}), c.accepted) << c.flags << " kind " << c.kind;
    }
}

TEST_F(AttackPlay, ErasingTwiceDropsItemsOnce)
{
    Attack* shot = Fire(Rules("<Attack ItemNum=\"3\"><Bullet /></Attack>"), At(Vec2(50, 60))).front();
    // The second Erase must not call DropItems again: 3 items in all, dropped at the shot's
    // position.
    shot->Erase();
    shot->Erase();
    EXPECT_EQ(items_dropped_, 3);
    EXPECT_EQ(drop_at_.x, 50.0f);
    EXPECT_TRUE(shot->IsEnded());
}

TEST_F(AttackPlay, FiresInOneFrameAreBounded)
{
    // 100 volleys of 64 ask for 6400 shots, and the live list stops at kMaxFiredPerFrame.
    const AttackData* fan = Rules("<Attack NotPlayerHit=\"true\"><Concurrent Num=\"64\" /><Bullet /></Attack>");
    for (int i = 0; i < 100; ++i)
        Fire(fan, At(Vec2(200, 100)));
    EXPECT_EQ(LiveCount(), static_cast<std::size_t>(AttackManager::kMaxFiredPerFrame));
    Frames(1);
    // After an update the per-frame count starts over, so a full volley is fired again.
    EXPECT_EQ(Fire(fan, At(Vec2(200, 100))).size(), 64u) << "the next frame fires again";
    EXPECT_NE(ReadFile(folder_.Path() / "Log.txt").find("in one frame"), std::string::npos);
}

// 65 volleys of 64 in a frame: the last is dropped. The log has the first such frame with its
// count, and the play's frames and shots in all when the play ends. The shots are erased at
// once, so that the cap on live attacks never comes into it.
TEST_F(AttackPlay, TheCapOnShotsInAFrameIsLoggedOnceWithItsCountAndSummedUpAtTheEnd)
{
    // 65×64=4160 shots against the 4096 in the expected log text, so 64 are dropped in each such
    // frame. Erasing each shot at once keeps the live cap out of the count.
    const AttackData* fan = Rules("<Attack NotPlayerHit=\"true\"><Concurrent Num=\"64\" /><Bullet /></Attack>");
    const auto volley = [&] {
        for (int i = 0; i < 65; ++i)
            for (Attack* shot : Fire(fan, At(Vec2(200, 100))))
                shot->Erase();
    };
    const std::filesystem::path log = folder_.Path() / "Log.txt";
    for (int frame = 0; frame < 3; ++frame) {
        volley();
        Frames(1);
    }
    Frames(5);  // frames without a drop
    std::vector<std::string> lines = LogLinesWith(log, "attacks were fired in one frame");
    ASSERT_EQ(lines.size(), 1u) << ReadFile(log);
    // Only the first frame that dropped shots gets a line, with that frame's count.
    EXPECT_NE(lines[0].find("; 64 shots of that frame were dropped"), std::string::npos) << lines[0];
    EXPECT_TRUE(LogLinesWith(log, "in all").empty()) << "the sum waits for the end of the play";

    volley();  // dropped in a frame the play ends in
    // Destroying the manager ends the play and writes the sum: 4 such frames (three updated and
    // the last) with 4×64=256 dropped.
    manager_.reset();
    lines = LogLinesWith(log, "in all");
    ASSERT_EQ(lines.size(), 1u) << ReadFile(log);
    EXPECT_NE(lines[0].find("▽ 4 frames of the play fired more than 4096 attacks; 256 shots were dropped in all"),
              std::string::npos)
        << lines[0];
    EXPECT_EQ(LogLinesWith(log, "attacks were fired in one frame").size(), 1u);
}

TEST_F(AttackPlay, AShotPlaysItsAppearEffectAndSoundOncePerVolley)
{
    struct Case {
        const char* attack;
        std::size_t effects;
        int sounds;
    } cases[] = {
        {R"(AppearEffect="Data/Effect/MuzEn.xml" AppearSound="Data/Sound/Shot.wav")", 1, 1},
        {R"(AppearSound="Data/Sound/Shot.wav")", 0, 1},
        {R"(AppearEffect="Data/Effect/MuzEn.xml")", 1, 0},
        {R"(AppearSound="Data/Sound/Missing.wav")", 0, 0},
    };
    // A volley of 3 copies should play the appear effect and sound once, not once per copy. A
    // sound file that is missing plays nothing.
    for (const Case& c : cases) {
        effects_manager_.Clear();
        sounds_.DeleteAll();
        shared_->calls.clear();
        const AttackData* data = Rules(std::string("<Attack ") + c.attack + "><Concurrent Num=\"3\" /><Bullet /></Attack>");
        EXPECT_EQ(Fire(data, At(Vec2(200, 100))).size(), 3u);
        EXPECT_EQ(effects_manager_.GetInstanceCount(), c.effects) << c.attack;
        int plays = 0;
        // Counts the recorded backend calls whose names end in "Play".
        for (const std::string& call : shared_->calls)
            plays += call.size() >= 4 && call.compare(call.size() - 4, 4, "Play") == 0 ? 1 : 0;
        EXPECT_EQ(plays, c.sounds) << c.attack;
    }
}

}  // namespace
