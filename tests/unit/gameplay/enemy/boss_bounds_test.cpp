// Every boss of the game is kept whole on the screen: knocked toward each edge and corner,
// and all through its fight while the fighter stands in each corner of the field, no piece of
// its picture or of the parts riding on it leaves the field.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "gameplay/enemy/enemy_resource.h"
#include "presentation/sprite_frame/sprite_frame.h"
#include "presentation/sprite_frame/sprite_frame_bone.h"
#include "tests/unit/gameplay/enemy/script_fixture.h"

namespace {

// An animated pose is caught up a frame late: a part may move this far past before it is.
constexpr float kPoseLag = 1.5f;
// Faster than any boss glides in.
constexpr float kLargestGlide = 4;

class BossBoundsTest : public ScriptPlay {
protected:
    BossBoundsTest() { field_ = Rect(0, 0, 640, 480); }

    static std::vector<std::string> BossFiles()
    {
        std::vector<std::string> paths;
        for (const auto& entry : std::filesystem::directory_iterator("Data/Enemy"))
            paths.push_back(entry.path().generic_string());
        std::sort(paths.begin(), paths.end());
        return paths;
    }

    const EnemyData* Load(const std::string& path)
    {
        EnemyResource* file = cache_.LoadOrShare<EnemyResource>(path);
        if (!file)
            return nullptr;
        loaded_.push_back(file);
        return file->Get();
    }

    // The drawn pieces of the enemy and of every part attached below it, in screen pixels,
    // read from the sprites as they were last placed.
    static void GrowByPicture(const Enemy& enemy, const std::vector<Enemy*>& all, Rect& box, bool& any)
    {
        if (const SpriteFrame* sprite = enemy.GetSprite())
            for (int i = 0; i < sprite->GetBoneCount(); ++i) {
                const SpriteFrameBone* bone = sprite->GetBone(i);
                const Rect piece = bone->GetBounds();
                if (piece == Rect() || !bone->IsVisible())
                    continue;
                for (const Vec2& c : {Vec2(piece.left, piece.top), Vec2(piece.right, piece.top),
                                      Vec2(piece.left, piece.bottom), Vec2(piece.right, piece.bottom)}) {
                    const Vec2 p = bone->GetWorld().TransformPoint(c);
                    box = any ? Rect(std::min(box.left, p.x), std::min(box.top, p.y), std::max(box.right, p.x),
                                     std::max(box.bottom, p.y))
                              : Rect(p.x, p.y, p.x, p.y);
                    any = true;
                }
            }
        for (Enemy* other : all)
            if (other->GetParent() == &enemy && other->IsAttached())
                GrowByPicture(*other, all, box, any);
    }

    Rect Picture(const Enemy& boss) const
    {
        std::vector<Enemy*> all;
        for (const auto& enemy : enemies_->Enemies())
            all.push_back(enemy.get());
        Rect box;
        bool any = false;
        GrowByPicture(boss, all, box, any);
        return box;
    }

    void Frame()
    {
        enemies_->Update();
        manager_->Update();
        effects_manager_.Update();
    }

    // One frame, then the boss's whole picture must be in the field unless the boss is out of
    // it on purpose (coming in, or going). Counts the frames looked at.
    void FrameAndLook(const std::string& what)
    {
        Frame();
        Enemy* boss = enemies_->Find(name_);
        if (!boss || boss->IsOutField())
            return;
        ++looked_;
        const Rect box = Picture(*boss);
        const bool inside = box.left >= field_.left - kPoseLag && box.top >= field_.top - kPoseLag &&
                            box.right <= field_.right + kPoseLag && box.bottom <= field_.bottom + kPoseLag;
        if (!inside && ++outside_ <= 3)
            ADD_FAILURE() << what << ": the picture " << box.left << "," << box.top << " to " << box.right << ","
                          << box.bottom << " leaves the field (state " << ScriptOf(*boss).CurrentState().Text() << ")";
    }

    // Frames until the boss can be hurt in the field; false when it never is. It takes the
    // field where its picture fits: never pushed in by a jump as it stops coming in.
    bool RunUntilArmed()
    {
        for (int i = 0; i < 1200; ++i) {
            const Enemy* before = enemies_->Find(name_);
            const Vec2 was = before ? before->GetPosition() : Vec2();
            FrameAndLook("coming in");
            Enemy* boss = enemies_->Find(name_);
            if (!boss || boss->IsOutField())
                continue;
            EXPECT_LT(std::hypot(boss->GetPosition().x - was.x, boss->GetPosition().y - was.y), kLargestGlide)
                << "a jump into the field in " << ScriptOf(*boss).CurrentState().Text();
            if (boss->Damage(0, Vec2(), 0, false, true) >= 0)
                return true;
        }
        return false;
    }

    ShortKey name_{"Boss"};
    int looked_ = 0;
    int outside_ = 0;
};

TEST_F(BossBoundsTest, ABossKnockedTowardEachEdgeAndCornerStaysWholeInTheField)
{
    struct Push {
        const char* name;
        Vec2 knock;
    } pushes[] = {
        {"up", {0, -1}},       {"down", {0, 1}},      {"left", {-1, 0}},    {"right", {1, 0}},
        {"up-left", {-1, -1}}, {"up-right", {1, -1}}, {"down-left", {-1, 1}}, {"down-right", {1, 1}},
    };
    int bosses = 0;
    for (const std::string& path : BossFiles()) {
        const EnemyData* data = Load(path);
        if (!data || !data->boss)
            continue;
        SCOPED_TRACE(path);
        ++bosses;
        outside_ = 0;
        fighter_.position = Vec2(320, 400);
        enemies_->Spawn(*data, Matrix::FromPosAngle({320, -60}, 0), name_);
        ASSERT_TRUE(RunUntilArmed()) << "it comes in and can be hurt";
        for (const Push& push : pushes) {
            Rect reached;
            for (int hit = 0; hit < 12; ++hit) {
                Enemy* boss = enemies_->Find(name_);
                ASSERT_NE(boss, nullptr);
                boss->Damage(1, Vec2(push.knock.x * 60, push.knock.y * 60), 10, false, true);
                for (int f = 0; f < 4; ++f)
                    FrameAndLook(push.name);
                reached = Picture(*boss);
            }
            // It was driven against that side (or fills the field along it), so the look above meant it.
            const float margin = 3;
            if (push.knock.x < 0) {
                EXPECT_LT(reached.left, field_.left + margin) << push.name << ": pushed against the left edge";
            }
            if (push.knock.x > 0) {
                EXPECT_GT(reached.right, field_.right - margin) << push.name << ": pushed against the right edge";
            }
            if (push.knock.y < 0) {
                EXPECT_LT(reached.top, field_.top + margin) << push.name << ": pushed against the top edge";
            }
            if (push.knock.y > 0) {
                EXPECT_GT(reached.bottom, field_.bottom - margin) << push.name << ": pushed against the bottom edge";
            }
        }
        enemies_->EraseAll();
        Frame();
    }
    EXPECT_GE(bosses, 8) << "every area's bosses were looked at";
}

// Its whole fight, worn down a step at a time while the fighter moves from corner to corner:
// its paths after the fighter and across the field, and its fall, keep it in.
TEST_F(BossBoundsTest, ABossFightingTheFighterInEachCornerStaysWholeInTheFieldToItsEnd)
{
    const Vec2 corners[] = {{20, 20}, {620, 20}, {620, 460}, {20, 460}, {320, 240}};
    for (const std::string& path : BossFiles()) {
        const EnemyData* data = Load(path);
        if (!data || !data->boss)
            continue;
        SCOPED_TRACE(path);
        outside_ = 0;
        looked_ = 0;
        fighter_.position = Vec2(320, 400);
        enemies_->Spawn(*data, Matrix::FromPosAngle({320, -60}, 0), name_);
        ASSERT_TRUE(RunUntilArmed());
        const int max_life = enemies_->Find(name_)->GetMaxLife();
        int frame = 0;
        for (; frame < 12000 && enemies_->Find(name_); ++frame) {
            fighter_.position = corners[(frame / 150) % 5];
            Enemy* boss = enemies_->Find(name_);
            if (frame % 90 == 0)
                for (Enemy* part : boss->GetChildren())
                    part->Damage(static_cast<float>(part->GetMaxLife()) * 0.4f, Vec2(), 0, false, true);
            if (frame % 120 == 60)
                boss->Damage(static_cast<float>(max_life) * 0.06f, Vec2(), 0, false, true);
            FrameAndLook("fighting");
        }
        EXPECT_EQ(enemies_->Find(name_), nullptr) << "it fell within " << frame << " frames";
        EXPECT_GT(looked_, 600) << "the fight was looked at";
        enemies_->EraseAll();
        Frame();
    }
}

// A boss's move toward a point its picture cannot reach stops where it can and ends there,
// so a script that waits for the move to end goes on.
TEST_F(BossBoundsTest, ABossMovingPastAnEdgeStopsWithItsPictureInAndItsMoveEnds)
{
    const EnemyData& data = EnemyRules(R"(<Enemy Life="100" CollideRadius="8" Boss="true" Sprite="Data/Sprite/Jet.xml" />
        <State><A Name="A"><Move Type="Target" Accel="0.5" Decel="0.5" MaxSpeed="6"><Target Type="Fix" Rect="-400,0" /></Move>
        <State Name="B"><Condition Type="MoveEnd" /></State></A><B Name="B" /></State>)");
    Enemy& boss = *enemies_->Spawn(data, Matrix::FromPosAngle({320, 240}, 0), name_);
    for (int i = 0; i < 400 && ScriptOf(boss).CurrentState() != ShortKey("B"); ++i)
        FrameAndLook("moving");
    EXPECT_EQ(ScriptOf(boss).CurrentState(), ShortKey("B")) << "the move ended";
    const Rect box = Picture(boss);
    EXPECT_NEAR(box.left, 0, 0.5f) << "it stopped with its picture against the left edge";
    EXPECT_NEAR(box.top, 0, 0.5f) << "and the top";
    EXPECT_EQ(outside_, 0);
}

}  // namespace
