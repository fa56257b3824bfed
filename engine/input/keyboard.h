#pragma once

#include "platform/virtual_keys.h"

#include <array>
#include <cstdint>

// The keyboard in Windows virtual-key numbers 0-254, sampled once per frame. Key 255 and
// numbers outside the range never report anything.
class Keyboard {
public:
    static constexpr int kKeyCount = 255;

    void Update(const platform::VirtualKeyStates& states);

    bool TestKey(int key, int query) const;
    // The lowest key that passes the query, 0 when none does.
    std::uint8_t FirstKey(int query) const;

private:
    std::array<bool, kKeyCount> now_{};
    std::array<bool, kKeyCount> previous_{};
    std::array<int, kKeyCount> hold_counts_{};
};
