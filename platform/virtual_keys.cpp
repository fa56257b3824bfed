/*
 * Maps SDL scancodes to Windows virtual-key numbers through a table that is built once, on first
 * use. Reading the key states clears the array, then sets the number of each pressed key, plus the
 * generic code of a modifier. Last, it writes VK 1, 2 and 4 from the mouse buttons. The keyboard
 * and mouse are read as SDL last sampled them, so RefreshInputState has to run before
 * ReadVirtualKeyStates for the states to be current.
 */
#include "platform/virtual_keys.h"

#include <SDL.h>

namespace platform {

namespace {

// A virtual key fits in a byte, since every number used is below 256, the size of
// VirtualKeyStates.
struct KeyPair {
    SDL_Scancode scancode;
    std::uint8_t virtual_key;
};

// Windows' numbers for the keys that are not letters or digits. The OEM keys follow the
// Japanese layout by position: the key right of L gives ";" (VK_OEM_PLUS), the one after it
// ":" (VK_OEM_1), the key right of P "@" (VK_OEM_3), and so on.
constexpr KeyPair kKeyPairs[] = {
    {SDL_SCANCODE_RETURN, 0x0D},       {SDL_SCANCODE_ESCAPE, 0x1B},
    {SDL_SCANCODE_BACKSPACE, 0x08},    {SDL_SCANCODE_TAB, 0x09},
    {SDL_SCANCODE_SPACE, 0x20},        {SDL_SCANCODE_MINUS, 0xBD},
    {SDL_SCANCODE_EQUALS, 0xDE},       {SDL_SCANCODE_LEFTBRACKET, 0xC0},
    {SDL_SCANCODE_RIGHTBRACKET, 0xDB}, {SDL_SCANCODE_BACKSLASH, 0xDD},
    {SDL_SCANCODE_NONUSHASH, 0xDD},    {SDL_SCANCODE_SEMICOLON, 0xBB},
    {SDL_SCANCODE_APOSTROPHE, 0xBA},   {SDL_SCANCODE_GRAVE, 0xF3},
    {SDL_SCANCODE_COMMA, 0xBC},        {SDL_SCANCODE_PERIOD, 0xBE},
    {SDL_SCANCODE_SLASH, 0xBF},        {SDL_SCANCODE_NONUSBACKSLASH, 0xE2},
    {SDL_SCANCODE_INTERNATIONAL1, 0xE2}, {SDL_SCANCODE_INTERNATIONAL3, 0xDC},
    {SDL_SCANCODE_INTERNATIONAL2, 0x15}, {SDL_SCANCODE_INTERNATIONAL4, 0x1C},
    {SDL_SCANCODE_INTERNATIONAL5, 0x1D}, {SDL_SCANCODE_CAPSLOCK, 0x14},
    {SDL_SCANCODE_PRINTSCREEN, 0x2C},  {SDL_SCANCODE_SCROLLLOCK, 0x91},
    {SDL_SCANCODE_PAUSE, 0x13},        {SDL_SCANCODE_INSERT, 0x2D},
    {SDL_SCANCODE_HOME, 0x24},         {SDL_SCANCODE_PAGEUP, 0x21},
    {SDL_SCANCODE_DELETE, 0x2E},       {SDL_SCANCODE_END, 0x23},
    {SDL_SCANCODE_PAGEDOWN, 0x22},     {SDL_SCANCODE_RIGHT, 0x27},
    {SDL_SCANCODE_LEFT, 0x25},         {SDL_SCANCODE_DOWN, 0x28},
    {SDL_SCANCODE_UP, 0x26},           {SDL_SCANCODE_NUMLOCKCLEAR, 0x90},
    {SDL_SCANCODE_KP_DIVIDE, 0x6F},    {SDL_SCANCODE_KP_MULTIPLY, 0x6A},
    {SDL_SCANCODE_KP_MINUS, 0x6D},     {SDL_SCANCODE_KP_PLUS, 0x6B},
    {SDL_SCANCODE_KP_ENTER, 0x0D},     {SDL_SCANCODE_KP_PERIOD, 0x6E},
    {SDL_SCANCODE_KP_0, 0x60},         {SDL_SCANCODE_APPLICATION, 0x5D},
    {SDL_SCANCODE_LCTRL, 0xA2},        {SDL_SCANCODE_LSHIFT, 0xA0},
    {SDL_SCANCODE_LALT, 0xA4},         {SDL_SCANCODE_LGUI, 0x5B},
    {SDL_SCANCODE_RCTRL, 0xA3},        {SDL_SCANCODE_RSHIFT, 0xA1},
    {SDL_SCANCODE_RALT, 0xA5},         {SDL_SCANCODE_RGUI, 0x5C},
};

// Indexed by scancode; an entry left 0 means the key has no number, and callers skip it.
struct ScancodeTable {
    std::array<std::uint8_t, SDL_NUM_SCANCODES> virtual_keys{};

    ScancodeTable()
    {
        // Letter and digit keys take the ASCII codes of their upper-case characters, e.g.
        // SDL_SCANCODE_A + 2 gets 'C' (0x43). SDL numbers 1 to 9 in a row with 0 after them, so 0
        // is set on its own.
        for (int i = 0; i < 26; ++i)
            virtual_keys[SDL_SCANCODE_A + i] = static_cast<std::uint8_t>('A' + i);
        for (int i = 0; i < 9; ++i)
            virtual_keys[SDL_SCANCODE_1 + i] = static_cast<std::uint8_t>('1' + i);
        virtual_keys[SDL_SCANCODE_0] = '0';
        // F1 to F12 get 0x70 to 0x7B, and F13 to F24 go on from 0x7C. For example, F13 is 0x7C and
        // F24 is 0x87.
        for (int i = 0; i < 12; ++i)
            virtual_keys[SDL_SCANCODE_F1 + i] = static_cast<std::uint8_t>(0x70 + i);
        for (int i = 0; i < 12; ++i)
            virtual_keys[SDL_SCANCODE_F13 + i] = static_cast<std::uint8_t>(0x7C + i);
        // Keypad 1 to 9 get 0x61 to 0x69; keypad 0 (0x60) comes from kKeyPairs.
        for (int i = 0; i < 9; ++i)
            virtual_keys[SDL_SCANCODE_KP_1 + i] = static_cast<std::uint8_t>(0x61 + i);
        // Written after the loops, so a pair would win over them. Several scancodes share one
        // number (RETURN and KP_ENTER both give 0x0D), so the map cannot be turned back into a
        // unique scancode.
        for (const KeyPair& pair : kKeyPairs)
            virtual_keys[pair.scancode] = pair.virtual_key;
    }
};

const ScancodeTable& Table()
{
    // A function-local static is built on the first call, and that construction is thread-safe.
    static const ScancodeTable table;
    return table;
}

// The generic code of a modifier, set by either of its sides.
int GenericModifier(int virtual_key)
{
    // For example, right Shift (0xA1) gives 0x10, so the states hold both 0xA1 and 0x10.
    switch (virtual_key) {
    case 0xA0: case 0xA1: return 0x10;  // Shift
    case 0xA2: case 0xA3: return 0x11;  // Ctrl
    case 0xA4: case 0xA5: return 0x12;  // Alt
    default: return 0;
    }
}

}  // namespace

int VirtualKeyFromScancode(int scancode)
{
    // A scancode out of range reads as 0, the same as a key with no number.
    if (scancode < 0 || scancode >= SDL_NUM_SCANCODES)
        return 0;
    return Table().virtual_keys[scancode];
}

void ReadVirtualKeyStates(VirtualKeyStates& states)
{
    // Cleared first, so every key not pressed now reads false.
    states.fill(false);
    int count = 0;
    const Uint8* keys = SDL_GetKeyboardState(&count);
    // SDL reports its own array length, so the loop stops at the smaller of the two bounds.
    for (int scancode = 0; scancode < count && scancode < SDL_NUM_SCANCODES; ++scancode) {
        if (!keys[scancode])
            continue;
        int virtual_key = Table().virtual_keys[scancode];
        if (virtual_key == 0)
            continue;
        states[virtual_key] = true;
        if (int generic = GenericModifier(virtual_key))
            states[generic] = true;
    }
    // The mouse states are assigned, not OR-ed. No entry in the table gives 1, 2 or 4, so these
    // writes cannot hide a key.
    Uint32 buttons = SDL_GetMouseState(nullptr, nullptr);
    states[0x01] = (buttons & SDL_BUTTON_LMASK) != 0;
    states[0x02] = (buttons & SDL_BUTTON_RMASK) != 0;
    states[0x04] = (buttons & SDL_BUTTON_MMASK) != 0;
}

void ReadCursorPosition(int& x, int& y)
{
    SDL_GetMouseState(&x, &y);
}

void RefreshInputState()
{
    // Pumping refreshes the keyboard array and the mouse state that the reads above return.
    SDL_PumpEvents();
}

}  // namespace platform
