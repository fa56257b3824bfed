// The options screen's pages on its menu file, driven by scripted keys.
#include "frontend/screen/config_scene.h"

#include "presentation/menu/menu_controller.h"
#include "presentation/menu/menu_layer.h"
#include "presentation/sprite_frame/sprite_frame.h"
#include "presentation/sprite_frame/sprite_frame_bone_font.h"

#include "tests/support/default_keys.h"
#include "tests/unit/presentation/menu/menu_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Opens the options menu file on a ConfigScene, which answers the menu, and presses keys on it one
// frame at a time.
class ConfigPagesTest : public MenuTest {
protected:
    MenuController& Open()
    {
        const MenuData* data = LoadMenu(ConfigScene::kMenuPath);
        EXPECT_NE(data, nullptr);
        MenuController& menu = Start(data, &scene_);
        // The menu runs 30 frames with no key held before a test reads it or presses.
        Frames(30);
        return menu;
    }

    void Press(int key)
    {
        // The key is held for one frame, followed by three frames without it, so consecutive calls
        // count as separate presses.
        Frame({key});
        Frames(3);
    }

    ConfigScene scene_;
};

TEST_F(ConfigPagesTest, TheMainPageShowsTheVolumesAndTheMusicSliderStepsThem)
{
    MenuController& menu = Open();
    MenuLayer* main = menu.FindLayer("Main");
    ASSERT_NE(main, nullptr);
    // The default volumes 0.7 and 0.3 show as whole percents.
    EXPECT_EQ(LayerBoneText(main, "BGMVol"), "70");
    EXPECT_EQ(LayerBoneText(main, "SoundVol"), "30");

    Press(kKeyDown);
    // One Down reaches the music row, and one Right adds 0.05: 0.7 becomes 0.75, shown as 75.
    Press(kKeyRight);
    EXPECT_FLOAT_EQ(scene_.GetEdit().bgm_volume, 0.75f);
    EXPECT_EQ(LayerBoneText(main, "BGMVol"), "75");
    Press(kKeyDown);
    // Left on the next row takes 0.05 off the sound volume: 0.3 becomes 0.25.
    Press(kKeyLeft);
    EXPECT_FLOAT_EQ(scene_.GetEdit().sound_volume, 0.25f);
    EXPECT_EQ(LayerBoneText(main, "SoundVol"), "25");
}

TEST_F(ConfigPagesTest, TheKeyPageShowsTheNameOfEveryBoundKey)
{
    MenuController& menu = Open();
    Press(kKeyDown);
    Press(kKeyDown);
    Press(kKeyDown);
    // Three Downs from the first row, then Ok, open the key page. It then settles for 30 frames.
    Press(kKeyOk);
    Frames(30);
    MenuLayer* keys = menu.FindLayer("KeyConfig");
    ASSERT_NE(keys, nullptr);
    const std::vector<std::pair<const char*, const char*>> expected{
        {"KeyLeft", "LEFT"}, {"KeyRight", "RIGHT"}, {"KeyUp", "UP"}, {"KeyDown", "DOWN"},
        {"KeyOk", "Z"}, {"KeyCancel", "X"}, {"KeyPause", "SPACE"}, {"KeyExit", "ESC"},
        {"KeyBlade", "Z"}, {"KeyReload", "X"}, {"KeyDash", "C"}, {"KeySpear", "A"}, {"KeyRuler", "S"}};
    // Ok and Blade both show Z, and Cancel and Reload both show X, because by default a menu key
    // and an action share one key.
    for (auto [bone, name] : expected)
        EXPECT_EQ(LayerBoneText(keys, bone), name) << bone;
}

TEST_F(ConfigPagesTest, ThePadPageShowsButtonsCountedFromOneAndTheAxesByName)
{
    MenuController& menu = Open();
    // The pad page is opened by name rather than through key presses.
    menu.OpenLayer("PadConfig");
    Frames(30);
    const MenuLayer* page = menu.TopLayer();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->GetName(), ShortKey("PadConfig"));
    // Buttons show counted from one. Menu buttons 0, 1, 8 and 9 read as 1, 2, 9 and 10, and Spear
    // and Ruler on 4 and 5 read as 5 and 6.
    const struct {
        const char* bone;
        const char* text;
    } cells[] = {{"KeyOk", "1"},    {"KeyCancel", "2"}, {"KeyPause", "9"}, {"KeyExit", "10"},
                 {"KeyBlade", "1"}, {"KeyReload", "2"}, {"KeyDash", "3"},  {"KeySpear", "5"},
                 {"KeyRuler", "6"}, {"KeyX", "AXIS_X"}, {"KeyY", "AXIS_Y"}, {"DeadV", "2000"}};
    for (const auto& c : cells)
        EXPECT_EQ(LayerBoneText(page, c.bone), c.text) << c.bone;
}

}  // namespace
