/*
 * Holds the program's one Config, which Create builds and loads from "Config.xml" and Get returns.
 * The constructor sets the defaults first, so a failed load leaves them in place. ApplyTo pushes
 * the volumes to two sound groups and each record's dead zone to the pad of the same index.
 * DescribeBinding turns one of player 0's bindings into readable text, and ExpandPlaceholders
 * substitutes that text for each "[[...]]" name in a help text. Record lookups outside the list
 * fall back to record 0, which ResetDefaults and Load always keep.
 */
#include "engine/input/config.h"

#include "engine/core/fatal_error.h"
#include "engine/input/input_manager.h"
#include "engine/input/input_names.h"
#include "engine/sound/sound_manager.h"
#include "engine/system/system.h"
#include "engine/core/text_format.h"

#include <memory>
#include <new>

namespace {

// Null before Create and after Destroy; Get returns this pointer.
std::unique_ptr<Config> config;

constexpr float kDefaultBgmVolume = 0.7f;
constexpr float kDefaultSoundVolume = 0.3f;
// Group indexes given to SoundManager::SetGroupVolume: BGM volume to group 0, sound effects to
// group 1.
constexpr int kBgmGroup = 0;
constexpr int kSoundGroup = 1;

// One help-text name, with the kind and index passed to DescribeBinding for it.
struct Placeholder {
    const char* text;
    Config::BindingKind kind;
    int index;
};

// Expanded in this order.
constexpr Placeholder kPlaceholders[] = {
    {"[[Blade]]", Config::kBindingInputBit, INPUT_BIT_BLADE},
    {"[[Reload]]", Config::kBindingInputBit, INPUT_BIT_RELOAD},
    {"[[Dash]]", Config::kBindingInputBit, INPUT_BIT_DASH},
    {"[[Spear]]", Config::kBindingConcurrent, 0},
    {"[[Ruler]]", Config::kBindingConcurrent, 1},
    {"[[Ok]]", Config::kBindingMenuKey, MENU_KEY_OK},
    {"[[Cancel]]", Config::kBindingMenuKey, MENU_KEY_CANCEL},
    {"[[Pause]]", Config::kBindingMenuKey, MENU_KEY_PAUSE},
    {"[[Exit]]", Config::kBindingMenuKey, MENU_KEY_EXIT},
};

constexpr const char* kMissing = "-";

std::string ButtonText(int button)
{
    // Buttons are stored from 0 but shown from 1: button 0 reads "1".
    return std::to_string(button + 1);
}

// N comes from the array's type, so the bound follows the array's size; a negative index is
// refused too.
template <std::size_t N>
bool InRange(const std::array<std::uint8_t, N>&, int index)
{
    return index >= 0 && index < static_cast<int>(N);
}

}  // namespace

void Config::Create()
{
    // A second Create keeps the existing configuration and does not read the file again.
    if (config)
        return;
    // Nothrow new makes an allocation failure a null pointer, which reaches FatalError instead of
    // throwing.
    config.reset(new (std::nothrow) Config());
    if (!config) {
        FatalError("メモリが不足しています。");
        return;
    }
    // The result is ignored: on failure the constructor's defaults stay, and path_ is already set,
    // so Save still writes to this file.
    config->Load("Config.xml");
}

void Config::Destroy()
{
    config.reset();
}

Config* Config::Get()
{
    return config.get();
}

Config::Config()
{
    ResetDefaults();
}

void Config::SetSystemDefaults()
{
    bgm_volume_ = kDefaultBgmVolume;
    sound_volume_ = kDefaultSoundVolume;
    full_screen_ = false;
}

void Config::ResetDefaults()
{
    SetSystemDefaults();
    // Exactly one record keeps the rule that there is always at least one.
    inputs_.assign(1, InputConfig());
}

void Config::Apply() const
{
    ApplyTo(System::GetSoundManager(), System::GetInputManager());
}

void Config::ApplyTo(SoundManager* sound, InputManager* input) const
{
    if (sound) {
        sound->SetGroupVolume(kBgmGroup, bgm_volume_);
        sound->SetGroupVolume(kSoundGroup, sound_volume_);
    }
    if (!input)
        return;
    // Only players with a record are set; a pad beyond the records keeps its dead zone, and a
    // missing pad is skipped.
    for (int player = 0; player < GetInputConfigCount(); ++player) {
        if (Pad* pad = input->GetPad(player))
            pad->SetDeadZone(inputs_[player].dead_zone);
    }
}

const InputConfig& Config::InputConfigAt(int player) const
{
    // Record 0 always exists, so an index that is out of range falls back to player 0.
    if (player < 0 || player >= GetInputConfigCount())
        player = 0;
    return inputs_[player];
}

void Config::SetInputConfig(int player, const InputConfig& input)
{
    if (player < 0 || player >= GetInputConfigCount())
        player = 0;
    inputs_[player] = input;
}

void Config::DescribeBinding(TextBuffer& buffer, int kind, int index) const
{
    DescribeBinding(buffer, kind, index, PadConnected());
}

void Config::DescribeBinding(TextBuffer& buffer, int kind, int index, bool with_pad) const
{
    // Help texts always show player 0's bindings, whatever player is asking.
    const InputConfig& input = InputConfigAt(0);
    std::string button = kMissing;
    std::string key = kMissing;
    switch (kind) {
    case kBindingInputBit:
        if (InRange(input.pad_buttons, index))
            button = ButtonText(input.pad_buttons[index]);
        if (InRange(input.keys, index))
            key = KeyNameFromCode(input.keys[index]);
        break;
    case kBindingConcurrent:
        // The concurrent lists vary in length, so each is checked against its own size: index 1
        // with one concurrent key shows "-".
        if (index >= 0 && index < static_cast<int>(input.pad_concurrent_keys.size()))
            button = ButtonText(input.pad_concurrent_keys[index].code);
        if (index >= 0 && index < static_cast<int>(input.concurrent_keys.size()))
            key = KeyNameFromCode(input.concurrent_keys[index].code);
        break;
    case kBindingMenuKey:
        if (InRange(input.pad_menu_buttons, index))
            button = ButtonText(input.pad_menu_buttons[index]);
        if (InRange(input.menu_keys, index))
            key = KeyNameFromCode(input.menu_keys[index]);
        break;
    default:
        break;
    }
    // An empty key name is shown as "-".
    if (key.empty())
        key = kMissing;
    // For example, key "Z" and pad button 0 give "Z or button 1".
    if (with_pad)
        FormatTextCut(buffer, sizeof(buffer), "%s or button %s", key.c_str(), button.c_str());
    else
        FormatTextCut(buffer, sizeof(buffer), "%s", key.c_str());
}

void Config::ExpandPlaceholders(TextBuffer& text) const
{
    ExpandPlaceholders(text, PadConnected());
}

void Config::ExpandPlaceholders(TextBuffer& text, bool with_pad) const
{
    // The placeholders are replaced in table order, and each description is built even when the
    // text lacks that placeholder.
    for (const Placeholder& placeholder : kPlaceholders) {
        TextBuffer description;
        DescribeBinding(description, placeholder.kind, placeholder.index, with_pad);
        ReplaceInBuffer(text, placeholder.text, description);
    }
}

bool Config::PadConnected()
{
    const InputManager* input = System::GetInputManager();
    // Connected means the input manager exists and has a pad 0.
    return input && input->GetPad(0);
}
