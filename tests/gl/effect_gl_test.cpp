// Plays the nest effect on the real GL device for a known number of frames and reads the
// picture back at places where its parts must show. With QUILL_KEEP_SHOT set to a folder
// the picture is also written there.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <filesystem>

#include "engine/graphics/graphics.h"
#include "engine/graphics/graphics_device.h"
#include "engine/system/window.h"
#include "presentation/effect/effect_bone_host.h"
#include "presentation/effect/effect_instance.h"
#include "presentation/effect/effect_manager.h"
#include "presentation/effect/effect_resource.h"
#include "presentation/resource/resource_manager.h"

namespace {

namespace fs = std::filesystem;

struct Rgb {
    int r, g, b;
    bool IsBlack() const { return r == 0 && g == 0 && b == 0; }
};

Rgb PixelAt(const platform::ScreenImage& image, int x, int y)
{
    const std::size_t at = static_cast<std::size_t>(image.height - 1 - y) * static_cast<std::size_t>(image.row_bytes) +
                           static_cast<std::size_t>(x) * 3;
    return {image.bgr[at + 2], image.bgr[at + 1], image.bgr[at]};
}

bool AnyLitIn(const platform::ScreenImage& image, int left, int top, int right, int bottom)
{
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            if (!PixelAt(image, x, y).IsBlack())
                return true;
    return false;
}

TEST(EffectOnScreen, TheNestShowsItsRingRigTitleAndSparks)
{
    const fs::path previous = fs::current_path();
    fs::current_path(QUILL_SOURCE_DIR);
    Window window;
    SystemConfig config;
    config.title = "Quillomant effect test";
    ASSERT_TRUE(window.Create(config));
    Graphics graphics;
    ASSERT_TRUE(graphics.Init(window));
    GraphicsDevice& device = *graphics.GetDevice();
    device.SetClearColor(0xFF000000);

    platform::ScreenImage picture;
    {
        ResourceManager resources(&device);
        EffectManager effects;
        EffectBoneHost bones(effects, resources);
        effects.SetBoneEffectHost(&bones);
        EffectResource* nest = resources.LoadOrShare<EffectResource>("Data/Effect/Nest.xml");
        ASSERT_NE(nest, nullptr);
        Matrix centre;
        centre.m[6] = 320;
        centre.m[7] = 240;
        TrackingPtr<EffectInstance> effect(effects.Create(nest->Get(), centre));
        for (int frame = 0; frame < 10; ++frame) {
            effects.Update();
            effects.Draw();
            ASSERT_TRUE(graphics.EndFrame());
        }
        EXPECT_GE(effects.GetInstanceCount(), 4u) << "the nest, its ring, its sparks and the rig's own sparks";
        ASSERT_TRUE(device.ReadScreen(picture));
        if (const char* keep = std::getenv("QUILL_KEEP_SHOT"))
            device.Snapshot((std::string(keep) + "/effect_gl_test.bmp").c_str());
        effects.Clear();
        nest->Release();
    }
    fs::current_path(previous);
    ASSERT_EQ(picture.width, 640);
    ASSERT_EQ(picture.height, 480);

    struct Probe {
        const char* what;
        int x, y;
        Rgb colour;
    };
    const Probe probes[] = {
        {"the ring's red square, 100 pixels right", 420, 240, {255, 0, 0}},
        {"its corner", 413, 233, {255, 0, 0}},
        {"the ring's green square, 100 pixels left", 220, 240, {0, 255, 0}},
        {"the ring's blue square, 100 pixels below", 320, 340, {0, 0, 255}},
        {"nothing beyond the blue square", 320, 349, {0, 0, 0}},
        {"nothing in the far corner", 630, 470, {0, 0, 0}},
    };
    for (const Probe& probe : probes) {
        const Rgb seen = PixelAt(picture, probe.x, probe.y);
        EXPECT_EQ(seen.r, probe.colour.r) << probe.what;
        EXPECT_EQ(seen.g, probe.colour.g) << probe.what;
        EXPECT_EQ(seen.b, probe.colour.b) << probe.what;
    }
    EXPECT_FALSE(PixelAt(picture, 320, 240).IsBlack()) << "the rig's body at the centre";
    EXPECT_TRUE(AnyLitIn(picture, 295, 110, 345, 131)) << "the word NEST 120 pixels above";
    EXPECT_TRUE(AnyLitIn(picture, 60, 30, 180, 150)) << "the sparks at the upper left";
    EXPECT_FALSE(AnyLitIn(picture, 500, 0, 640, 100)) << "nothing at the upper right";
}

}  // namespace
