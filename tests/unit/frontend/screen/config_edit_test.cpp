/*
 * Tests ConfigEdit, the editable copy of the options screen's values. It checks the defaults, how
 * From reads a Config, and how StoreSystemIn and StoreIn write one back. StoreSystemIn writes only
 * the volumes and full screen, while StoreIn also writes player zero's bindings, so a From,
 * StoreIn, From round trip returns the edited input. The remaining tests fix the volume text and
 * which prompt PromptFor gives for each waiting page and object.
 */
#include "frontend/screen/config_edit.h"

#include "engine/input/config.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(ConfigEdit, RestoringDefaultsGivesTheDefaultVolumesWindowedAndDefaultBindings)
{
    ConfigEdit edit;
    edit.bgm_volume = 0.1f;
    edit.sound_volume = 0.9f;
    edit.full_screen = true;
    edit.input.keys[INPUT_BIT_BLADE] = 'Q';
    // dead_zone is outside the key table. The whole-InputConfig comparison below checks that
    // RestoreDefaults resets every field, not only the keys.
    edit.input.dead_zone = 100;
    edit.RestoreDefaults();
    EXPECT_FLOAT_EQ(edit.bgm_volume, 0.7f);
    EXPECT_FLOAT_EQ(edit.sound_volume, 0.3f);
    EXPECT_FALSE(edit.full_screen);
    EXPECT_EQ(edit.input, InputConfig());
}

TEST(ConfigEdit, StoresTheSystemValuesAndOnlyPlayerZerosBindings)
{
    Config config;
    // Player zero starts from defaults, so the unchanged-bindings check further down has a known
    // value to compare with.
    config.SetInputConfig(0, InputConfig());
    ConfigEdit edit = ConfigEdit::From(config);
    EXPECT_FLOAT_EQ(edit.bgm_volume, 0.7f);
    edit.bgm_volume = 0.25f;
    edit.sound_volume = 0.5f;
    edit.full_screen = true;
    edit.input.keys[INPUT_BIT_BLADE] = 'Q';

    Config system_only;
    edit.StoreSystemIn(system_only);
    EXPECT_FLOAT_EQ(system_only.GetBgmVolume(), 0.25f);
    EXPECT_FLOAT_EQ(system_only.GetSoundVolume(), 0.5f);
    EXPECT_TRUE(system_only.IsFullScreen());
    // system_only is a fresh Config, so its player zero input is still the default after
    // StoreSystemIn.
    EXPECT_EQ(system_only.InputConfigAt(0), InputConfig()) << "the bindings wait for their page to close";

    edit.StoreIn(config);
    EXPECT_FLOAT_EQ(config.GetBgmVolume(), 0.25f);
    EXPECT_FLOAT_EQ(config.GetSoundVolume(), 0.5f);
    EXPECT_TRUE(config.IsFullScreen());
    EXPECT_EQ(config.InputConfigAt(0).keys[INPUT_BIT_BLADE], 'Q');
    EXPECT_EQ(ConfigEdit::From(config).input, edit.input);
}

TEST(ConfigEdit, VolumesShowAsWholePercent)
{
    const std::vector<std::pair<float, const char*>> cases{
        {0.0f, "0"}, {0.004f, "0"}, {0.3f, "30"}, {0.7f, "70"}, {0.456f, "46"}, {1.0f, "100"}};
    for (auto [volume, text] : cases)
        EXPECT_EQ(VolumeText(volume), text) << volume;
}

struct OptionsPromptCase {
    const char* page;
    const char* object;
    bool reset;
    const char* message;  // null: no prompt
    const char* help;
};

TEST(ConfigEdit, TheWaitingPageAsksForWhatIsAssigned)
{
    // KeyConfig asks for a key even for the axis rows. PadConfig asks for the lever's left on
    // AxisX, its up on AxisY, and a button otherwise. reset gives its own prompt with no page, and
    // no page without reset gives none.
    const std::vector<OptionsPromptCase> cases{
        {"KeyConfig", "Blade", false, "Push Setting Key", "割り当てるキーを押してください。"},
        {"KeyConfig", "AxisX", false, "Push Setting Key", "割り当てるキーを押してください。"},
        {"PadConfig", "AxisX", false, "Push Left Direction", "割り当てるレバーの左を入力してください。"},
        {"PadConfig", "AxisY", false, "Push Up Direction", "割り当てるレバーの上を入力してください。"},
        {"PadConfig", "Ok", false, "Push Setting Button", "割り当てるボタンを押してください。"},
        {"", "", true, "Reset Default Setting?\n Push OK or CANCEL", "決定キーで初期化／キャンセルで戻ります。"},
        {"", "", false, nullptr, nullptr},
    };
    for (const OptionsPromptCase& c : cases) {
        const auto prompt = PromptFor(ShortKey(c.page), ShortKey(c.object), c.reset);
        const std::string name = std::string(c.page) + "/" + c.object + (c.reset ? " reset" : "");
        // A null message in a case means no prompt is expected at all.
        if (c.message == nullptr) {
            EXPECT_FALSE(prompt.has_value()) << name;
            continue;
        }
        ASSERT_TRUE(prompt.has_value()) << name;
        EXPECT_EQ(prompt->message, c.message) << name;
        EXPECT_EQ(prompt->help, c.help) << name;
    }
}

}  // namespace
