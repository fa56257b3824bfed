/*
 * Samples the three mouse buttons from the frame's key states and takes over the wheel steps
 * gathered since the previous sample.
 */
#include "engine/input/mouse.h"

namespace {

// Indexed by Mouse::Button: left, right, middle.
constexpr int kButtonKeys[Mouse::kButtonCount] = {0x01, 0x02, 0x04};

}  // namespace

void Mouse::Update(const platform::VirtualKeyStates& keys, Vec2 cursor)
{
    previous_position_ = position_;
    position_ = cursor;
    for (int button = 0; button < kButtonCount; ++button) {
        previous_[button] = now_[button];
        now_[button] = keys[kButtonKeys[button]];
    }
    // Steps added by AddWheelSteps between two Updates become this frame's count.
    wheel_steps_ = wheel_accumulator_;
    wheel_accumulator_ = 0;
}
