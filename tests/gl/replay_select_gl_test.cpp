// The replay browser drawn from the game's own files on the real GL device, over a replay
// tree made in a scratch folder: the folder page with its rows, then the page of start
// areas. With QUILL_KEEP_SHOT set to a folder the pictures are kept there for a look.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/input/config.h"
#include "frontend/screen/replay_select_scene.h"
#include "presentation/menu/menu_controller.h"
#include "presentation/menu/menu_layer.h"
#include "presentation/menu/menu_object.h"
#include "presentation/menu/menu_resource.h"
#include "presentation/resource/resource_manager.h"
#include "tests/gl/screen_capture.h"
#include "tests/support/default_keys.h"
#include "tests/support/scratch_directory.h"
#include "tests/support/scripted_input.h"
#include "tests/unit/frontend/screen/replay_tree.h"

namespace {

// Pixels that are not the black behind every scene, in a box.
int LitInBox(const platform::ImageArgb& screen, int left, int top, int right, int bottom)
{
    // Counts pixels whose colour is not zero in the half-open box from (left, top) to (right,
    // bottom).
    int count = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            count += PixelRgb(screen, x, y) != 0 ? 1 : 0;
    return count;
}

class ReplaySelectOnScreen : public testing::Test {
protected:
    // gl_ is declared before cache_, so the device exists when the cache is built on it.
    ReplaySelectOnScreen() : gl_("Quillomant replay browser test"), cache_(&gl_.Device())
    {
        config_.ResetDefaults();
        // A failed load leaves menu_ null; the test asserts on it rather than the constructor.
        menu_ = cache_.LoadOrShare<MenuResource>(ReplaySelectScene::kMenuPath);
        scratch_.emplace();
    }
    ~ReplaySelectOnScreen() override
    {
        // The scene is destroyed first, then the scratch folder, and the menu resource is released
        // last, after the scene that opened it is gone.
        scene_.reset();
        scratch_.reset();
        if (menu_)
            menu_->Release();
    }

    void Browse()
    {
        MenuServices services;
        services.input = InputDevices{&config_, input_.manager.get()};
        scene_ = std::make_unique<ReplaySelectScene>("ReplaySelect", "Data/World/World.xml", "");
        // A null menu is passed through as nullptr; the test checks menu_ before calling Browse.
        scene_->Open(menu_ ? menu_->Get() : nullptr, services);
    }

    void Frame(std::initializer_list<int> keys = {})
    {
        // Keys are cleared every frame, so a key listed in one call is held for that frame only.
        // Each key code indexes the keys array directly.
        input_.keys = {};
        for (int key : keys)
            input_.keys[static_cast<std::size_t>(key)] = true;
        input_.Step();
        scene_->Update();
    }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            Frame();
    }

    bool Shoot(const std::string& name, platform::ImageArgb& screen)
    {
        gl_.Device().SetClearColor(0xFF000000);
        return CaptureFrame(gl_.GetGraphics(), gl_.Device(), "replay_select_gl_test_" + name, screen);
    }

    GlScreen gl_;
    ResourceManager cache_;
    Config config_;
    ScriptedInput input_;
    MenuResource* menu_ = nullptr;
    std::optional<ScratchDirectory> scratch_;
    std::unique_ptr<ReplaySelectScene> scene_;
};

TEST_F(ReplaySelectOnScreen, TheFolderPageShowsItsRowsAndTheAreaPageItsAreas)
{
    ASSERT_TRUE(gl_.IsReady());
    ASSERT_NE(menu_, nullptr);
    // Two replay files, play ids 10 and 11, make the two rows on the folder page.
    WriteReplayTreeFile({.path = "Replay/Save/10 2026_12_16 13_30_00.rep", .play_id = 10, .arrival = 23,
                         .score = 1234560, .input_count = 7260, .rewrite_count = 2});
    WriteReplayTreeFile({.path = "Replay/Save/11 2026_12_16 13_45_10.rep", .play_id = 11, .arrival = 50,
                         .score = 9876540, .input_count = 200000, .date = "2026/12/16 13:45:10"});
    Browse();
    Frames(30);
    platform::ImageArgb screen;
    ASSERT_TRUE(Shoot("folder", screen));
    EXPECT_GT(LitInBox(screen, 40, 30, 600, 450), 150000) << "the panel over most of the screen";
    EXPECT_EQ(LitInBox(screen, 0, 0, 20, 480), 0) << "nothing at the left edge";
    EXPECT_GT(CountBrightPixels(screen, 60, 110, 580, 140), 100) << "the first row's texts";
    EXPECT_GT(CountBrightPixels(screen, 60, 142, 580, 172), 100) << "the second row's texts";
    // Only two replays exist, so the third row's box must stay dark.
    EXPECT_EQ(CountBrightPixels(screen, 60, 240, 580, 330), 0) << "no third row";
    EXPECT_GT(CountLightTextPixels(screen, 100, 394, 540, 408), 100) << "how to fast-forward a replay";
    const MenuLayer* page = scene_->GetController()->TopLayer();
    ASSERT_NE(page->CurrentObject(), nullptr);
    EXPECT_EQ(page->CurrentObject()->GetKey(), ShortKey("List")) << "the cursor starts on the newest replay";
    EXPECT_EQ(page->CurrentObject()->GetIndex(), 1);

    // Up moves the cursor, an empty frame lets the key go, and Ok then opens the page for the
    // chosen row.
    Frame({kKeyUp});
    Frame();
    Frame({kKeyOk});
    Frames(30);
    // Asserted, because the shot and its boxes below only make sense on the Area page.
    ASSERT_EQ(scene_->GetController()->TopLayer()->GetName(), ShortKey("Area"));
    ASSERT_TRUE(Shoot("area", screen));
    EXPECT_GT(CountBrightPixels(screen, 280, 190, 360, 206), 20) << "AREA 1";
    EXPECT_GT(CountBrightPixels(screen, 280, 216, 360, 232), 20) << "AREA 2";
    EXPECT_EQ(CountBrightPixels(screen, 280, 242, 360, 258), 0) << "AREA 3 hidden";
}

}  // namespace
