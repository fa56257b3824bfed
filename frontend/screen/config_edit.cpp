/*
 * Keeps the options screen's editable copy of the volumes, screen mode and player 0's bindings,
 * and supplies the text of its waiting page. From copies the configuration in, and StoreSystemIn
 * or StoreIn copy it back out. RestoreDefaults fills the copy from a fresh Config and the default
 * bindings. PromptFor picks the waiting page's message and help text from what is being captured.
 */
#include "frontend/screen/config_edit.h"

#include "engine/input/config.h"

#include <cstdio>

ConfigEdit ConfigEdit::From(const Config& config)
{
    ConfigEdit edit;
    edit.bgm_volume = config.GetBgmVolume();
    edit.sound_volume = config.GetSoundVolume();
    edit.full_screen = config.IsFullScreen();
    edit.input = config.InputConfigAt(0);
    return edit;
}

void ConfigEdit::StoreSystemIn(Config& config) const
{
    config.SetBgmVolume(bgm_volume);
    config.SetSoundVolume(sound_volume);
    config.SetFullScreen(full_screen);
}

// System values go first and then player 0's bindings, so one call writes everything the screen
// edits.
void ConfigEdit::StoreIn(Config& config) const
{
    StoreSystemIn(config);
    config.SetInputConfig(0, input);
}

void ConfigEdit::RestoreDefaults()
{
    // A default-constructed Config supplies the system defaults. The bindings get their defaults
    // from InputConfig itself.
    const Config defaults;
    bgm_volume = defaults.GetBgmVolume();
    sound_volume = defaults.GetSoundVolume();
    full_screen = defaults.IsFullScreen();
    input.SetDefaults();
}

std::string VolumeText(float volume)
{
    char text[32];
    // Shows the volume as a whole percent, rounded by %.0f. For example, 0.25 gives "25" and 1.0
    // gives "100".
    std::snprintf(text, sizeof text, "%.0f", static_cast<double>(volume) * 100.0);
    return text;
}

std::optional<InputWaitPrompt> PromptFor(const ShortKey& capture_page, const ShortKey& capture_object,
                                         bool reset_requested)
{
    // The capture page is checked before the reset flag, so a pending capture's prompt always
    // wins. On the key page every row gets the same prompt.
    if (capture_page == kKeyConfigPage)
        return InputWaitPrompt{"Push Setting Key", "割り当てるキーを押してください。"};
    if (capture_page == kPadConfigPage) {
        if (capture_object == ShortKey("AxisX"))
            return InputWaitPrompt{"Push Left Direction", "割り当てるレバーの左を入力してください。"};
        if (capture_object == ShortKey("AxisY"))
            return InputWaitPrompt{"Push Up Direction", "割り当てるレバーの上を入力してください。"};
        return InputWaitPrompt{"Push Setting Button", "割り当てるボタンを押してください。"};
    }
    // Reached only when no capture page matched. Without a reset either, there is no prompt and
    // the page keeps its text.
    if (reset_requested)
        return InputWaitPrompt{"Reset Default Setting?\n Push OK or CANCEL", "決定キーで初期化／キャンセルで戻ります。"};
    return std::nullopt;
}
