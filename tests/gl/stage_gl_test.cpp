// The first area's opening on the real GL device: its name's telop while it opens and while it
// closes after a skip, and the first drones of the stage over the area's ground, all from the
// game's own files.
#include <gtest/gtest.h>

#include <string>

#include "gameplay/collision/collide_world.h"
#include "gameplay/enemy/enemy.h"
#include "gameplay/enemy/enemy_manager.h"
#include "gameplay/item/ground_list.h"
#include "gameplay/stage/stage_fighter.h"
#include "gameplay/stage/stage_instance.h"
#include "gameplay/stage/stage_resource.h"
#include "gameplay/stage/stage_world.h"
#include "gameplay/stage/telop.h"
#include "presentation/effect/effect_manager.h"
#include "presentation/resource/resource_manager.h"
#include "tests/gl/ground_tiles.h"
#include "tests/gl/screen_capture.h"
#include "tests/support/quiet_enemy_world.h"

namespace {

class StillFighter final : public StageFighter {
public:
    Vec2 GetPosition() const override { return {320, 400}; }
    void SetPosition(const Vec2&) override {}
    bool IsState(const ShortKey&) const override { return false; }
    void QueueCommand(const ShortKey&, const Vec2&) override {}
    void QueueAnime(const ShortKey&, int) override {}
    void SetMovable(bool) override {}
    void SetActionEnabled(bool) override {}
    void SetActionLock(const ShortKey&, bool) override {}
    void SetHudShown(bool) override {}
};

class QuietEnemies final : public QuietEnemyWorld {};

// A play of the whole screen with real enemies and grounds, a fighter that is not drawn, and
// a menu key the test presses.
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

    void Frames(StageInstance& stage, int count)
    {
        for (int i = 0; i < count; ++i) {
            stage.Update();
            grounds.Update();
            enemies.Update();
            effects_.Update();
            menu_key = false;
        }
    }

    void Queue(StageInstance& stage, GroundTiles& ground)
    {
        ground.Queue();
        grounds.Draw();
        enemies.Draw();
        effects_.Draw();
        stage.Draw();
    }

    bool menu_key = false;
    QuietEnemies enemy_world;
    EnemyManager enemies{enemy_world};
    GroundList grounds{nullptr, SpriteFrameServices()};

private:
    Rect field_{0, 0, 640, 480};
    StillFighter fighter_;
    EffectManager& effects_;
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

TEST(StageOnScreen, TheAreaTelopOpensClosesAndTheFirstDronesComeIn)
{
    GlScreen gl("Quillomant stage test");
    ASSERT_TRUE(gl.IsReady());
    GraphicsDevice& device = gl.Device();
    device.SetClearColor(0xFF000000);
    platform::ImageArgb opening, closing, drones;
    {
        CollideWorld::Create();
        ResourceManager cache(&device);
        StageResource* file = cache.LoadOrShare<StageResource>("Data/Stage/Ancient.xml");
        ASSERT_NE(file, nullptr);
        GroundTiles ground(cache, "Ancient");
        ASSERT_TRUE(ground.IsReady());
        EffectManager effects(nullptr);
        {
            ScreenPlay play(effects);
            StageInstance stage(play);
            stage.Start(*file->Get(), ShortKey());
            play.Frames(stage, 60);
            ASSERT_NE(stage.FindTelop("Area"), nullptr);
            play.Queue(stage, ground);
            ASSERT_TRUE(CaptureFrame(gl.GetGraphics(), device, "quill_stage_telop_open", opening));

            play.menu_key = true;
            play.Frames(stage, 10);
            ASSERT_NE(stage.FindTelop("Area"), nullptr);
            EXPECT_EQ(stage.FindTelop("Area")->GetState(), Telop::kClosing) << "skipped at frame 60";
            play.Queue(stage, ground);
            ASSERT_TRUE(CaptureFrame(gl.GetGraphics(), device, "quill_stage_telop_close", closing));

            play.Frames(stage, 150);
            EXPECT_EQ(stage.FindTelop("Area"), nullptr);
            EXPECT_GE(play.enemies.Enemies().size(), 3u);
            play.Queue(stage, ground);
            ASSERT_TRUE(CaptureFrame(gl.GetGraphics(), device, "quill_stage_first_seconds", drones));
            for (const auto& enemy : play.enemies.Enemies()) {
                const Vec2 at = enemy->GetPosition();
                if (at.y > 20 && at.y < 460 && at.x > 20 && at.x < 620) {
                    int lit = 0;
                    for (int y = static_cast<int>(at.y) - 12; y <= static_cast<int>(at.y) + 12; ++y)
                        for (int x = static_cast<int>(at.x) - 12; x <= static_cast<int>(at.x) + 12; ++x)
                            lit += PixelRgb(drones, x, y) != PixelRgb(opening, x, y) ? 1 : 0;
                    EXPECT_GT(lit, 100) << "a drone shows at " << at.x << "," << at.y;
                }
            }
        }
        effects.Clear();
        file->Release();
        CollideWorld::Destroy();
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

TEST(StageOnScreen, TheBossWarningAndATutorialLessonShowTheirTexts)
{
    GlScreen gl("Quillomant stage test");
    ASSERT_TRUE(gl.IsReady());
    GraphicsDevice& device = gl.Device();
    device.SetClearColor(0xFF000000);
    platform::ImageArgb warning, lesson;
    {
        CollideWorld::Create();
        ResourceManager cache(&device);
        StageResource* area = cache.LoadOrShare<StageResource>("Data/Stage/Ancient.xml");
        StageResource* tutorial = cache.LoadOrShare<StageResource>("Data/Stage/Tutorial.xml");
        ASSERT_TRUE(area && tutorial);
        GroundTiles ground(cache, "Ancient");
        EffectManager effects(nullptr);
        {
            ScreenPlay play(effects);
            StageInstance stage(play);
            stage.Start(*area->Get(), "Area13");
            play.Frames(stage, 180);
            ASSERT_NE(stage.FindTelop("Boss"), nullptr);
            play.Queue(stage, ground);
            ASSERT_TRUE(CaptureFrame(gl.GetGraphics(), device, "quill_stage_boss_warning", warning));
        }
        {
            ScreenPlay play(effects);
            StageInstance stage(play);
            stage.Start(*tutorial->Get(), ShortKey());
            play.Frames(stage, 260);
            ASSERT_NE(stage.FindTelop("Note"), nullptr);
            play.Queue(stage, ground);
            ASSERT_TRUE(CaptureFrame(gl.GetGraphics(), device, "quill_stage_lesson", lesson));
        }
        effects.Clear();
        area->Release();
        tutorial->Release();
        CollideWorld::Destroy();
    }
    // The warning plate is 64 high about y 180 with its stripes along both edges; the banner
    // below it carries the boss's title and name about y 240.
    EXPECT_GT(Redness(warning, 64, 152, 576, 160), 60) << "the warning's hazard stripes";
    EXPECT_GT(Bright(warning, 200, 226, 440, 256), 80) << "the boss's title and name";
    // The lesson's line sits on its plate about y 300.
    EXPECT_GT(Bright(lesson, 160, 292, 480, 308), 80) << "the lesson's text";
    EXPECT_LT(Bright(lesson, 160, 150, 480, 250), 20) << "the tutorial's title has closed";
}

}  // namespace
