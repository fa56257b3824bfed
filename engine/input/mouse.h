#pragma once

#include "engine/core/vec2.h"
#include "platform/virtual_keys.h"

#include <array>

// The mouse, sampled every frame although nothing in the game reads it yet: the left,
// right and middle buttons (virtual keys 1, 2 and 4), the cursor in window pixels, and the
// wheel steps of the last frame. The window adds wheel steps as they arrive; each sample
// takes them and starts the count again.
class Mouse {
public:
    enum Button { kLeft, kRight, kMiddle, kButtonCount };

    void Update(const platform::VirtualKeyStates& keys, Vec2 cursor);
    void AddWheelSteps(int steps) { wheel_accumulator_ += steps; }

    bool IsDown(Button button) const { return now_[button]; }
    bool WasDown(Button button) const { return previous_[button]; }
    Vec2 GetPosition() const { return position_; }
    Vec2 GetPreviousPosition() const { return previous_position_; }
    int GetWheelSteps() const { return wheel_steps_; }

private:
    std::array<bool, kButtonCount> now_{};
    std::array<bool, kButtonCount> previous_{};
    Vec2 position_;
    Vec2 previous_position_;
    int wheel_steps_ = 0;
    int wheel_accumulator_ = 0;
};
