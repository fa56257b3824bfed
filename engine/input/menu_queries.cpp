/*
 * Answers menu questions from every player's bindings at once. For each player, a menu key counts
 * when the bound keyboard key passes the query or, if that player has a pad, the bound pad button
 * does. Directions combine the bound direction keys with the pad's X and Y axes into input bits.
 * The Any functions loop over the configuration's players and either stop at the first match or OR
 * the bits together.
 */
#include "engine/input/menu_queries.h"

#include "engine/input/config.h"
#include "engine/input/input_config.h"
#include "engine/input/input_manager.h"
#include "engine/input/keyboard.h"
#include "engine/input/pad.h"
#include "engine/system/system.h"

namespace {

constexpr std::uint8_t Bit(int bit)
{
    // For example, Bit(INPUT_BIT_LEFT) is 1 << 3 = 8.
    return static_cast<std::uint8_t>(1u << bit);
}

// The bit an axis value pushes towards: low for a negative value, high for a positive one,
// swapped when the axis is reversed; 0 for an axis at rest.
std::uint8_t AxisBit(float value, bool reverse, int low, int high)
{
    if (value == 0.0f)
        return 0;
    // An X value of -0.5 sets Left; with x_reverse set, it sets Right.
    return Bit((value < 0.0f) != reverse ? low : high);
}

// The keyboard is tried first; the pad at the player's own index is asked only when the key fails.
bool PlayerMenuKey(const InputDevices& devices, int player, int key, int query)
{
    const InputConfig& bindings = devices.config->InputConfigAt(player);
    if (devices.input->GetKeyboard().TestKey(bindings.menu_keys[key], query))
        return true;
    const Pad* pad = devices.input->GetPad(player);
    // TestButton refuses a bound button outside 0-31.
    return pad != nullptr && pad->TestButton(bindings.pad_menu_buttons[key], query);
}

}  // namespace

InputDevices InputDevices::Engine()
{
    return InputDevices{Config::Get(), System::GetInputManager()};
}

std::uint8_t DirectionBits(const InputConfig& bindings, const Keyboard& keyboard, const Pad* pad,
                           int query)
{
    std::uint8_t bits = 0;
    // Only keys 3-6 of the bindings, the four directions, are read.
    for (int bit = INPUT_BIT_LEFT; bit <= INPUT_BIT_DOWN; ++bit) {
        if (keyboard.TestKey(bindings.keys[bit], query))
            bits |= Bit(bit);
    }
    if (pad != nullptr) {
        // The axis is asked with the same query, so press and repeat work on a stick as on a key;
        // inside the dead zone it reads 0 and sets nothing.
        bits |= AxisBit(pad->GetAxis(bindings.x_axis, query), bindings.x_reverse, INPUT_BIT_LEFT,
                        INPUT_BIT_RIGHT);
        bits |= AxisBit(pad->GetAxis(bindings.y_axis, query), bindings.y_reverse, INPUT_BIT_UP,
                        INPUT_BIT_DOWN);
    }
    return bits;
}

bool AnyPlayerMenuKey(int key, int query, const InputDevices& devices)
{
    // The key range is checked here because PlayerMenuKey indexes the binding arrays without
    // checking.
    if (devices.config == nullptr || devices.input == nullptr || key < 0 || key >= MENU_KEY_COUNT)
        return false;
    // A configuration with no players gives false.
    for (int player = 0; player < devices.config->GetInputConfigCount(); ++player) {
        if (PlayerMenuKey(devices, player, key, query))
            return true;
    }
    return false;
}

bool AnyMenuKey(int query, const InputDevices& devices)
{
    for (int key = 0; key < MENU_KEY_COUNT; ++key) {
        if (AnyPlayerMenuKey(key, query, devices))
            return true;
    }
    return false;
}

std::uint8_t AnyPlayerDirections(int query, const InputDevices& devices)
{
    if (devices.config == nullptr || devices.input == nullptr)
        return 0;
    std::uint8_t bits = 0;
    for (int player = 0; player < devices.config->GetInputConfigCount(); ++player) {
        bits |= DirectionBits(devices.config->InputConfigAt(player), devices.input->GetKeyboard(),
                              devices.input->GetPad(player), query);
    }
    return bits;
}

bool AnyPlayerDirection(int bit, int query, const InputDevices& devices)
{
    // AnyPlayerDirections can only set bits 3-6.
    if (bit < INPUT_BIT_LEFT || bit > INPUT_BIT_DOWN)
        return false;
    return (AnyPlayerDirections(query, devices) & Bit(bit)) != 0;
}
