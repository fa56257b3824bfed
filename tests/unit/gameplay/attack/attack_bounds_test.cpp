// Hostile attack files against the bounds of the play: each one plays in a moment, in
// little memory, and leaves one log line.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gameplay/attack/attack.h"
#include "tests/unit/gameplay/attack/attack_fixture.h"

namespace {

// Adds log and path helpers to AttackPlay. A test may replace manager_ between cases, but folder_
// stays the same, so its Log.txt collects lines from every case of that test.
class AttackBounds : public AttackPlay {
protected:
    std::string LogText() const { return ReadFile(folder_.Path() / "Log.txt"); }
    std::string PathOf(const std::string& name) const { return (folder_.Path() / name).string(); }

    // Count of the log's lines that hold the text.
    int LogLines(const std::string& text) const
    {
        // Counts occurrences rather than lines. Each search restarts one character past the last
        // hit, so a line holding the text twice counts twice, and "aa" is found twice in "aaa".
        const std::string log = LogText();
        int lines = 0;
        for (std::size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1))
            ++lines;
        return lines;
    }

    // A time key that fires the attack file at the path in every frame of a loop of one.
    static std::string FiringEveryFrame(const std::string& path)
    {
        // Returns only the TimeKey element. The caller appends an Attack element with
        // TimeKeyLoopFrame="1", and that loop is what brings frame 0 back each frame.
        return "<TimeKey><Attack Frame=\"0\" Intp=\"Fix\" Attack=\"" + path + "\" /></TimeKey>";
    }
};

// Sets all three Not...Hit flags, so these tests measure the field edge, lifetime and live bounds
// rather than hits.
constexpr const char* kHarmless = "NotPlayerHit=\"true\" NotAttackHit=\"true\" NotGroundHit=\"true\"";

TEST_F(AttackBounds, ShotsThatFlyLeaveTheFieldPastItsEdgeEvenWithoutAMargin)
{
    // Each kind starts at y 470 and moves 8 a frame, so the messages trace 478 after one frame and
    // 486 after two; the edge lies between them. The Bullet with a negative Radius and an
    // OutRadius checks that no margin keeps it in. The Laser is expected to stay.
    struct Case {
        const char* kind;
        bool leaves;
    } cases[] = {
        {"<Bullet Speed=\"8\" />", true},
        {"<Homing Speed=\"8\" MinSpeed=\"8\" MaxSpeed=\"8\" />", true},
        {"<Bullet Speed=\"8\" Radius=\"-4\" OutRadius=\"4\" />", true},
        {"<Laser Length=\"100\" />", false},
    };
    for (const Case& c : cases) {
        manager_ = std::make_unique<AttackManager>(*this);
        Fire(Rules(std::string("<Attack ") + kHarmless + ">" + c.kind + "</Attack>"), At(Vec2(200, 470)));
        Frames(1);
        EXPECT_EQ(LiveCount(), 1u) << c.kind << ": at 478, inside";
        Frames(1);
        EXPECT_EQ(LiveCount(), c.leaves ? 0u : 1u) << c.kind << ": at 486, past the edge";
    }
}

// 3,000 shots without Radius or End, one a frame, once stayed all and the AttackExist timer
// never started again.
TEST_F(AttackBounds, ShotsWithoutRadiusOrEndDoNotPileUpAndTheAttackExistTimerRestarts)
{
    const AttackData* shot = Rules(std::string("<Attack ") + kHarmless + "><Bullet Speed=\"4\" /></Attack>");
    std::size_t most = 0;
    for (int frame = 0; frame < 3000; ++frame) {
        Fire(shot, At(Vec2(200, 240)));
        Frames(1);
        most = std::max(most, LiveCount());
    }
    // With one shot fired each frame and each leaving after 61 frames, the fullest moment holds
    // the 61 older shots plus the one just fired, hence 62.
    EXPECT_LE(most, 62u) << "each leaves after 61 frames";
    // The count is taken after the firing stops, so the later check needs the AttackExist timer to
    // restart once the field is empty. 70 frames outlast the 61-frame flight of the last shot.
    const int resets = attack_exist_resets_;
    Frames(70);
    EXPECT_EQ(LiveCount(), 0u);
    EXPECT_GT(attack_exist_resets_, resets);
}

TEST_F(AttackBounds, AnAttackThatNeverEndsOrLeavesEndsAfterItsLifetimeWithOneLogLine)
{
    struct Case {
        const char* attack;
        bool ends;
    } cases[] = {
        {"<Attack NotPlayerHit=\"true\"><Bullet /></Attack>", true},
        {"<Attack NotPlayerHit=\"true\"><Laser Length=\"50\" Attach=\"false\" /></Attack>", true},
        {"<Attack NotPlayerHit=\"true\"><Shield Radius=\"20\" Attach=\"false\" /></Attack>", true},
        {"<Attack NotPlayerHit=\"true\" End=\"20000\"><Bullet /></Attack>", false},
    };
    for (const Case& c : cases) {
        manager_ = std::make_unique<AttackManager>(*this);
        Fire(Rules(c.attack), At(Vec2(200, 240)));
        // kMaxLifetime - 1 frames leave every case live. The next frame reaches the lifetime,
        // which ends the three cases without End, while End="20000" keeps the fourth.
        Frames(Attack::kMaxLifetime - 1);
        EXPECT_EQ(LiveCount(), 1u) << c.attack;
        Frames(1);
        EXPECT_EQ(LiveCount(), c.ends ? 0u : 1u) << c.attack;
    }
    EXPECT_EQ(LogLines("stayed"), 3) << "one line for each of the three plays";
}

// Three small files that fire one another once reached two million live attacks by frame
// 500.
TEST_F(AttackBounds, AttacksThatFireOneAnotherStayWithinTheLiveBoundWithOneLogLine)
{
    // Three levels: the field fires a Sower every frame, each Sower fires Seed every frame, and
    // Concurrent Num="8" at each level multiplies every firing by eight.
    WriteFile(PathOf("Seed.xml"), std::string("<Attack ") + kHarmless + "><Concurrent Num=\"8\" /><Bullet /></Attack>");
    WriteFile(PathOf("Sower.xml"), FiringEveryFrame(PathOf("Seed.xml")) + "<Attack TimeKeyLoopFrame=\"1\" " +
                                       kHarmless + "><Concurrent Num=\"8\" /><Bullet /></Attack>");
    const AttackData* field = Rules(FiringEveryFrame(PathOf("Sower.xml")) + "<Attack TimeKeyLoopFrame=\"1\" " +
                                    kHarmless + "><Concurrent Num=\"8\" /><Bullet /></Attack>");
    Fire(field, At(Vec2(200, 240)));
    for (int frame = 0; frame < 60; ++frame) {
        Frames(1);
        // The ASSERT stops at the first frame over the bound. Reaching exactly kMaxLive afterwards
        // shows the bound is met, and the many refused firings give one log line.
        ASSERT_LE(LiveCount(), AttackManager::kMaxLive) << "frame " << frame;
    }
    EXPECT_EQ(LiveCount(), AttackManager::kMaxLive);
    EXPECT_EQ(LogLines("would live at once"), 1);
}

TEST_F(AttackBounds, TheTimeKeysOfLiveAttacksAreBoundedWithOneLogLine)
{
    // 20000 Speed keys, far past the file bound, so the loaded data holds exactly kMaxTimeKeys.
    std::string keys = "<TimeKey>";
    for (int i = 0; i < 20000; ++i)
        keys += "<Speed Frame=\"" + std::to_string(i) + "\" Speed=\"1\" />";
    const AttackData* heavy = Rules(keys + "</TimeKey><Attack " + kHarmless + "><Bullet /></Attack>");
    ASSERT_EQ(heavy->TimeKeyCount(), AttackData::kMaxTimeKeys);
    // Integer division gives how many full-bound shots the live key budget holds; any remainder is
    // too small for another.
    constexpr std::size_t kFitting = AttackManager::kMaxLiveTimeKeys / AttackData::kMaxTimeKeys;
    // Shots beyond kFitting are expected to be refused. The two log lines are one for trimming the
    // file and one for the live budget.
    for (int shot = 0; shot < 500; ++shot) {
        Fire(heavy, At(Vec2(200, 240)));
        if (shot % 100 == 99)
            Frames(1);
    }
    EXPECT_EQ(LiveCount(), kFitting);
    EXPECT_EQ(manager_->LiveTimeKeys(), kFitting * AttackData::kMaxTimeKeys);
    EXPECT_EQ(LogLines("time keys"), 2) << "one for the file, one for the live attacks";

    const AttackData* light = Rules(std::string("<Attack End=\"1\" ") + kHarmless + "><Bullet /></Attack>");
    EXPECT_EQ(Fire(light, At(Vec2(200, 240))).size(), 1u) << "a shot without keys still fits";
    // The expectation subtracts a full kMaxTimeKeys, so front() must be one of the heavy shots;
    // its keys come back one frame after End.
    manager_->Attacks().front()->End();
    Frames(1);
    EXPECT_EQ(manager_->LiveTimeKeys(), (kFitting - 1) * AttackData::kMaxTimeKeys) << "an ended attack gives its keys back";
}

TEST_F(AttackBounds, BodiesHaveAShareOfTheEffectsOfTheirOwn)
{
    const EffectFile* spark = nullptr;
    {
        const AttackData* look = Rules("<Attack Effect=\"Data/Effect/MuzEn.xml\" />");
        spark = look->FindEffect(look->effect);
        ASSERT_NE(spark, nullptr);
    }
    // Sparks fill the common share to kMaxInstances, so the next Create returns null while the
    // body share stays empty.
    for (std::size_t i = 0; i < EffectManager::kMaxInstances; ++i)
        ASSERT_NE(effects_manager_.Create(spark, Matrix()), nullptr);
    ASSERT_EQ(effects_manager_.Create(spark, Matrix()), nullptr) << "the common share is full";

    const AttackData* shot =
        Rules(std::string("<Attack Effect=\"Data/Effect/MuzEn.xml\" ") + kHarmless + "><Bullet /></Attack>");
    const std::vector<Attack*> fired = Fire(shot, At(Vec2(200, 240)));
    ASSERT_EQ(fired.size(), 1u) << "sparks cannot take what a body needs";
    EXPECT_NE(fired.front()->AttachedEffect(), nullptr);
    EXPECT_EQ(effects_manager_.GetBodyUsed(EFFECT_COST_INSTANCE), 1u);
}

TEST_F(AttackBounds, AShotWhoseBodyCannotBeShownIsNotFiredWithOneLogLine)
{
    const AttackData* shot =
        Rules(std::string("<Attack Effect=\"Data/Effect/MuzEn.xml\" ") + kHarmless + "><Bullet /></Attack>");
    const EffectFile* body = shot->FindEffect(shot->effect);
    // Here the body share is filled instead. Two refused fires give one log line, and a plain
    // Create still succeeds because the common share is separate.
    for (std::size_t i = 0; i < EffectManager::kMaxInstances; ++i)
        ASSERT_NE(effects_manager_.CreateBody(body, Matrix()), nullptr);
    EXPECT_TRUE(Fire(shot, At(Vec2(200, 240))).empty());
    EXPECT_TRUE(Fire(shot, At(Vec2(200, 240))).empty());
    EXPECT_EQ(LiveCount(), 0u);
    EXPECT_EQ(LogLines("could not be shown"), 1);
    EXPECT_NE(effects_manager_.Create(body, Matrix()), nullptr) << "other effects still have their share";

    const AttackData* unseen = Rules(std::string("<Attack ") + kHarmless + "><Bullet /></Attack>");
    EXPECT_EQ(Fire(unseen, At(Vec2(200, 240))).size(), 1u) << "a shot without a body needs none";
}

// A chain of files that each name the next crashed the game on a full stack at about
// 10,000 files (2,000 under the sanitizers).
TEST_F(AttackBounds, AChainOfAttackFilesLoadsOnlyToItsDepthWithOneLogLine)
{
    constexpr int kFiles = 3000;
    // Even files name the next through Bullet Appear and odd ones through an Attack time key, a
    // chain 3000 files deep.
    for (int i = 0; i < kFiles; ++i) {
        const std::string next = PathOf("C" + std::to_string(i + 1) + ".xml");
        WriteFile(PathOf("C" + std::to_string(i) + ".xml"),
                  i % 2 == 0 ? "<Attack><Bullet Appear=\"" + next + "\" /></Attack>"
                             : FiringEveryFrame(next) + "<Attack><Bullet /></Attack>");
    }
    AttackData first;
    ASSERT_TRUE(first.Load(PathOf("C0.xml"), cache_));
    const AttackData* link = &first;
    int loaded = 1;
    for (int i = 1; i < kFiles; ++i) {
        // link is C(i-1): when i is odd that file is even and names C(i) by Appear, otherwise by
        // its first Attack time key.
        const ShortKey key = i % 2 == 1 ? link->KindBlock<AttackBulletData>()->appear
                                        : link->Track(ATTACK_TIME_KEY_ATTACK).front().value.Name();
        EXPECT_EQ(key, ShortKey(("C" + std::to_string(i)).c_str())) << "the name stays when the file is refused";
        link = link->FindAttack(key);
        if (!link)
            break;
        ++loaded;
    }
    // Counting stops at the first FindAttack that returns null. C0 is read by first.Load outside
    // the cache, so the count is kMaxLoadDepth plus that file.
    EXPECT_EQ(loaded, static_cast<int>(ResourceManager::kMaxLoadDepth) + 1) << "the first file is read outside the cache";
    EXPECT_EQ(LogLines("deep"), 1);
}

}  // namespace
