#pragma once

#include <array>
#include <cstdint>

namespace platform {

// Key state in Windows virtual-key numbers, the key codes the game and "Config.xml" use.
using VirtualKeyStates = std::array<bool, 256>;

// The virtual key of an SDL scancode, 0 for keys the game has no number for. Keys are
// mapped by their position to the numbers a Japanese keyboard gives there, so that every
// key name the configuration knows can be reached.
int VirtualKeyFromScancode(int scancode);

// The keyboard as sampled at the last event pump, plus the mouse buttons (VK 1, 2, 4).
// Shift, Ctrl and Alt set both their generic code (16, 17, 18) and the code of their side
// (160 to 165).
void ReadVirtualKeyStates(VirtualKeyStates& states);

// The mouse cursor in pixels of the window under it.
void ReadCursorPosition(int& x, int& y);

// Samples the system's input state now, as the asynchronous key state of Windows would.
void RefreshInputState();

}  // namespace platform
