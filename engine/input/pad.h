#pragma once

#include "platform/pad_device.h"

#include <array>
#include <cstdint>
#include <memory>

// One game pad, sampled once per frame: 32 buttons and 16 logical axes. Axes 0-5 are the
// sticks, 6 and 7 the sliders (raw value / 32768, from -1 to 1), 8-15 the x and y of the
// four point-of-view hats (up is negative y, diagonals 0.70710677, centred 0).
//
// The dead zone is in ten-thousandths of an axis' travel: a stick or slider nearer to the
// middle than that reads exactly 0. A pad that cannot be read (unplugged) reads as let go.
class Pad {
public:
    static constexpr int kButtonCount = platform::PadState::kButtons;
    static constexpr int kAxisCount = 16;
    static constexpr int kDefaultDeadZone = 2000;

    // Opens the pad at index of the system's list; number is its place in the game's list.
    bool Create(platform::PadSystem& system, int index, int number);
    void Update();

    bool TestButton(int button, int query) const;
    // The lowest button that passes the query, 255 when none does.
    std::uint8_t FirstButton(int query) const;
    float GetAxis(int axis, int query) const;
    void SetDeadZone(int dead_zone) { dead_zone_ = dead_zone; }
    int GetDeadZone() const { return dead_zone_; }

private:
    void ApplyDeadZone(platform::PadState& state) const;

    std::unique_ptr<platform::PadDevice> device_;
    platform::PadState now_;
    platform::PadState previous_;
    bool needs_polling_ = false;
    int dead_zone_ = kDefaultDeadZone;
    std::array<int, kButtonCount> button_hold_counts_{};
    std::array<int, kAxisCount> axis_hold_counts_{};
};
