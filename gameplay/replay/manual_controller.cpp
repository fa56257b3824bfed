/*
 * Samples the keyboard and pad 0 into one input byte per frame and records it. ReadBits ORs
 * together the direction bits, the bound Blade, Reload and Dash keys and buttons, the
 * concurrent-key targets and the menu bit.
 */
#include "gameplay/replay/manual_controller.h"

#include "engine/input/config.h"
#include "engine/input/input_config.h"
#include "engine/input/input_manager.h"
#include "engine/input/input_query.h"
#include "engine/input/keyboard.h"
#include "engine/input/pad.h"
#include "gameplay/replay/replay_recorder.h"

#include <vector>

namespace {

std::uint8_t Targets(const ConcurrentKey& key)
{
    std::uint8_t bits = 0;
    for (std::uint8_t target : key.targets) {
        // Targets outside the input bits are dropped, so a binding can never set the menu bit.
        if (target < INPUT_BIT_COUNT)
            bits |= static_cast<std::uint8_t>(1u << target);
    }
    return bits;
}

template <typename IsHeld>
std::uint8_t ConcurrentBits(const std::vector<ConcurrentKey>& keys, IsHeld is_held)
{
    std::uint8_t bits = 0;
    for (const ConcurrentKey& key : keys) {
        if (is_held(key.code))
            bits |= Targets(key);
    }
    return bits;
}

}  // namespace

std::uint8_t ManualController::Update(int)
{
    const std::uint8_t bits = ReadBits();
    // The byte is recorded before SetBits, so the recording holds exactly the bytes the play sees.
    if (recorder_ != nullptr)
        recorder_->RecordInput(bits);
    return SetBits(bits);
}

std::uint8_t ManualController::ReadBits() const
{
    // Without config or input devices, every frame reads 0.
    if (devices_.config == nullptr || devices_.input == nullptr)
        return 0;
    const InputConfig& bindings = devices_.config->InputConfigAt(0);
    const Keyboard& keyboard = devices_.input->GetKeyboard();
    const Pad* pad = devices_.input->GetPad(0);
    auto key_held = [&](int key) { return keyboard.TestKey(key, INPUT_QUERY_HOLD); };
    // This is called only when pad is non-null; each use below checks first.
    auto button_held = [&](int button) { return pad->TestButton(button, INPUT_QUERY_HOLD); };

    std::uint8_t bits = DirectionBits(bindings, keyboard, pad, INPUT_QUERY_HOLD);
    for (int bit = INPUT_BIT_BLADE; bit <= INPUT_BIT_DASH; ++bit) {
        if (key_held(bindings.keys[bit]) || (pad != nullptr && button_held(bindings.pad_buttons[bit])))
            bits |= static_cast<std::uint8_t>(1u << bit);
    }
    bits |= ConcurrentBits(bindings.concurrent_keys, key_held);
    if (pad != nullptr)
        bits |= ConcurrentBits(bindings.pad_concurrent_keys, button_held);
    // The menu bit uses press, not hold, so a held menu key marks only its first frame.
    if (AnyMenuKey(INPUT_QUERY_PRESS, devices_))
        bits |= static_cast<std::uint8_t>(1u << kMenuKeyBit);
    return bits;
}
