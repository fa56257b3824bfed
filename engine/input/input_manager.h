#pragma once

#include "engine/input/keyboard.h"
#include "engine/input/mouse.h"
#include "engine/input/pad_manager.h"
#include "platform/pad_device.h"
#include "platform/virtual_keys.h"

#include <functional>
#include <memory>

// Where the input manager takes its samples from: the system's devices, or scripted ones.
struct InputSources {
    // Samples the keyboard and mouse buttons now, in virtual-key numbers.
    std::function<void(platform::VirtualKeyStates&)> read_keys;
    std::function<Vec2()> read_cursor;
    std::unique_ptr<platform::PadSystem> pads;
};

InputSources SystemInputSources();

// Every input device, sampled once per frame at the end of the engine's frame step, so
// that the whole update that follows sees one state: keyboard, then mouse, then pads.
class InputManager {
public:
    InputManager();
    explicit InputManager(InputSources sources);

    bool Init();
    bool Update();

    Keyboard& GetKeyboard() { return keyboard_; }
    const Keyboard& GetKeyboard() const { return keyboard_; }
    Mouse& GetMouse() { return mouse_; }
    // Null for an index outside the pads found at start-up.
    Pad* GetPad(int index) const { return pads_.GetPad(index); }
    int GetPadCount() const { return pads_.GetPadCount(); }

private:
    std::function<void(platform::VirtualKeyStates&)> read_keys_;
    std::function<Vec2()> read_cursor_;
    Keyboard keyboard_;
    Mouse mouse_;
    PadManager pads_;
};
