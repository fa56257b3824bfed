// The attack files of Data/ fired over each area's ground beside the fighter and drawn by
// their own bodies on the real GL device: every shot shows a bright core where it flies, and
// a laser that the blade blocks is drawn up to the blade and no further.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/angle.h"
#include "gameplay/attack/attack.h"
#include "gameplay/attack/attack_laser.h"
#include "gameplay/attack/attack_manager.h"
#include "gameplay/attack/attack_resource.h"
#include "gameplay/attack/attack_world.h"
#include "gameplay/collision/collide_object.h"
#include "gameplay/collision/collide_shape_point.h"
#include "gameplay/collision/collide_world.h"
#include "presentation/effect/effect_manager.h"
#include "presentation/sprite_frame/sprite_frame.h"
#include "presentation/sprite_frame/sprite_frame_resource.h"
#include "tests/gl/bright_pixels.h"
#include "tests/gl/data_gl_screen.h"
#include "tests/gl/ground_tiles.h"
#include "tests/gl/screen_capture.h"

namespace {

// The whole screen is the field; the fighter stands low on the right, off the laser's line,
// and blocks nothing: only the blade in the laser's way is a body.
class ScreenPlay final : public AttackWorld {
public:
    explicit ScreenPlay(EffectManager& effects) : effects_(effects) {}

    const Rect& GetFieldRect() const override { return field_; }
    bool FindTarget(Vec2& position) const override
    {
        position = kFighter;
        return true;
    }
    EffectManager* GetEffectManager() override { return &effects_; }
    SoundManager* GetSoundManager() override { return nullptr; }
    void ScoreEvent(SCORE_EVENT, float) override {}
    void ResetAttackExist() override {}
    void DropItems(int, const Vec2&, float) override {}
    bool IsInvincible(const CollideInfo&, bool) const override { return false; }
    bool HitPlayer(const CollideInfo&, float, const Vec2&) override { return true; }
    void HitBlade(const CollideInfo&, float, bool, const Vec2&) override {}
    bool IsSmashing(const CollideInfo&) const override { return false; }
    void HitSpear(const CollideInfo&, float, const Vec2&) override {}

    static constexpr Vec2 kFighter{440, 410};

private:
    Rect field_{0, 0, 640, 480};
    EffectManager& effects_;
};

constexpr float kLaserTop = 30;

struct Volley {
    const char* file;
    Vec2 at;
    float heading;  // degrees, 0 down the screen
};

// Apart from one another and from the laser's line, x = 320, so that each is seen alone.
const Volley kVolleys[] = {
    {"Fan", {120, 50}, 0},      {"Spiral", {540, 110}, 0},  {"LaserBurn", {320, kLaserTop}, 0},
    {"Missile", {40, 250}, -90}, {"Missile", {600, 250}, 90}, {"Turning", {180, 330}, 0},
    {"Pierce", {230, 40}, 0},    {"Burst", {420, 40}, 10},    {"Straight", {260, 420}, 180},
};

constexpr Vec2 kBlade{320, 260};
constexpr float kBladeRadius = 12;
// Long enough for the shell to burst into its splinters.
constexpr int kFrames = 56;
constexpr const char* kAreas[] = {"Ancient", "Arsenal", "Eschata", "Relict"};

class AttacksOnScreen : public DataGlScreen {
protected:
    AttacksOnScreen() : DataGlScreen("Quillomant attacks test") { CollideWorld::Create(); }
    ~AttacksOnScreen() override { CollideWorld::Destroy(); }
};

TEST_F(AttacksOnScreen, EveryShotShowsABrightBodyAndTheLaserStopsAtTheBlade)
{
    ASSERT_TRUE(created_);
    GraphicsDevice& device = *graphics_.GetDevice();
    device.SetClearColor(0xFF000000);
    ResourceManager cache(&device);
    std::vector<AttackResource*> files;
    for (const Volley& volley : kVolleys) {
        files.push_back(cache.LoadOrShare<AttackResource>(std::string("Data/Attack/") + volley.file + ".xml"));
        ASSERT_NE(files.back(), nullptr) << volley.file;
    }
    SpriteFrameResource* fighter_file = cache.LoadOrShare<SpriteFrameResource>("Data/Sprite/Fighter.xml");
    ASSERT_NE(fighter_file, nullptr);

    CollideObject blade;
    blade.SetShape(std::make_unique<CollideShapePoint>(kBladeRadius), COLLISION_GROUP_PLAYER_BLADE);
    blade.Info() = CollideInfo{COLLISION_KIND_PLAYER_BLADE, nullptr};
    const Matrix blade_at = Matrix::FromPosAngle(kBlade, 0);
    blade.SetMatrix(&blade_at);

    for (const char* area : kAreas) {
        SCOPED_TRACE(area);
        GroundTiles ground(cache, area);
        ASSERT_TRUE(ground.IsReady());
        platform::ImageArgb alone, play;
        ground.Queue();
        ASSERT_TRUE(CaptureFrame(graphics_, device, std::string("ground_") + area, alone));

        EffectManager effects(nullptr);
        ScreenPlay world(effects);
        AttackManager attacks(world);
        const AttackLaser* laser = nullptr;
        for (std::size_t i = 0; i < files.size(); ++i) {
            const Volley& volley = kVolleys[i];
            for (Attack* attack : attacks.Fire(files[i]->Get(), Matrix::FromPosAngle(volley.at, volley.heading * kDegreesToRadians)))
                if (auto* beam = dynamic_cast<const AttackLaser*>(attack))
                    laser = beam;
        }
        ASSERT_NE(laser, nullptr);
        SpriteFrame fighter{SpriteFrameServices()};
        fighter.Init(fighter_file->Get(), Matrix::FromPosAngle(ScreenPlay::kFighter, 0));
        for (int frame = 0; frame < kFrames; ++frame) {
            effects.Update();
            attacks.Update();
            fighter.Update(nullptr);
        }
        ground.Queue();
        fighter.Draw(Matrix());
        effects.Draw();
        ASSERT_TRUE(CaptureFrame(graphics_, device, std::string("attacks_") + area, play));

        int shots = 0;
        for (const auto& attack : attacks.Attacks()) {
            const Vec2 at = attack->Position();
            if (attack.get() == laser || attack->Data()->effect.IsZero() || at.x < 8 || at.x > 632 || at.y < 8 || at.y > 472)
                continue;
            ++shots;
            EXPECT_GE(BrightestNear(play, at, 2), 200) << "no bright body at the shot at " << at.x << "," << at.y;
        }
        EXPECT_GE(shots, 25) << "the volleys on the screen";

        // The blade's edge cuts the beam; its sparks fly at most some 45 pixels.
        const int cut = static_cast<int>(kBlade.y - kBladeRadius);
        ASSERT_NEAR(laser->VisibleLength(), static_cast<float>(cut) - kLaserTop, 0.5f);
        for (int y = static_cast<int>(kLaserTop) + 10; y < cut - 12; y += 8)
            EXPECT_GE(Brightest(PixelRgb(play, 320, y)), 200) << "the beam's core at y " << y;
        int beyond = 0;
        for (int y = cut + 60; y < 470; ++y)
            for (int x = 316; x <= 324; ++x)
                beyond += PixelRgb(play, x, y) != PixelRgb(alone, x, y) ? 1 : 0;
        EXPECT_EQ(beyond, 0) << "the beam is drawn past the blade";
    }
    for (AttackResource* file : files)
        file->Release();
    fighter_file->Release();
}

}  // namespace
