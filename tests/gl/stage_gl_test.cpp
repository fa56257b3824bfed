// Stages from the game's own files on the real GL device, over the first area's ground: the
// area's telop while it opens and while it folds shut after a skip, the first drones, the
// boss warning, a tutorial lesson, and the line of every lesson.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/input/config.h"
#include "gameplay/collision/collide_world.h"
#include "gameplay/enemy/enemy.h"
#include "gameplay/enemy/enemy_manager.h"
#include "gameplay/item/ground_list.h"
#include "gameplay/stage/stage_instance.h"
#include "gameplay/stage/stage_resource.h"
#include "gameplay/stage/stage_world.h"
#include "gameplay/stage/telop.h"
#include "presentation/effect/effect_manager.h"
#include "presentation/resource/resource_manager.h"
#include "tests/gl/ground_tiles.h"
#include "tests/gl/screen_capture.h"
#include "tests/support/idle_stage_fighter.h"
#include "tests/support/quiet_enemy_world.h"

namespace {

class QuietEnemies final : public QuietEnemyWorld {};

// A play of the whole screen with real enemies and grounds, a fighter that is not drawn, and
// a menu key the test presses for one frame.
class ScreenPlay final : public StageWorld {
public:
    explicit ScreenPlay(EffectManager& effects) : effects_(effects) {}

    const Rect& GetFieldRect() const override { return field_; }
    int GetMode() const override { return 0; }
    StageFighter* FirstFighter() override { return &fighter_; }
    EnemyManager* GetEnemyManager() override { return &enemies; }
    GroundList* GetGroundList() override { return &grounds; }
    EffectManager* GetEffectManager() override { return &effects_; }
    SpriteFrameServices GetSpriteServices() const override { return SpriteFrameServices(); }
    void DropItems(int, const Vec2&, float) override {}
    void LockScore(int) override {}
    void Arrive(int) override {}
    void PlayMusic(const std::string&, float) override {}
    void FadeOutMusic(int) override {}
    void StopMusic() override {}
    bool IsMenuKeyPressed() const override { return menu_key; }
    void Reseed(int) override {}
    void OpenResult() override {}
    void ChangePlayer(const ShortKey&) override {}

    bool menu_key = false;
    QuietEnemies enemy_world;
    EnemyManager enemies{enemy_world};
    GroundList grounds{nullptr, SpriteFrameServices()};

private:
    Rect field_{0, 0, 640, 480};
    IdleStageFighter fighter_;
    EffectManager& effects_;
};

// The screen, a cache on it and the first area's ground; a stage file of Data/ runs on it
// frame by frame and is shot.
class StageScreen : public testing::Test {
protected:
    StageScreen() { CollideWorld::Create(); }
    ~StageScreen() override
    {
        instance_.reset();
        play_.reset();
        effects_.Clear();
        if (file_)
            file_->Release();
        CollideWorld::Destroy();
    }

    void SetUp() override
    {
        ASSERT_TRUE(gl_.IsReady());
        ASSERT_TRUE(ground_.IsReady());
        gl_.Device().SetClearColor(0xFF000000);
    }

    void Start(const char* path, const ShortKey& state)
    {
        instance_.reset();
        if (file_)
            file_->Release();
        file_ = cache_.LoadOrShare<StageResource>(path);
        ASSERT_NE(file_, nullptr) << path;
        play_ = std::make_unique<ScreenPlay>(effects_);
        instance_ = std::make_unique<StageInstance>(*play_);
        instance_->Start(*file_->Get(), state);
    }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            instance_->Update();
            play_->grounds.Update();
            play_->enemies.Update();
            effects_.Update();
            play_->menu_key = false;
        }
    }

    void Shoot(const char* name, platform::ImageArgb& screen)
    {
        ground_.Queue();
        play_->grounds.Draw();
        play_->enemies.Draw();
        effects_.Draw();
        instance_->Draw();
        ASSERT_TRUE(CaptureFrame(gl_.GetGraphics(), gl_.Device(), name, screen));
    }

    GlScreen gl_{"Quillomant stage test"};
    ResourceManager cache_{&gl_.Device()};
    GroundTiles ground_{cache_, "Ancient"};
    EffectManager effects_{nullptr};
    StageResource* file_ = nullptr;
    std::unique_ptr<ScreenPlay> play_;
    std::unique_ptr<StageInstance> instance_;
};

// The pixels of the rectangle that are brighter than the ground beneath, which is dark.
int Bright(const platform::ImageArgb& screen, int left, int top, int right, int bottom)
{
    int count = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            const std::uint32_t rgb = PixelRgb(screen, x, y);
            count += ((rgb >> 16) & 0xFF) + ((rgb >> 8) & 0xFF) + (rgb & 0xFF) > 600 ? 1 : 0;
        }
    return count;
}

// How much redder than blue the rectangle is on average.
int Redness(const platform::ImageArgb& screen, int left, int top, int right, int bottom)
{
    long sum = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            const std::uint32_t rgb = PixelRgb(screen, x, y);
            sum += static_cast<int>((rgb >> 16) & 0xFF) - static_cast<int>(rgb & 0xFF);
        }
    return static_cast<int>(sum / ((right - left) * (bottom - top)));
}

TEST_F(StageScreen, TheAreaTelopOpensFoldsShutAndTheFirstDronesComeIn)
{
    platform::ImageArgb opening, closing, drones;
    Start("Data/Stage/Ancient.xml", ShortKey());
    Frames(60);
    ASSERT_NE(instance_->FindTelop("Area"), nullptr);
    Shoot("quill_stage_telop_open", opening);

    play_->menu_key = true;
    Frames(10);
    ASSERT_NE(instance_->FindTelop("Area"), nullptr);
    EXPECT_EQ(instance_->FindTelop("Area")->GetState(), Telop::kClosing) << "skipped at frame 60";
    Shoot("quill_stage_telop_close", closing);

    Frames(150);
    EXPECT_EQ(instance_->FindTelop("Area"), nullptr);
    EXPECT_GE(play_->enemies.Enemies().size(), 3u);
    Shoot("quill_stage_first_seconds", drones);
    for (const auto& enemy : play_->enemies.Enemies()) {
        const Vec2 at = enemy->GetPosition();
        if (at.y > 20 && at.y < 460 && at.x > 20 && at.x < 620) {
            int changed = 0;
            for (int y = static_cast<int>(at.y) - 12; y <= static_cast<int>(at.y) + 12; ++y)
                for (int x = static_cast<int>(at.x) - 12; x <= static_cast<int>(at.x) + 12; ++x)
                    changed += PixelRgb(drones, x, y) != PixelRgb(opening, x, y) ? 1 : 0;
            EXPECT_GT(changed, 100) << "a drone shows at " << at.x << "," << at.y;
        }
    }

    // The plate is 64 high about y 200 with a bright line along each long edge, the name
    // above its middle and the caption below.
    EXPECT_GT(Bright(opening, 64, 170, 576, 174), 1000) << "the plate's top line";
    EXPECT_GT(Bright(opening, 64, 228, 576, 232), 1000) << "the plate's bottom line";
    EXPECT_GT(Bright(opening, 240, 184, 400, 198), 60) << "the area's name";
    EXPECT_GT(Bright(opening, 200, 210, 440, 222), 60) << "its caption";
    EXPECT_LT(Bright(opening, 64, 176, 576, 182), 20) << "nothing bright between the line and the name";
    EXPECT_LT(Bright(closing, 64, 170, 576, 174), 20) << "folding, the top line has left the top";
    EXPECT_GT(Bright(closing, 64, 180, 576, 188), 700) << "and come toward the middle";
    EXPECT_GT(Bright(closing, 200, 188, 440, 214), 40) << "with the texts squeezed between";
    EXPECT_LT(Bright(drones, 64, 160, 576, 240), 20) << "the telop has gone";
}

TEST_F(StageScreen, TheBossWarningAndATutorialLessonShowTheirTexts)
{
    platform::ImageArgb warning, lesson;
    Start("Data/Stage/Ancient.xml", "Area13");
    Frames(180);
    ASSERT_NE(instance_->FindTelop("Boss"), nullptr);
    Shoot("quill_stage_boss_warning", warning);
    Start("Data/Stage/Tutorial.xml", ShortKey());
    Frames(260);
    ASSERT_NE(instance_->FindTelop("Note"), nullptr);
    Shoot("quill_stage_lesson", lesson);

    // The warning plate is 64 high about y 180 with its stripes along both edges; the banner
    // below it carries the boss's title and name about y 240.
    EXPECT_GT(Redness(warning, 64, 152, 576, 160), 60) << "the warning's hazard stripes";
    EXPECT_GT(Bright(warning, 200, 226, 440, 256), 80) << "the boss's title and name";
    // The lesson's line sits on its plate about y 300, once the tutorial's title has closed.
    EXPECT_GT(Bright(lesson, 160, 292, 480, 308), 80) << "the lesson's text";
    EXPECT_LT(Bright(lesson, 160, 150, 480, 250), 20) << "the tutorial's title has closed";
}

}  // namespace

namespace {

// The tutorial's title names the pause key, which leaves at once, under the school's name.
TEST_F(StageScreen, TheTutorialsTitleSaysThePauseKeyLeaves)
{
    Config::Create();
    Config::Get()->ResetDefaults();
    platform::ImageArgb title;
    Start("Data/Stage/Tutorial.xml", ShortKey());
    Frames(90);
    ASSERT_NE(instance_->FindTelop("Title"), nullptr);
    Shoot("quill_tutorial_title", title);
    EXPECT_GT(Bright(title, 120, 168, 520, 182), 80) << "the caption and the pause key";
    Config::Destroy();
}

// The last lesson's end is said on a caption across the field before the tutorial leaves.
TEST_F(StageScreen, TheTutorialsEndIsSaidOnItsClosingCaption)
{
    platform::ImageArgb end;
    Start("Data/Stage/Tutorial.xml", "Items");
    Frames(520);
    ASSERT_NE(instance_->FindTelop("Closing"), nullptr);
    Shoot("quill_tutorial_end", end);
    EXPECT_GT(Bright(end, 120, 140, 520, 156), 80) << "the tutorial's end";
    EXPECT_GT(Bright(end, 120, 168, 520, 182), 80) << "back to the title";
    EXPECT_LT(Bright(end, 160, 292, 480, 308), 20) << "the lesson's line has closed";
}

// With the configuration's default bindings, so a line names the keys as the player sees them.
TEST_F(StageScreen, EveryTutorialLessonShowsItsLineOnItsPlate)
{
    Config::Create();
    Config::Get()->ResetDefaults();
    const char* const lessons[] = {"Blade", "Charge", "Repulse", "Reload", "Dash",
                                   "Splash", "Shield", "Spear", "Ruler", "Items"};
    for (const char* lesson : lessons) {
        platform::ImageArgb shot;
        Start("Data/Stage/Tutorial.xml", lesson);
        // Long enough for the lesson's targets to have come into view.
        Frames(110);
        ASSERT_NE(instance_->FindTelop("Note"), nullptr) << lesson;
        Shoot((std::string("quill_tutorial_") + lesson).c_str(), shot);
        EXPECT_GT(Bright(shot, 120, 292, 520, 308), 80) << lesson << ": its line";
        EXPECT_GT(Bright(shot, 120, 322, 520, 338), 40) << lesson << ": the pause key's line under it";
    }
    Config::Destroy();
}

}  // namespace
