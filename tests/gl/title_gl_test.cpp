// The title menu drawn from the game's own files on the real GL device: the title page, and
// the question that Exit opens over it; and the pages after a play, the game over and the
// clear. With QUILL_KEEP_SHOT set to a folder the pictures are kept there for a look.
#include <gtest/gtest.h>

#include <string>

#include "engine/input/config.h"
#include "presentation/menu/menu_controller.h"
#include "presentation/menu/menu_layer.h"
#include "presentation/menu/menu_resource.h"
#include "presentation/resource/resource_manager.h"
#include "tests/gl/screen_capture.h"
#include "tests/support/default_keys.h"
#include "tests/support/scripted_input.h"

namespace {

// One of the game's menu files run on the real GL device, placed at `root`.
class MenuOnScreen : public testing::Test {
protected:
    explicit MenuOnScreen(const char* path, const Matrix& root = Matrix())
        : gl_("Quillomant menu test"), cache_(&gl_.Device())
    {
        config_.ResetDefaults();
        file_ = cache_.LoadOrShare<MenuResource>(path);
        MenuServices services;
        services.input = InputDevices{&config_, input_.manager.get()};
        menu_ = std::make_unique<MenuController>(nullptr, services);
        if (file_)
            menu_->Init(file_->Get(), root);
    }
    ~MenuOnScreen() override
    {
        menu_.reset();
        if (file_)
            file_->Release();
    }

    void Frame(std::initializer_list<int> keys = {})
    {
        input_.keys = {};
        for (int key : keys)
            input_.keys[static_cast<std::size_t>(key)] = true;
        input_.Step();
        menu_->Update();
    }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            Frame();
    }

    bool Shoot(const std::string& name, platform::ImageArgb& screen)
    {
        gl_.Device().SetClearColor(0xFF000000);
        menu_->Draw(Matrix());
        return CaptureFrame(gl_.GetGraphics(), gl_.Device(), "title_gl_test_" + name, screen);
    }

    GlScreen gl_;
    ResourceManager cache_;
    Config config_;
    ScriptedInput input_;
    MenuResource* file_ = nullptr;
    std::unique_ptr<MenuController> menu_;
};

class TitleOnScreen : public MenuOnScreen {
protected:
    TitleOnScreen() : MenuOnScreen("Data/Menu/Title.xml") {}
};

// Centred on the window, as the screen after a play places it.
class AfterAPlayOnScreen : public MenuOnScreen {
protected:
    AfterAPlayOnScreen() : MenuOnScreen("Data/Menu/GameOver.xml", Matrix::FromPosAngle(Vec2(320, 240), 0.0f)) {}
};

TEST_F(TitleOnScreen, ExitAsksOverTheDarkenedTitlePage)
{
    ASSERT_TRUE(gl_.IsReady());
    ASSERT_NE(file_, nullptr);
    menu_->OpenLayer("Title");
    Frames(20);
    menu_->TopLayer()->SelectObject("Exit");
    Frames(10);
    platform::ImageArgb title;
    ASSERT_TRUE(Shoot("title", title));
    EXPECT_GT(CountLightTextPixels(title, 260, 160, 380, 176), 20) << "Start, bright";

    Frame({kKeyOk});
    Frames(30);
    ASSERT_EQ(menu_->TopLayer()->GetName(), ShortKey("Quit"));
    platform::ImageArgb asked;
    ASSERT_TRUE(Shoot("quit", asked));
    EXPECT_EQ(CountLightTextPixels(asked, 260, 160, 380, 176), 0) << "the title page darkens under the question";
    EXPECT_GT(CountLightTextPixels(asked, 280, 238, 360, 254), 20) << "Stay";
    EXPECT_GT(CountLightTextPixels(asked, 280, 266, 360, 282), 20) << "Quit";
}

// The clear reads as a clear: its words are yellow where the game over's are red.
TEST_F(AfterAPlayOnScreen, TheClearPageIsNoGameOverPage)
{
    ASSERT_TRUE(gl_.IsReady());
    ASSERT_NE(file_, nullptr);
    const auto count = [](const platform::ImageArgb& screen, bool yellow) {
        int pixels = 0;
        for (int y = 220; y < 250; ++y) {
            for (int x = 180; x < 460; ++x) {
                const std::uint32_t rgb = PixelRgb(screen, x, y);
                const int r = (rgb >> 16) & 0xFF;
                const int g = (rgb >> 8) & 0xFF;
                pixels += r > 200 && (yellow ? g > 200 : g < 170) ? 1 : 0;
            }
        }
        return pixels;
    };
    struct Case {
        const char* page;
        bool yellow;
    };
    for (const Case c : {Case{"GameOver", false}, Case{"Clear", true}}) {
        SCOPED_TRACE(c.page);
        menu_->OpenLayer(c.page);
        Frames(40);
        ASSERT_NE(menu_->TopLayer(), nullptr);
        platform::ImageArgb screen;
        ASSERT_TRUE(Shoot(c.page, screen));
        EXPECT_GT(count(screen, c.yellow), 200) << "its own words";
        EXPECT_EQ(count(screen, !c.yellow), 0) << "none of the other page's";
        menu_->CloseTopLayer();
        Frames(40);
    }
}

}  // namespace
