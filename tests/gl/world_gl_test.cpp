// The game's own play on the real GL device: a few seconds of the world file from the first
// area's opening, with its fighter, grounds, enemies, items, HUD and effects, shot at a few
// moments (keep them with QUILL_KEEP_SHOT=<folder>), and checked where the fighter and the HUD
// must show and that the opening fade has lifted.
#include <gtest/gtest.h>

#include <string>

#include "engine/input/config.h"
#include "gameplay/collision/collide_world.h"
#include "gameplay/player/player.h"
#include "gameplay/world/world.h"
#include "gameplay/world/world_resource.h"
#include "presentation/effect/effect_manager.h"
#include "presentation/resource/resource_manager.h"
#include "tests/gl/screen_capture.h"

namespace {

// Pixels within half of the point that are brighter than anything of the area's dark floor
// (whose red, green and blue add up to well under 240).
int LitAround(const platform::ImageArgb& screen, Vec2 at, int half)
{
    int count = 0;
    for (int y = static_cast<int>(at.y) - half; y <= static_cast<int>(at.y) + half; ++y)
        for (int x = static_cast<int>(at.x) - half; x <= static_cast<int>(at.x) + half; ++x)
            if (x >= 0 && y >= 0 && x < screen.width && y < screen.height) {
                const std::uint32_t rgb = PixelRgb(screen, x, y);
                count += ((rgb >> 16) & 0xFF) + ((rgb >> 8) & 0xFF) + (rgb & 0xFF) > 240 ? 1 : 0;
            }
    return count;
}

TEST(WorldOnScreen, TheFirstAreaOpensWithItsFighterHudAndGround)
{
    GlScreen gl("Quillomant world test");
    ASSERT_TRUE(gl.IsReady());
    CollideWorld::Create();
    {
        ResourceManager cache(&gl.Device());
        WorldResource* file = cache.LoadOrShare<WorldResource>("Data/World/World.xml");
        ASSERT_NE(file, nullptr);
        EffectManager effects(nullptr);
        Config config;
        {
            WorldServices services;
            services.effects = &effects;
            services.graphics = &gl.GetGraphics();
            services.input = InputDevices{&config, nullptr};
            World world(services);
            WorldStartParam start;
            start.start_state = "Boot";
            world.Init(file->Get(), start);
            ASSERT_FALSE(world.IsFinished());
            platform::ImageArgb screen;
            for (const int shot : {20, 90, 240}) {
                while (world.GetFrameCounter() < shot) {
                    world.Update();
                    world.Draw();
                    effects.Update();
                    effects.Draw();
                    if (world.GetFrameCounter() < shot)
                        gl.GetGraphics().EndFrame();
                }
                ASSERT_TRUE(CaptureFrame(gl.GetGraphics(), gl.Device(), "World" + std::to_string(shot), screen));
            }
            const Player* fighter = world.GetFirstPlayer();
            ASSERT_NE(fighter, nullptr);
            EXPECT_GT(LitAround(screen, fighter->Position(), 8), 100) << "the fighter shows where it stands";
            EXPECT_GT(LitAround(screen, {60, 16}, 12), 40) << "the score shows at the top left";
            EXPECT_GT(LitAround(screen, {100, 450}, 20), 100) << "the gauges show at the bottom left";
        }
        effects.Clear();
        file->Release();
    }
    CollideWorld::Destroy();
}

}  // namespace
