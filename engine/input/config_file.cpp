// "Config.xml", read and written by Config.
//
//   <System FullScreen="false" BGMVol="0.700000" SoundVol="0.300000" />
//   <Input>
//     <Controller>                       one per player, whatever the element's name
//       <Keyboard>
//         <Left Key="LEFT" /> ... <Ok Key="Z" /> ... <Dash Key="C" />
//         <Concurrent Key="A" Target="Blade" Target="Dash" />
//       </Keyboard>
//       <Pad>
//         <AxisX Axis="AXIS_X" Reverse="false" />  <AxisY Axis="AXIS_Y" Reverse="false" />
//         <Ok Key="0" /> ... <Dash Key="2" />
//         <Concurrent Key="4" Target="Blade" Target="Dash" />
//         <Lever Deadzone="2000" />
//       </Pad>
//     </Controller>
//   </Input>
//   <Debug DrawDummyBone="false" ... EnemyHyperAttack="false" />
//
// Whatever is absent keeps its default, with two exceptions: a System element without a
// volume gives volume 0, and a Keyboard or Pad element drops the default concurrent keys
// of its device. Refused and left as they were: key names not in the key table, pad
// buttons outside 0-31 (an absent Key included), a dead zone of 0 or less, and the
// element names no table knows. A dead zone above 10000 is taken as 10000. A concurrent
// key uses its first four Targets. A child of Input with neither Keyboard nor Pad is no
// player; with no player at all there is one default player. No file may lock the menus:
// a menu key or direction on a key that cannot steer menus (IsMenuSteeringKey: F13-F24 and
// keys without a name) takes its default, and a device whose menu keys and directions then
// share a key (InputConfig::KeyboardMenuKeysCollide) is refused whole: that player's keyboard
// or pad takes its defaults. Either is logged in one line naming the file. A file past
// kMaxConfigBytes is refused as a failed load.
#include "engine/input/config.h"

#include "engine/input/input_names.h"
#include "engine/core/log.h"
#include "engine/core/text_parse.h"
#include "engine/core/xml_element.h"
#include "engine/core/xml_reader.h"
#include "platform/regular_file.h"

#include <algorithm>
#include <memory>

namespace {

constexpr int kMaxPadButton = 31;
constexpr int kMaxDeadZone = 10000;
constexpr const char* kUnbound = "-1";
// A file of ours holds about 2 KB a player.
constexpr std::size_t kMaxConfigBytes = std::size_t{1} << 20;

bool IsTrue(const XmlElement& element, const char* attribute)
{
    return ParseBool(element.AttributeOr(attribute, ""));
}

// The order the switches are written in.
struct DebugSwitchName {
    const char* name;
    bool DebugSwitches::*field;
};

constexpr DebugSwitchName kDebugSwitches[] = {
    {"DrawDummyBone", &DebugSwitches::draw_dummy_bone},
    {"DrawCollideShape", &DebugSwitches::draw_collide_shape},
    {"OverdriveInfinite", &DebugSwitches::overdrive_infinite},
    {"ShieldInfinite", &DebugSwitches::shield_infinite},
    {"BladeInfinite", &DebugSwitches::blade_infinite},
    {"PlayerInvincible", &DebugSwitches::player_invincible},
    {"PlayerNodamage", &DebugSwitches::player_nodamage},
    {"PlayerHyperAttack", &DebugSwitches::player_hyper_attack},
    {"EnemyHyperAttack", &DebugSwitches::enemy_hyper_attack},
};

// The order bindings are written in.
constexpr int kKeyboardOrder[] = {INPUT_BIT_LEFT, INPUT_BIT_UP, INPUT_BIT_RIGHT, INPUT_BIT_DOWN};
constexpr int kActionOrder[] = {INPUT_BIT_BLADE, INPUT_BIT_RELOAD, INPUT_BIT_DASH};

bool IsDirection(int bit)
{
    return bit == INPUT_BIT_LEFT || bit == INPUT_BIT_UP || bit == INPUT_BIT_RIGHT || bit == INPUT_BIT_DOWN;
}

ConcurrentKey ReadConcurrent(const XmlElement& element, std::uint8_t code)
{
    ConcurrentKey key;
    key.code = code;
    int filled = 0;
    for (const XmlAttribute& attribute : element.Attributes()) {
        if (filled == ConcurrentKey::kTargetCount)
            break;
        if (!EqualsIgnoreCase(attribute.name, "Target"))
            continue;
        int bit = InputBitFromName(attribute.value);
        key.targets[filled++] = bit < 0 ? ConcurrentKey::kNoTarget : static_cast<std::uint8_t>(bit);
    }
    return key;
}

void ReadKeyboard(const XmlElement& keyboard, InputConfig& input)
{
    input.concurrent_keys.clear();
    for (const std::unique_ptr<XmlElement>& child : keyboard.Children()) {
        std::uint8_t code = KeyCodeFromName(child->AttributeOr("Key", ""));
        if (code == 255)
            continue;
        int bit = InputBitFromName(child->Name());
        int menu_key = MenuKeyFromName(child->Name());
        if (bit >= 0)
            input.keys[bit] = code;
        else if (menu_key >= 0)
            input.menu_keys[menu_key] = code;
        else if (EqualsIgnoreCase(child->Name(), "Concurrent"))
            input.concurrent_keys.push_back(ReadConcurrent(*child, code));
    }
}

// A pad button number of a Key attribute, -1 when absent or out of range.
int PadButtonOf(const XmlElement& element)
{
    int button = ParseInt(element.AttributeOr("Key", kUnbound));
    return button >= 0 && button <= kMaxPadButton ? button : -1;
}

void ReadAxis(const XmlElement& element, int fallback, int& axis, bool& reverse)
{
    int found = AxisFromName(element.AttributeOr("Axis", ""));
    axis = found >= 0 ? found : fallback;
    reverse = IsTrue(element, "Reverse");
}

void ReadPad(const XmlElement& pad, InputConfig& input)
{
    input.pad_concurrent_keys.clear();
    for (const std::unique_ptr<XmlElement>& child : pad.Children()) {
        const std::string& name = child->Name();
        int bit = InputBitFromName(name);
        int menu_key = MenuKeyFromName(name);
        int button = PadButtonOf(*child);
        if (EqualsIgnoreCase(name, "AxisX")) {
            ReadAxis(*child, 0, input.x_axis, input.x_reverse);
        } else if (EqualsIgnoreCase(name, "AxisY")) {
            ReadAxis(*child, 1, input.y_axis, input.y_reverse);
        } else if (menu_key >= 0) {
            if (button >= 0)
                input.pad_menu_buttons[menu_key] = static_cast<std::uint8_t>(button);
        } else if (bit < 0 || IsDirection(bit)) {
            // A pad steers with its axes: direction children are ignored.
            if (EqualsIgnoreCase(name, "Concurrent") && button >= 0) {
                input.pad_concurrent_keys.push_back(ReadConcurrent(*child, static_cast<std::uint8_t>(button)));
            } else if (EqualsIgnoreCase(name, "Lever")) {
                int dead_zone = ParseInt(child->AttributeOr("Deadzone", ""));
                if (dead_zone > 0)
                    input.dead_zone = std::min(dead_zone, kMaxDeadZone);
            }
        } else if (button >= 0) {
            input.pad_buttons[bit] = static_cast<std::uint8_t>(button);
        }
    }
}

std::unique_ptr<XmlElement> Element(const char* name)
{
    return std::make_unique<XmlElement>(name);
}

XmlElement* AddKeyChild(XmlElement& parent, const std::string& name, const std::string& key)
{
    XmlElement* child = parent.AddChild(Element(name.c_str()));
    child->AddAttribute("Key", key);
    return child;
}

void AddTargets(XmlElement& element, const ConcurrentKey& key)
{
    for (std::uint8_t target : key.targets) {
        if (target != ConcurrentKey::kNoTarget)
            element.AddAttribute("Target", InputBitName(target));
    }
}

std::unique_ptr<XmlElement> WriteKeyboard(const InputConfig& input)
{
    auto keyboard = Element("Keyboard");
    for (int bit : kKeyboardOrder)
        AddKeyChild(*keyboard, InputBitName(bit), KeyNameFromCode(input.keys[bit]));
    for (int menu_key = 0; menu_key < MENU_KEY_COUNT; ++menu_key)
        AddKeyChild(*keyboard, MenuKeyName(menu_key), KeyNameFromCode(input.menu_keys[menu_key]));
    for (int bit : kActionOrder)
        AddKeyChild(*keyboard, InputBitName(bit), KeyNameFromCode(input.keys[bit]));
    for (const ConcurrentKey& key : input.concurrent_keys)
        AddTargets(*AddKeyChild(*keyboard, "Concurrent", KeyNameFromCode(key.code)), key);
    return keyboard;
}

void AddAxis(XmlElement& pad, const char* name, int axis, bool reverse)
{
    XmlElement* child = pad.AddChild(Element(name));
    child->AddAttribute("Axis", AxisName(axis));
    child->AddAttribute("Reverse", ToText(reverse));
}

std::unique_ptr<XmlElement> WritePad(const InputConfig& input)
{
    auto pad = Element("Pad");
    AddAxis(*pad, "AxisX", input.x_axis, input.x_reverse);
    AddAxis(*pad, "AxisY", input.y_axis, input.y_reverse);
    for (int menu_key = 0; menu_key < MENU_KEY_COUNT; ++menu_key)
        AddKeyChild(*pad, MenuKeyName(menu_key), ToText(static_cast<int>(input.pad_menu_buttons[menu_key])));
    for (int bit : kActionOrder)
        AddKeyChild(*pad, InputBitName(bit), ToText(static_cast<int>(input.pad_buttons[bit])));
    for (const ConcurrentKey& key : input.pad_concurrent_keys)
        AddTargets(*AddKeyChild(*pad, "Concurrent", ToText(static_cast<int>(key.code))), key);
    pad->AddChild(Element("Lever"))->AddAttribute("Deadzone", ToText(input.dead_zone));
    return pad;
}

// The file as a document; false, logged, when it cannot be read or is too large for a file of ours. A
// file cut short gives what came before the cut, with a line saying so.
bool ReadConfigDocument(const std::string& path, XmlElement& document)
{
    std::string bytes;
    const platform::FileRead read = platform::ReadRegularFile(path, bytes, kMaxConfigBytes);
    if (read == platform::FileRead::kTooLarge)
        Log::Write("▽ %s is larger than %zu bytes, more than a configuration holds", path.c_str(), kMaxConfigBytes);
    if (read != platform::FileRead::kRead)
        return false;
    XmlReader reader(document, path);
    if (!reader.Feed(bytes))
        return false;
    if (reader.EndsCutShort())
        XmlElement::LogCutShort(path);
    return true;
}

// Puts back the default of every menu key and direction that cannot steer menus; the names
// of those put back, "" when none.
std::string DefaultUnsteerableKeys(InputConfig& input)
{
    const InputConfig defaults;
    std::string replaced;
    const auto mend = [&](std::uint8_t& key, std::uint8_t fallback, const std::string& name) {
        if (IsMenuSteeringKey(key))
            return;
        key = fallback;
        replaced += (replaced.empty() ? "" : ", ") + name;
    };
    for (int menu_key = 0; menu_key < MENU_KEY_COUNT; ++menu_key)
        mend(input.menu_keys[menu_key], defaults.menu_keys[menu_key], MenuKeyName(menu_key));
    for (int bit : kKeyboardOrder)
        mend(input.keys[bit], defaults.keys[bit], InputBitName(bit));
    return replaced;
}

// Menus must stay usable whatever the file says: one line for each device mended.
void RefuseMenuLockingKeys(InputConfig& input, int player, const std::string& path)
{
    const std::string unsteerable = DefaultUnsteerableKeys(input);
    if (input.KeyboardMenuKeysCollide()) {
        Log::Write("▽ %s: player %d's keyboard gives two menu keys or directions one key; its default keys are used",
                   path.c_str(), player);
        input.SetKeyboardDefaults();
    } else if (!unsteerable.empty()) {
        Log::Write("▽ %s: player %d's keyboard puts %s on keys a keyboard may lack (F13-F24 or keys without a name);"
                   " their default keys are used", path.c_str(), player, unsteerable.c_str());
    }
    if (input.PadMenuButtonsCollide()) {
        Log::Write("▽ %s: player %d's pad gives two menu buttons one button, or both directions one axis; its default"
                   " buttons are used", path.c_str(), player);
        input.SetPadDefaults();
    }
}

}  // namespace

bool Config::Load(const std::string& path)
{
    path_ = path;
    Log::Write("□コンフィグファイル読み込み開始[%s]", path.c_str());
    XmlElement document;
    if (!ReadConfigDocument(path, document)) {
        Log::Write("×コンフィグファイル読み込み失敗");
        return false;
    }
    if (const XmlElement* system = document.FindChild("System")) {
        bgm_volume_ = ParseFloat(system->AttributeOr("BGMVol", ""));
        sound_volume_ = ParseFloat(system->AttributeOr("SoundVol", ""));
        full_screen_ = IsTrue(*system, "FullScreen");
    }
    if (const XmlElement* players = document.FindChild("Input")) {
        inputs_.clear();
        for (const std::unique_ptr<XmlElement>& player : players->Children()) {
            const XmlElement* keyboard = player->FindChild("Keyboard");
            const XmlElement* pad = player->FindChild("Pad");
            if (!keyboard && !pad)
                continue;
            InputConfig input;
            if (keyboard)
                ReadKeyboard(*keyboard, input);
            if (pad)
                ReadPad(*pad, input);
            RefuseMenuLockingKeys(input, static_cast<int>(inputs_.size()), path);
            inputs_.push_back(std::move(input));
        }
        if (inputs_.empty())
            inputs_.emplace_back();
    }
    if (const XmlElement* debug = document.FindChild("Debug")) {
        for (const DebugSwitchName& entry : kDebugSwitches)
            debug_.*entry.field = IsTrue(*debug, entry.name);
        debug_read_ = true;
    }
    Log::Write("○コンフィグファイル読み込み完了");
    Log::Write("----------------------------------------");
    return true;
}

bool Config::Save() const
{
    XmlElement document;
    XmlElement* system = document.AddChild(Element("System"));
    system->AddAttribute("FullScreen", ToText(full_screen_));
    system->AddAttribute("BGMVol", ToText(bgm_volume_));
    system->AddAttribute("SoundVol", ToText(sound_volume_));
    XmlElement* players = document.AddChild(Element("Input"));
    for (const InputConfig& input : inputs_) {
        XmlElement* player = players->AddChild(Element("Controller"));
        player->AddChild(WriteKeyboard(input));
        player->AddChild(WritePad(input));
    }
    if (debug_read_) {
        XmlElement* debug = document.AddChild(Element("Debug"));
        for (const DebugSwitchName& entry : kDebugSwitches)
            debug->AddAttribute(entry.name, ToText(debug_.*entry.field));
    }
    return document.Save(path_);
}
