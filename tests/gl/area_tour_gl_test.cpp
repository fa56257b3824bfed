// The first area on the real GL device, from the game's own world file: the floor under the
// field reads as dark ground that scrolls down, with the fighter and the shots bright above
// it. The tour (run it with --gtest_also_run_disabled_tests and QUILL_KEEP_SHOT=<folder>)
// shoots each section early, at a rest and when busy, and each boss's warning and entrance,
// with a fighter that swings at what comes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/config.h"
#include "gameplay/collision/collide_world.h"
#include "gameplay/enemy/enemy.h"
#include "gameplay/enemy/enemy_data.h"
#include "gameplay/enemy/enemy_manager.h"
#include "gameplay/player/player.h"
#include "gameplay/world/world.h"
#include "gameplay/world/world_resource.h"
#include "presentation/effect/effect_manager.h"
#include "presentation/resource/resource_manager.h"
#include "tests/gl/screen_capture.h"
#include "tests/support/scripted_input.h"
#include "tests/support/swinging_fighter.h"

namespace {

int Luminance(std::uint32_t rgb)
{
    return (static_cast<int>((rgb >> 16) & 0xFF) * 3 + static_cast<int>((rgb >> 8) & 0xFF) * 6 +
            static_cast<int>(rgb & 0xFF)) /
           10;
}

// The mean luminance of the rectangle.
int MeanLuminance(const platform::ImageArgb& screen, int left, int top, int right, int bottom)
{
    long sum = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            sum += Luminance(PixelRgb(screen, x, y));
    return static_cast<int>(sum / ((right - left) * (bottom - top)));
}

// How far, on average and in tenths of a grey level, the rectangle of the later picture
// differs from the earlier one moved down by the shift.
int MeanDifference(const platform::ImageArgb& earlier, const platform::ImageArgb& later, int left, int top, int right,
                   int bottom, int shift)
{
    long sum = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            sum += std::abs(Luminance(PixelRgb(later, x, y)) - Luminance(PixelRgb(earlier, x, y - shift)));
    return static_cast<int>(sum * 10 / ((right - left) * (bottom - top)));
}

// One play of the game's world file from a practice start, with the fighter invulnerable;
// left idle, or swinging at what comes; only the frames that are shot are drawn.
class AreaPlay {
public:
    AreaPlay(GlScreen& gl, const char* state, bool swings = false, int stage = 0)
        : gl_(gl), cache_(&gl.Device()), swings_(swings)
    {
        file_ = cache_.LoadOrShare<WorldResource>("Data/World/World.xml");
        if (!file_)
            return;
        WorldServices services;
        services.effects = &effects_;
        services.graphics = &gl.GetGraphics();
        services.input = InputDevices{&config_, input_.manager.get()};
        services.debug.player_invincible = true;
        world_ = std::make_unique<World>(services);
        WorldStartParam start;
        start.mode = WorldStartParam::kPractice;
        start.stage = stage;
        start.start_state = state;
        world_->Init(file_->Get(), start);
    }
    ~AreaPlay()
    {
        world_.reset();
        effects_.Clear();
        if (file_)
            file_->Release();
    }

    bool IsReady() const { return world_ != nullptr; }
    World& Play() { return *world_; }
    // From now on the fighter walks to the point and stays there.
    void WalkTo(const Vec2& goal) { walk_to_ = goal; }

    // Plays on to the frame and shoots it.
    bool ShootAt(int frame, const std::string& name, platform::ImageArgb& screen)
    {
        PlayTo(frame);
        world_->Draw();
        effects_.Draw();
        return CaptureFrame(gl_.GetGraphics(), gl_.Device(), name, screen);
    }

    // Plays on to the frame without drawing.
    void PlayTo(int frame)
    {
        while (world_->GetFrameCounter() < frame && !world_->IsOver()) {
            input_.keys = {};
            if (swings_)
                for (int key : SwingAtWhatComes(*world_, world_->GetFrameCounter()))
                    input_.keys[key] = true;
            if (walk_to_)
                WalkToward(*walk_to_);
            input_.Step();
            world_->Update();
            effects_.Update();
            CollideWorld::Get()->EndFrame();
        }
    }

private:
    void WalkToward(const Vec2& goal)
    {
        std::vector<int> keys;
        if (const Player* fighter = world_->GetFirstPlayer())
            PushKeysToward(keys, fighter->Position(), goal, 2);
        for (int key : keys)
            input_.keys[key] = true;
    }

    GlScreen& gl_;
    ResourceManager cache_;
    EffectManager effects_{nullptr};
    Config config_;
    ScriptedInput input_;
    bool swings_ = false;
    std::optional<Vec2> walk_to_;
    WorldResource* file_ = nullptr;
    std::unique_ptr<World> world_;
};

class AncientOnScreen : public testing::Test {
protected:
    AncientOnScreen() { CollideWorld::Create(); }
    ~AncientOnScreen() override { CollideWorld::Destroy(); }

    GlScreen gl_{"Quillomant area test"};
};

TEST_F(AncientOnScreen, TheFloorScrollsDownDarkBeneathTheFighter)
{
    ASSERT_TRUE(gl_.IsReady());
    platform::ImageArgb earlier, later;
    AreaPlay area(gl_, "Boot");
    ASSERT_TRUE(area.IsReady());
    ASSERT_TRUE(area.ShootAt(100, "AncientFloor100", earlier));
    ASSERT_TRUE(area.ShootAt(132, "AncientFloor132", later));

    // A strip of floor at the left, clear of the fighter, the HUD and the telop.
    const int left = 8, top = 260, right = 200, bottom = 380;
    const int floor = MeanLuminance(later, left, top, right, bottom);
    EXPECT_GT(floor, 12) << "the floor shows";
    EXPECT_LT(floor, 80) << "and stays dark under what flies";
    // Half a brick's height: the mortar lines of one picture cross the bricks of the other.
    const int moved = MeanDifference(earlier, later, left, top, right, bottom, 16);
    const int stood = MeanDifference(earlier, later, left, top, right, bottom, 0);
    EXPECT_LT(moved * 2, stood) << "the floor moved 16 pixels down in 32 frames: " << moved << " against " << stood;

    const Player* fighter = area.Play().GetFirstPlayer();
    ASSERT_NE(fighter, nullptr);
    const Vec2 at = fighter->Position();
    const int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
    EXPECT_GT(MeanLuminance(later, x - 6, y - 6, x + 6, y + 6), floor + 40) << "the fighter stands out from the floor";
}

// The fighter under the score panel, then the first boss driven against the top edge: the
// panels over the fighter fade so it is not hidden, and the boss stops a body short of the
// edge with its hull in sight.
TEST_F(AncientOnScreen, ThePanelsFadeOverTheFighterAndABossAtTheTopStaysInSight)
{
    ASSERT_TRUE(gl_.IsReady());
    platform::ImageArgb clear, covered, top;
    AreaPlay area(gl_, "Area11");
    ASSERT_TRUE(area.IsReady());
    ASSERT_TRUE(area.ShootAt(40, "HudClear", clear));
    area.WalkTo(Vec2(36, 24));
    ASSERT_TRUE(area.ShootAt(170, "HudOverFighter", covered));
    // The score plate, right of the fighter.
    const int plate_clear = MeanLuminance(clear, 70, 4, 180, 26);
    const int plate_covered = MeanLuminance(covered, 70, 4, 180, 26);
    EXPECT_LT(plate_covered * 3, plate_clear * 2) << "the score panel has faded: " << plate_covered << " against "
                                                  << plate_clear;

    ASSERT_TRUE(area.ShootAt(560, "HudOverBoss", covered));
    Enemy* boss = nullptr;
    for (const auto& enemy : area.Play().GetEnemyManager()->Enemies())
        if (enemy->GetData()->boss)
            boss = enemy.get();
    ASSERT_NE(boss, nullptr) << "the boss has come";
    for (int push = 0; push < 8; ++push) {
        boss->Damage(1, Vec2(0, -40), 0, false, true);
        ASSERT_TRUE(area.ShootAt(area.Play().GetFrameCounter() + 4, "BossAtTheTop", top));
    }
    const Vec2 at = boss->GetPosition();
    EXPECT_FLOAT_EQ(at.y, boss->GetData()->collide_radius) << "stopped a body short of the top";
    EXPECT_GT(MeanLuminance(top, static_cast<int>(at.x) - 10, 2, static_cast<int>(at.x) + 10, 12), 30)
        << "the top of its hull shows";

    // Down under the fighter's own bars: the blade's bar, right of the fighter, fades too.
    area.WalkTo(Vec2(36, 452));
    ASSERT_TRUE(area.ShootAt(area.Play().GetFrameCounter() + 150, "HudOverBars", covered));
    const int bar_clear = MeanLuminance(clear, 100, 444, 186, 454);
    const int bar_covered = MeanLuminance(covered, 100, 444, 186, 454);
    EXPECT_LT(bar_covered * 3, bar_clear * 2) << "the blade's bar has faded: " << bar_covered << " against "
                                              << bar_clear;
}

struct TourShot {
    const char* start;
    int frame;
    const char* name;
};

// Shoots each shot of the area's stage, starting a play with a fighter that swings at what
// comes at each new start state.
template <std::size_t N>
void Tour(GlScreen& gl, const TourShot (&shots)[N], int stage)
{
    std::unique_ptr<AreaPlay> area;
    std::string playing;
    for (const TourShot& shot : shots) {
        if (playing != shot.start) {
            area.reset();
            area = std::make_unique<AreaPlay>(gl, shot.start, true, stage);
            playing = shot.start;
        }
        ASSERT_TRUE(area->IsReady());
        platform::ImageArgb screen;
        EXPECT_TRUE(area->ShootAt(shot.frame, shot.name, screen)) << shot.name;
    }
}

TEST_F(AncientOnScreen, DISABLED_TourOfTheArea)
{
    ASSERT_TRUE(gl_.IsReady());
    const TourShot kShots[] = {
        {"Boot", 240, "Boot1Early"},        {"Boot", 1650, "Boot2Walls"},       {"Boot", 3900, "Boot3Rest"},
        {"Boot", 7800, "Boot4Busy"},        {"Area11", 180, "Area11Warning"},   {"Area11", 330, "Area11Entrance"},
        {"Area12", 420, "Area12Early"},     {"Area12", 4100, "Area12Rest"},     {"Area12", 6300, "Area12Busy"},
        {"Area12", 7500, "Area12Gate"},     {"Area13", 180, "Area13Warning"},   {"Area13", 330, "Area13Entrance"},
    };
    Tour(gl_, kShots, 0);
}

// The third area: a teal sea of dust under wind-blown sand, told apart from the ruins' dark
// violet floor at a glance, rolling down under the fighter.
class EschataOnScreen : public AncientOnScreen {
protected:
    static constexpr int kStage = 2;
};

int MeanChannel(const platform::ImageArgb& screen, int channel, int left, int top, int right, int bottom)
{
    long sum = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            sum += static_cast<int>((PixelRgb(screen, x, y) >> (8 * channel)) & 0xFFu);
    return static_cast<int>(sum / ((right - left) * (bottom - top)));
}

TEST_F(EschataOnScreen, TheDustSeaIsTealUnlikeTheRuinsAndRollsDown)
{
    ASSERT_TRUE(gl_.IsReady());
    platform::ImageArgb ruins, earlier, later;
    {
        AreaPlay area(gl_, "Boot");
        ASSERT_TRUE(area.IsReady());
        ASSERT_TRUE(area.ShootAt(100, "RuinsFloor", ruins));
    }
    AreaPlay area(gl_, "Init", false, kStage);
    ASSERT_TRUE(area.IsReady());
    ASSERT_TRUE(area.ShootAt(100, "DustSea100", earlier));
    ASSERT_TRUE(area.ShootAt(150, "DustSea150", later));

    const int left = 8, top = 260, right = 200, bottom = 380;
    const int red = MeanChannel(later, 2, left, top, right, bottom), green = MeanChannel(later, 1, left, top, right, bottom);
    EXPECT_GT(green, red + 8) << "the dust sea is teal: green " << green << ", red " << red;
    const int ruins_red = MeanChannel(ruins, 2, left, top, right, bottom);
    const int ruins_green = MeanChannel(ruins, 1, left, top, right, bottom);
    EXPECT_GT(green - red, ruins_green - ruins_red + 8) << "and greener than the ruins";
    const int sea = MeanLuminance(later, left, top, right, bottom);
    EXPECT_GT(sea, 12) << "the sea shows";
    EXPECT_LT(sea, 90) << "and stays dark under what flies";
    // 50 frames at 0.4 pixels a frame: 20 pixels down.
    const int moved = MeanDifference(earlier, later, left, top, right, bottom, 20);
    const int stood = MeanDifference(earlier, later, left, top, right, bottom, 0);
    EXPECT_LT(moved * 3, stood * 2) << "the sea rolled 20 pixels down in 50 frames: " << moved << " against " << stood;
}

// The ark's fight, phase by phase: its life is worn down to each phase's threshold by
// blows the fighter did not strike, and each phase is shot a while after it begins, then the
// fall and the burst.
TEST_F(EschataOnScreen, DISABLED_TourOfTheArk)
{
    ASSERT_TRUE(gl_.IsReady());
    struct PhaseShot {
        int life;  // worn down to this, unless already below
        int after;
        const char* name;
    };
    const PhaseShot kPhases[] = {
        {6000, 200, "Ark1Broadside"}, {6000, 420, "Ark1Volley"}, {4550, 260, "Ark2Exodus"}, {4550, 520, "Ark2Crossing"},
        {3050, 200, "Ark3Keel"},      {3050, 330, "Ark3Sweep"},  {1550, 220, "Ark4Storm"},  {1550, 420, "Ark4Gale"},
        {0, 30, "Ark5Fall"},          {0, 70, "Ark5Sinking"},    {0, 97, "Ark5Burst"},
    };
    AreaPlay area(gl_, "Area31", false, kStage);
    ASSERT_TRUE(area.IsReady());
    area.WalkTo(Vec2(320, 400));
    platform::ImageArgb screen;
    ASSERT_TRUE(area.ShootAt(700, "Ark0Arrived", screen));
    Enemy* boss = nullptr;
    for (const auto& enemy : area.Play().GetEnemyManager()->Enemies())
        if (enemy->GetData()->boss)
            boss = enemy.get();
    ASSERT_NE(boss, nullptr) << "the ark has come";
    int since = area.Play().GetFrameCounter();
    bool fallen = false;
    for (const PhaseShot& phase : kPhases) {
        if (!fallen && boss->GetLife() > phase.life) {
            // Blows a few frames apart, each no larger than the life left to the threshold,
            // so that the guard of the moment cuts them short and none overshoots.
            for (int blow = 0; blow < 400 && boss->GetLife() > phase.life; ++blow) {
                boss->Damage(static_cast<float>(boss->GetLife() - phase.life) + 1.0f, Vec2(), 0, false, true);
                area.PlayTo(area.Play().GetFrameCounter() + 3);
            }
            fallen = phase.life <= 0;
            since = area.Play().GetFrameCounter();
        }
        EXPECT_TRUE(area.ShootAt(since + phase.after, phase.name, screen)) << phase.name;
    }
}

TEST_F(EschataOnScreen, DISABLED_TourOfTheArea)
{
    ASSERT_TRUE(gl_.IsReady());
    const TourShot kShots[] = {
        {"Init", 300, "Esc1Early"},        {"Init", 1400, "Esc2Mines"},        {"Init", 2900, "Esc3Rest"},
        {"Init", 3700, "Esc4Whale"},       {"Init", 5800, "Esc5Rest"},         {"Init", 7800, "Esc6Busy"},
        {"Init", 9700, "Esc7Last"},        {"Area31", 180, "Ark0Warning"},     {"Area31", 520, "Ark1Broadside"},
    };
    Tour(gl_, kShots, kStage);
}

}  // namespace
