#pragma once

#include <array>
#include <cstdint>
#include <vector>

// The bits of the game's input byte, which index a player's keys.
enum INPUT_BIT {
    INPUT_BIT_BLADE = 0,
    INPUT_BIT_RELOAD = 1,
    INPUT_BIT_DASH = 2,
    INPUT_BIT_LEFT = 3,
    INPUT_BIT_UP = 4,
    INPUT_BIT_RIGHT = 5,
    INPUT_BIT_DOWN = 6,
    INPUT_BIT_COUNT = 7,
};

// The menu keys ("Ok" is "Decide" in menu files).
enum MENU_KEY {
    MENU_KEY_OK = 0,
    MENU_KEY_CANCEL = 1,
    MENU_KEY_PAUSE = 2,
    MENU_KEY_EXIT = 3,
    MENU_KEY_COUNT = 4,
};

// One key or pad button that sets up to four input bits at once. Targets fill from the
// front; kNoTarget marks the unused ones.
struct ConcurrentKey {
    static constexpr std::uint8_t kNoTarget = 255;
    static constexpr int kTargetCount = 4;

    std::uint8_t code = 0;
    std::array<std::uint8_t, kTargetCount> targets{kNoTarget, kNoTarget, kNoTarget, kNoTarget};

    bool operator==(const ConcurrentKey&) const = default;
};

// One player's key and pad bindings. Keys are Windows virtual-key numbers; pad buttons
// are 0-31 and pad axes the pad's logical axes 0-15. Only Blade, Reload and Dash have pad
// buttons: a pad steers with its axes.
struct InputConfig {
    static constexpr int kPadButtonCount = 3;

    std::array<std::uint8_t, INPUT_BIT_COUNT> keys{};
    std::vector<ConcurrentKey> concurrent_keys;
    std::array<std::uint8_t, MENU_KEY_COUNT> menu_keys{};
    std::array<std::uint8_t, kPadButtonCount> pad_buttons{};
    std::vector<ConcurrentKey> pad_concurrent_keys;
    std::array<std::uint8_t, MENU_KEY_COUNT> pad_menu_buttons{};
    int x_axis = 0;
    bool x_reverse = false;
    int y_axis = 1;
    bool y_reverse = false;
    int dead_zone = 2000;

    InputConfig() { SetDefaults(); }
    void SetDefaults();
    // The keyboard's or the pad's part of the defaults, the other device's left alone.
    void SetKeyboardDefaults();
    void SetPadDefaults();

    // Menus are steered with the four directions and answer the four menu keys: when two of
    // these share a key (or the pad's two axes are one), a menu cannot tell Ok from Exit or
    // Up from Cancel, and the options screen that would mend it cannot be reached. Action
    // keys may share a menu key (Blade and Ok are both Z by default). The options screen
    // swaps bindings so that it never makes such a set.
    bool KeyboardMenuKeysCollide() const;
    bool PadMenuButtonsCollide() const;
    // Whether the four menu keys and the four directions are all keys a player surely has
    // (IsMenuSteeringKey). A pad needs no such check: the keyboard steers menus beside it.
    bool KeyboardSteersMenus() const;

    bool operator==(const InputConfig&) const = default;
};
