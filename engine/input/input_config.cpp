/*
 * Builds a player's default key and pad bindings and checks a binding set for menu conflicts.
 * SetDefaults writes every field. SetKeyboardDefaults and SetPadDefaults each construct a fresh
 * InputConfig, whose constructor runs SetDefaults, and copy only one device's fields from it, so
 * the default values are written in one place. The collision checks sort a copy of the codes
 * involved and look for equal neighbours.
 */
#include "engine/input/input_config.h"

#include "engine/input/input_names.h"

#include <algorithm>

namespace {

// Holding the first concurrent key throws the spear, the second the ruler.
ConcurrentKey Pair(std::uint8_t code, std::uint8_t first, std::uint8_t second)
{
    // Only targets 0 and 1 are filled; targets 2 and 3 keep kNoTarget from the struct's
    // initializer.
    ConcurrentKey key;
    key.code = code;
    key.targets[0] = first;
    key.targets[1] = second;
    return key;
}

constexpr std::uint8_t kVkSpace = 0x20;
constexpr std::uint8_t kVkEscape = 0x1B;
constexpr std::uint8_t kVkLeft = 0x25;
constexpr std::uint8_t kVkUp = 0x26;
constexpr std::uint8_t kVkRight = 0x27;
constexpr std::uint8_t kVkDown = 0x28;

template <std::size_t N>
bool HasRepeats(std::array<std::uint8_t, N> codes)
{
    // The array is taken by value, so sorting leaves the caller's bindings in their order.
    std::sort(codes.begin(), codes.end());
    return std::adjacent_find(codes.begin(), codes.end()) != codes.end();
}

}  // namespace

bool InputConfig::KeyboardMenuKeysCollide() const
{
    // Blade, Reload and Dash are left out, so they may share a key with a menu key.
    return HasRepeats(std::array<std::uint8_t, 8>{menu_keys[MENU_KEY_OK], menu_keys[MENU_KEY_CANCEL],
        menu_keys[MENU_KEY_PAUSE], menu_keys[MENU_KEY_EXIT], keys[INPUT_BIT_LEFT], keys[INPUT_BIT_UP],
        keys[INPUT_BIT_RIGHT], keys[INPUT_BIT_DOWN]});
}

bool InputConfig::KeyboardSteersMenus() const
{
    const auto steers = [](std::uint8_t key) { return IsMenuSteeringKey(key); };
    // keys.begin() + 3 up to + 7 covers bits 3-6, Left to Down.
    return std::all_of(menu_keys.begin(), menu_keys.end(), steers) &&
           std::all_of(keys.begin() + INPUT_BIT_LEFT, keys.begin() + INPUT_BIT_DOWN + 1, steers);
}

bool InputConfig::PadMenuButtonsCollide() const
{
    // A pad steers with its axes, so a shared axis is the only clash among its directions; the
    // reverse flags are not compared.
    return HasRepeats(pad_menu_buttons) || x_axis == y_axis;
}

void InputConfig::SetKeyboardDefaults()
{
    const InputConfig defaults;
    keys = defaults.keys;
    concurrent_keys = defaults.concurrent_keys;
    menu_keys = defaults.menu_keys;
}

void InputConfig::SetPadDefaults()
{
    const InputConfig defaults;
    pad_buttons = defaults.pad_buttons;
    pad_concurrent_keys = defaults.pad_concurrent_keys;
    pad_menu_buttons = defaults.pad_menu_buttons;
    x_axis = defaults.x_axis;
    x_reverse = defaults.x_reverse;
    y_axis = defaults.y_axis;
    y_reverse = defaults.y_reverse;
    dead_zone = defaults.dead_zone;
}

void InputConfig::SetDefaults()
{
    // The order follows INPUT_BIT: Blade, Reload, Dash, then Left, Up, Right, Down on the arrow
    // keys.
    keys = {'Z', 'X', 'C', kVkLeft, kVkUp, kVkRight, kVkDown};
    concurrent_keys = {Pair('A', INPUT_BIT_BLADE, INPUT_BIT_DASH), Pair('S', INPUT_BIT_RELOAD, INPUT_BIT_DASH)};
    // The order follows MENU_KEY: Ok, Cancel, Pause, Exit.
    menu_keys = {'Z', 'X', kVkSpace, kVkEscape};
    pad_buttons = {0, 1, 2};
    pad_concurrent_keys = {Pair(4, INPUT_BIT_BLADE, INPUT_BIT_DASH), Pair(5, INPUT_BIT_RELOAD, INPUT_BIT_DASH)};
    // Ok and Cancel share pad buttons 0 and 1 with Blade and Reload.
    pad_menu_buttons = {0, 1, 8, 9};
    x_axis = 0;
    x_reverse = false;
    y_axis = 1;
    y_reverse = false;
    // Equal to Pad::kDefaultDeadZone.
    dead_zone = 2000;
}
