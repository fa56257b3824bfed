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
#include "tests/support/shared_display.h"

namespace {

namespace fs = std::filesystem;

struct Rgb {
    int r, g, b;
    bool IsBlack() const { return r == 0 && g == 0 && b == 0; }
};

// ScreenImage rows are stored bottom-up as three BGR bytes a pixel, so y is flipped to count from
// the top. On a 480-row picture, y = 0 reads row 479, and the bytes are reordered into r, g, b.
Rgb PixelAt(const platform::ScreenImage& image, int x, int y)
{
    const std::size_t at = static_cast<std::size_t>(image.height - 1 - y) * static_cast<std::size_t>(image.row_bytes) +
                           static_cast<std::size_t>(x) * 3;
    return {image.bgr[at + 2], image.bgr[at + 1], image.bgr[at]};
}

// The box is half-open, left ≤ x < right and top ≤ y < bottom, and the scan returns at the first
// pixel that isn't black.
bool AnyLitIn(const platform::ScreenImage& image, int left, int top, int right, int bottom)
{
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            if (!PixelAt(image, x, y).IsBlack())
                return true;
    return false;
}

// The picture stays empty when the window can't open, the effect isn't created, a frame fails or
// the readback fails. The tests catch that through their 640 width asserts.
struct Played {
    platform::ScreenImage picture;  // empty when something failed
    std::size_t instances = 0;      // effects alive at the end
};

// Plays the effect file at the centre of the picture over a background of the colour for
// the frames and reads the picture back.
Played PlayOnScreen(const std::string& path, std::uint32_t background, int frames)
{
    // The working directory moves to the source tree so that the relative fixture and Data paths
    // resolve. The function has a single return, so the directory is restored on every path out.
    const fs::path previous = fs::current_path();
    fs::current_path(QUILL_SOURCE_DIR);
    Played played;
    platform::ScreenImage& picture = played.picture;
    Window window;
    SystemConfig config;
    config.title = "Quillomant effect test";
    Graphics graphics;
    if (OpenOnTheSharedDisplay(window, config, graphics)) {
        GraphicsDevice& device = *graphics.GetDevice();
        device.SetClearColor(background);
        ResourceManager resources(&device);
        EffectManager effects;
        EffectBoneHost bones(effects);
        effects.SetBoneEffectHost(&bones);
        EffectResource* file = resources.LoadOrShare<EffectResource>(path);
        Matrix centre;
        // m[6] and m[7] are the translation, so the effect starts at (320, 240).
        centre.m[6] = 320;
        centre.m[7] = 240;
        // A missing file passes null to Create. If no instance results, `drawn` starts false and
        // no frame is played.
        TrackingPtr<EffectInstance> effect(effects.Create(file != nullptr ? file->Get() : nullptr, centre));
        bool drawn = static_cast<bool>(effect);
        // Each frame updates, draws and ends. A failed EndFrame stops the loop and skips the
        // readback.
        for (int frame = 0; drawn && frame < frames; ++frame) {
            effects.Update();
            effects.Draw();
            drawn = graphics.EndFrame();
        }
        // The count is read before Clear empties the manager.
        played.instances = effects.GetInstanceCount();
        if (drawn && device.ReadScreen(picture)) {
            if (const char* keep = std::getenv("QUILL_KEEP_SHOT"))
                device.Snapshot((std::string(keep) + "/effect_gl_test_" + fs::path(path).stem().string() + ".bmp").c_str());
        }
        effects.Clear();
        if (file != nullptr)
            file->Release();
    }
    fs::current_path(previous);
    return played;
}

TEST(EffectOnScreen, TheNestShowsItsRingRigTitleAndSparks)
{
    const Played played = PlayOnScreen("tests/fixtures/data/Effect/Nest.xml", 0xFF000000, 10);
    EXPECT_GE(played.instances, 4u) << "the nest, its ring, its sparks and the rig's own sparks";
    const platform::ScreenImage& picture = played.picture;
    ASSERT_EQ(picture.width, 640);
    ASSERT_EQ(picture.height, 480);

    struct Probe {
        const char* what;
        int x, y;
        Rgb colour;
    };
    // The corner probe sits 7 pixels up and left of the red centre, and the empty probe 9 pixels
    // below the blue centre, so together they bound the squares' size.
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

TEST(EffectOnScreen, SpriteParticlesBlendByTheirMode)
{
    // A red square of alpha 128 over dark blue: the modes differ where black would hide it.
    const platform::ScreenImage picture = PlayOnScreen("tests/fixtures/effect/Blends.xml", 0xFF000080, 2).picture;
    ASSERT_EQ(picture.width, 640);
    struct Case {
        const char* mode;
        Rgb colour;
    };
    // Over the background blue of 128, ALPHA halves the square's red to 64 and keeps half the
    // blue, 64. ADD keeps all 128 blue, while NONE shows the red unscaled at 128.
    const Case cases[] = {
        {"ALPHA: source times alpha over the rest", {64, 0, 64}},
        {"ADD: source times alpha added", {64, 0, 128}},
        {"NONE: source over the rest", {128, 0, 64}},
        {"SUB: the background less the source", {0, 0, 128}},
        {"MUL: the background times the source", {0, 0, 0}},
        {"REV: each inverted by the other", {128, 0, 128}},
    };
    // The squares stand 60 pixels apart from the centre: 320, 380, and so on up to 620.
    int x = 320;
    for (const Case& c : cases) {
        const Rgb seen = PixelAt(picture, x, 240);
        EXPECT_NEAR(seen.r, c.colour.r, 2) << c.mode;
        EXPECT_NEAR(seen.g, c.colour.g, 2) << c.mode;
        EXPECT_NEAR(seen.b, c.colour.b, 2) << c.mode;
        x += 60;
    }
    // 350 lies halfway between the first two squares, where only the background shows.
    const Rgb between = PixelAt(picture, 350, 240);
    EXPECT_EQ(between.b, 128) << "the background between the squares";
}

}  // namespace
