// The first, second and last areas on the real GL device, from the game's own world file: the
// floor under the field reads as dark ground that scrolls down, with the fighter and the shots
// bright above it. The tour (run it with --gtest_also_run_disabled_tests and QUILL_KEEP_SHOT=<folder>)
// shoots each section early, at a rest and when busy, and each boss's warning and entrance,
// with a fighter that swings at what comes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/config.h"
#include "gameplay/collision/collide_world.h"
#include "gameplay/enemy/enemy.h"
#include "gameplay/enemy/enemy_action_manager.h"
#include "gameplay/enemy/enemy_data.h"
#include "gameplay/enemy/enemy_manager.h"
#include "gameplay/player/player.h"
#include "gameplay/stage/stage_instance.h"
#include "gameplay/stage/stage_script.h"
#include "gameplay/stage/stage_sequence.h"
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
        return ShootWhen([&] { return world_->GetFrameCounter() >= frame; }, name, screen);
    }

    // Plays on to the frame without drawing.
    void PlayTo(int frame)
    {
        const auto no_shot = [&] { return world_->GetFrameCounter() >= frame; };
        Advance(no_shot);
    }

    // Plays on until `ready` holds (or the play is over) and shoots that frame.
    bool ShootWhen(const std::function<bool()>& ready, const std::string& name, platform::ImageArgb& screen)
    {
        Advance(ready);
        world_->Draw();
        effects_.Draw();
        return CaptureFrame(gl_.GetGraphics(), gl_.Device(), name, screen);
    }

    void Advance(const std::function<bool()>& ready)
    {
        while (!ready() && !world_->IsOver()) {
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

class AreaOnScreen : public testing::Test {
protected:
    AreaOnScreen() { CollideWorld::Create(); }
    ~AreaOnScreen() override { CollideWorld::Destroy(); }

    // Shoots frames 100 and 132 of the area's first state and expects the strip of floor from
    // `left` to 200 (clear of the fighter, the HUD and the telop) dark, moved 16 pixels down in
    // between, and the fighter standing out from it.
    void ExpectTheFloorScrollsDarkBeneathTheFighter(int stage, const char* state, const std::string& name, int left)
    {
        AreaPlay area(gl_, state, false, stage);
        ASSERT_TRUE(area.IsReady());
        ASSERT_TRUE(area.ShootAt(100, name + "100", earlier_));
        ASSERT_TRUE(area.ShootAt(132, name + "132", later_));

        const int right = 200;
        const int floor = MeanLuminance(later_, left, kTop, right, kBottom);
        EXPECT_GT(floor, 12) << "the floor shows";
        EXPECT_LT(floor, 80) << "and stays dark under what flies";
        // Half a brick's height: the mortar lines of one picture cross the bricks of the other.
        const int moved = MeanDifference(earlier_, later_, left, kTop, right, kBottom, 16);
        const int stood = MeanDifference(earlier_, later_, left, kTop, right, kBottom, 0);
        EXPECT_LT(moved * 2, stood) << "the floor moved 16 pixels down in 32 frames: " << moved << " against " << stood;

        const Player* fighter = area.Play().GetFirstPlayer();
        ASSERT_NE(fighter, nullptr);
        const Vec2 at = fighter->Position();
        const int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
        EXPECT_GT(MeanLuminance(later_, x - 6, y - 6, x + 6, y + 6), floor + 40) << "the fighter stands out from the floor";
    }

    static constexpr int kTop = 260, kBottom = 380;
    GlScreen gl_{"Quillomant area test"};
    platform::ImageArgb earlier_, later_;
};

class AncientOnScreen : public AreaOnScreen {};

TEST_F(AncientOnScreen, TheFloorScrollsDownDarkBeneathTheFighter)
{
    ASSERT_TRUE(gl_.IsReady());
    ExpectTheFloorScrollsDarkBeneathTheFighter(0, "Boot", "AncientFloor", 8);
}

// The fighter under the score panel, then the first boss driven against the top edge: the
// panels over the fighter fade so it is not hidden, and the boss stops with its whole picture
// in sight.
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
    EXPECT_NEAR(at.y + boss->PictureReach().top, 0, 0.5f) << "stopped with the top of its picture on the top edge";
    EXPECT_GT(MeanLuminance(top, static_cast<int>(at.x) - 10, 2, static_cast<int>(at.x) + 10, 12), 30)
        << "the top of its hull shows";

    // Knocked down away from the gauges (which fade while it is under them), its wings hit:
    // their gauges come in under the boss's, each under its part's name, as the boss's own
    // name sits over its gauge.
    platform::ImageArgb wings;
    for (int push = 0; push < 6; ++push) {
        boss->Damage(1, Vec2(0, 40), 0, false, true);
        ASSERT_TRUE(area.ShootAt(area.Play().GetFrameCounter() + 4, "BossDown", wings));
    }
    for (Enemy* part : boss->GetChildren())
        part->Damage(1, Vec2(), 0, false, true);
    ASSERT_TRUE(area.ShootAt(area.Play().GetFrameCounter() + 20, "WingGauges", wings));
    // The names' pale blue ink, which neither the shots nor the hulls have.
    const auto name_ink = [&wings](int top) {
        int count = 0;
        for (int y = top; y < top + 12; ++y)
            for (int x = 196; x < 300; ++x) {
                const std::uint32_t rgb = PixelRgb(wings, x, y);
                count += (rgb & 0xFF) > 200 && ((rgb >> 8) & 0xFF) > 180 && ((rgb >> 16) & 0xFF) > 180 ? 1 : 0;
            }
        return count;
    };
    for (int slot = 0; slot < 2; ++slot)
        EXPECT_GT(name_ink(40 + 30 * slot), 20) << "the name over the part's gauge " << slot;
    EXPECT_LT(name_ink(40 + 30 * 2), 5) << "no name under the last gauge";
    // At the top its wing lay under the boss's gauge, which faded; knocked down, it is clear.
    EXPECT_LT(MeanLuminance(top, 300, 20, 440, 30) * 3, MeanLuminance(wings, 300, 20, 440, 30) * 2)
        << "the boss's gauge fades over the boss's own wing";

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

// Plays each start once, swinging at what comes or standing idle so the waves build up, and
// shoots the frames named.
void Tour(GlScreen& gl, int stage, bool swings, const std::vector<TourShot>& shots)
{
    std::unique_ptr<AreaPlay> area;
    std::string playing;
    for (const TourShot& shot : shots) {
        if (playing != shot.start) {
            area.reset();
            area = std::make_unique<AreaPlay>(gl, shot.start, swings, stage);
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
    Tour(gl_, 0, true,
         {
             {"Boot", 240, "Boot1Early"},        {"Boot", 1650, "Boot2Walls"},       {"Boot", 3900, "Boot3Rest"},
             {"Boot", 7800, "Boot4Busy"},        {"Area11", 180, "Area11Warning"},   {"Area11", 330, "Area11Entrance"},
             {"Area11", 1200, "Area11Busy"},     {"Area12", 420, "Area12Early"},     {"Area12", 4100, "Area12Rest"},
             {"Area12", 6300, "Area12Busy"},     {"Area12", 7500, "Area12Gate"},     {"Area13", 180, "Area13Warning"},
             {"Area13", 330, "Area13Entrance"},  {"Area13", 1500, "Area13Busy"},
         });
}

// Area 2 (Arsenal)
class IndustrialOnScreen : public AreaOnScreen {};

// The conveyor deck, between the left belt and the fighter, reads dark and moves down at its
// half pixel a frame; the side belt beside it runs at a pixel a frame.
TEST_F(IndustrialOnScreen, TheDeckAndItsBeltsScrollDownDarkBeneathTheFighter)
{
    ASSERT_TRUE(gl_.IsReady());
    ExpectTheFloorScrollsDarkBeneathTheFighter(1, "Init", "ArsenalDeck", 80);
    // The belt down the left edge: 32 pixels in 32 frames.
    const int belt_moved = MeanDifference(earlier_, later_, 4, kTop, 60, kBottom, 32);
    const int belt_stood = MeanDifference(earlier_, later_, 4, kTop, 60, kBottom, 0);
    EXPECT_LT(belt_moved * 2, belt_stood) << "the belt moved 32 pixels: " << belt_moved << " against " << belt_stood;
}

TEST_F(IndustrialOnScreen, DISABLED_TourOfTheArea)
{
    ASSERT_TRUE(gl_.IsReady());
    Tour(gl_, 1, false,
         {
             {"Init", 240, "Init1Early"},        {"Init", 1100, "Init2Rails"},       {"Init", 1750, "Init3Rest"},
             {"Init", 2300, "Init4Walker"},      {"Init", 3900, "Init5Freight"},     {"Init", 5550, "Init6Rest"},
             {"Init", 7300, "Init7Busy"},        {"Area21", 180, "Area21Warning"},   {"Area21", 450, "Area21Entrance"},
             {"Area21", 700, "Area21Wall"},      {"Area22", 300, "Area22Early"},     {"Area22", 1000, "Area22Barrier"},
             {"Area22", 1700, "Area22Shut"},     {"Area22", 2300, "Area22Rest"},     {"Area22", 4650, "Area22Narrow"},
             {"Area22", 7100, "Area22Gate"},     {"Area23", 180, "Area23Warning"},   {"Area23", 450, "Area23Entrance"},
             {"Area23", 700, "Area23Guns"},
         });
}

// Relict, the last area: the void of stars, then the mausoleum's floor risen out of it.
class RelictOnScreen : public AreaOnScreen {};
constexpr int kRelict = 3;

TEST_F(RelictOnScreen, TheStarsAndThenTheMausoleumFloorPassDarkBeneathTheFighter)
{
    ASSERT_TRUE(gl_.IsReady());
    const int left = 8, top = 260, right = 200, bottom = 380;
    platform::ImageArgb stars, earlier, later;
    {
        AreaPlay area(gl_, "Init", false, kRelict);
        ASSERT_TRUE(area.IsReady());
        ASSERT_TRUE(area.ShootAt(100, "RelictStars", stars));
    }
    const int void_light = MeanLuminance(stars, left, top, right, bottom);
    EXPECT_LT(void_light, 40) << "the void between the stars is dark";

    AreaPlay area(gl_, "Area42", false, kRelict);
    ASSERT_TRUE(area.IsReady());
    ASSERT_TRUE(area.ShootAt(300, "RelictTomb300", earlier));
    ASSERT_TRUE(area.ShootAt(332, "RelictTomb332", later));
    const int floor = MeanLuminance(later, left, top, right, bottom);
    EXPECT_GT(floor, void_light + 8) << "the mausoleum's stone floor is lighter than the void";
    EXPECT_LT(floor, 90) << "and stays dark under what flies";
    const int moved = MeanDifference(earlier, later, left, top, right, bottom, 16);
    const int stood = MeanDifference(earlier, later, left, top, right, bottom, 0);
    EXPECT_LT(moved * 2, stood) << "the floor moved 16 pixels down in 32 frames: " << moved << " against " << stood;
}

TEST_F(RelictOnScreen, DISABLED_TourOfTheArea)
{
    ASSERT_TRUE(gl_.IsReady());
    Tour(gl_, kRelict, true,
         {{"Init", 240, "Init1Early"},       {"Init", 1800, "Init2Rest"},      {"Init", 3400, "Init3Busy"},
          {"Init", 5700, "Init4Busy"},       {"Init", 7700, "Init5Busy"},      {"Area41", 180, "Area41Warning"},
          {"Area41", 420, "Area41Entrance"}, {"Area41", 900, "Area41Vigil"},   {"Area41", 2400, "Area41Phase"},
          {"Area41", 4000, "Area41Late"},    {"Area42", 120, "Area42Rise"},    {"Area42", 500, "Area42Early"},
          {"Area42", 2000, "Area42Rest"},    {"Area42", 4700, "Area42Busy"},   {"Area42", 7500, "Area42Seal"},
          {"Area43", 180, "Area43Warning"},  {"Area43", 480, "Area43Entrance"}, {"Area43", 1500, "Area43Edict"},
          {"Area43", 3000, "Area43Sword"},   {"Area43", 5000, "Area43Mid"},    {"Area43", 7000, "Area43Late"},
          {"Area43", 9000, "Area43Later"},   {"Area43", 11000, "Area43End"},   {"Area43", 13000, "Area43End2"}});
}

// The state of the boss of that name, or the zero key when it is not on the field.
ShortKey BossState(World& play, const char* boss)
{
    for (const auto& enemy : play.GetEnemyManager()->Enemies())
        if (enemy->GetName() == ShortKey(boss))
            return static_cast<const EnemyActionManager*>(enemy->GetScript())->CurrentState();
    return {};
}

ShortKey StageState(World& play)
{
    const StageInstance* stage = play.GetStageSequence()->GetCurrent();
    const StageStateData* state = stage && stage->GetScript() ? stage->GetScript()->GetState() : nullptr;
    return state ? state->name : ShortKey();
}

// Each phase of the last area's bosses a second after it opens, their falls, the last telop
// and the result, with a fighter that swings at them.
TEST_F(RelictOnScreen, DISABLED_PhasesOfTheBosses)
{
    ASSERT_TRUE(gl_.IsReady());
    struct Phase {
        const char* state;
        int after;  // frames after the boss enters it
    };
    const struct {
        const char* start;
        const char* boss;
        std::vector<Phase> phases;
    } kFights[] = {
        {"Area41", "Keeper", {{"Vigil", 150}, {"CrossL", 130}, {"Rapture", 90}, {"Fall", 40}}},
        {"Area43", "Erase", {{"Edict", 120}, {"Stalk", 30}, {"Raise", 30}, {"Cleave", 2}, {"Sentence", 50},
                             {"Memory", 200}, {"Forge", 120}, {"Tidal", 200}, {"Sever", 20}, {"Epitaph", 60},
                             {"Ruin", 70}, {"Fall", 50}}},
    };
    for (const auto& fight : kFights) {
        AreaPlay area(gl_, fight.start, true, kRelict);
        ASSERT_TRUE(area.IsReady());
        World& play = area.Play();
        for (const Phase& phase : fight.phases) {
            int entered = -1;
            platform::ImageArgb screen;
            const std::string name = std::string(fight.start) + phase.state;
            EXPECT_TRUE(area.ShootWhen(
                [&] {
                    if (entered < 0 && BossState(play, fight.boss) == ShortKey(phase.state))
                        entered = play.GetFrameCounter();
                    return entered >= 0 && play.GetFrameCounter() >= entered + phase.after;
                },
                name, screen))
                << name;
        }
        if (std::string(fight.start) == "Area43") {
            platform::ImageArgb screen;
            int cleared = -1;
            const auto after_clear = [&](int frames) {
                return [&, frames] {
                    if (cleared < 0 && StageState(play) == ShortKey("Clear43"))
                        cleared = play.GetFrameCounter();
                    return cleared >= 0 && play.GetFrameCounter() >= cleared + frames;
                };
            };
            EXPECT_TRUE(area.ShootWhen(after_clear(90), "Clear43Blast", screen));
            EXPECT_TRUE(area.ShootWhen(after_clear(300), "Clear43LastTelop", screen));
            EXPECT_TRUE(area.ShootWhen(after_clear(700), "Clear43Result", screen));
        }
    }
}

// The third area: a teal sea of dust under wind-blown sand, told apart from the ruins' dark
// violet floor at a glance, rolling down under the fighter.
class EschataOnScreen : public AreaOnScreen {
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
        {3650, 200, "Ark3Keel"},      {3650, 330, "Ark3Sweep"},  {1550, 220, "Ark4Storm"},  {1550, 420, "Ark4Gale"},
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

// A fighter standing still as the first diver surfaces under it, then standing under the
// middle mine of the first field as it arms and bursts: the marks, the faint spray and the
// shots it hardens into.
TEST_F(EschataOnScreen, DISABLED_TourOfTheWarnings)
{
    ASSERT_TRUE(gl_.IsReady());
    AreaPlay area(gl_, "Init", false, kStage);
    ASSERT_TRUE(area.IsReady());
    platform::ImageArgb screen;
    for (const TourShot& shot : std::vector<TourShot>{{"Init", 1070, "Warn1Marks"},
                                                      {"Init", 1086, "Warn2Spray"},
                                                      {"Init", 1106, "Warn3Hardened"},
                                                      {"Init", 1140, "Warn4Rings"}})
        EXPECT_TRUE(area.ShootAt(shot.frame, shot.name, screen)) << shot.name;
    area.WalkTo(Vec2(320, 230));
    for (const TourShot& shot : std::vector<TourShot>{{"Init", 1560, "Warn5MineArms"},
                                                      {"Init", 1600, "Warn6Spines"},
                                                      {"Init", 1625, "Warn7SpinesOut"},
                                                      {"Init", 1650, "Warn8SpinesHard"}})
        EXPECT_TRUE(area.ShootAt(shot.frame, shot.name, screen)) << shot.name;
}

TEST_F(EschataOnScreen, DISABLED_TourOfTheArea)
{
    ASSERT_TRUE(gl_.IsReady());
    Tour(gl_, kStage, true,
         {{"Init", 300, "Esc1Early"},        {"Init", 1078, "Esc2Breach"},       {"Init", 1100, "Esc2Spray"},
          {"Init", 1400, "Esc2Mines"},        {"Init", 1660, "Esc2Spines"},       {"Init", 2900, "Esc3Rest"},
          {"Init", 3700, "Esc4Whale"},        {"Init", 5800, "Esc5Rest"},         {"Init", 7800, "Esc6Busy"},
          {"Init", 9700, "Esc7Last"},         {"Area31", 180, "Ark0Warning"},     {"Area31", 1560, "Ark1SkatesLeft"},
          {"Area31", 2160, "Ark1SkatesRight"}, {"Area31", 3760, "Ark1SkatesAgain"}});
}

}  // namespace
