#pragma once

#include <cstdint>
#include <vector>

// Keys of player 0's default bindings, as virtual-key codes. In a menu Z decides and X
// cancels; in play the same keys swing the blade and reload it.
inline constexpr int kKeyOk = 'Z';
inline constexpr int kKeyCancel = 'X';
inline constexpr int kKeyBlade = kKeyOk;
inline constexpr int kKeyReload = kKeyCancel;
inline constexpr int kKeyDash = 'C';
inline constexpr int kKeyPause = 0x20;
inline constexpr int kKeyExit = 0x1B;
inline constexpr int kKeyLeft = 0x25;
inline constexpr int kKeyUp = 0x26;
inline constexpr int kKeyRight = 0x27;
inline constexpr int kKeyDown = 0x28;

// The keys of player 0's default bindings that give the bits of an input byte.
inline std::vector<int> KeysOfBits(std::uint8_t bits)
{
    static constexpr int kKeys[] = {kKeyBlade, kKeyReload, kKeyDash, kKeyLeft, kKeyUp, kKeyRight, kKeyDown};
    std::vector<int> keys;
    for (int bit = 0; bit < 7; ++bit)
        if ((bits >> bit) & 1u)
            keys.push_back(kKeys[bit]);
    return keys;
}
