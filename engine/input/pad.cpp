/*
 * Opens one pad device and samples it once per frame, turning its raw axes and hats into sixteen
 * logical axes. Update polls when the device needs it, keeps the previous sample, applies the dead
 * zone to sticks and sliders, and advances the hold counts of buttons and axes. TestButton and
 * GetAxis then answer queries from the two samples. A failed read reacquires the device and treats
 * the sample as all let go.
 */
#include "engine/input/pad.h"

#include "engine/input/input_query.h"
#include "engine/core/log.h"

#include <cstdlib>

namespace {

constexpr float kDiagonal = 0.70710677f;
// Indexed by hat direction: 0 is up (y -1), then clockwise, so 2 is right, 4 down and 6 left.
constexpr float kPovX[8] = {0.0f, kDiagonal, 1.0f, kDiagonal, 0.0f, -kDiagonal, -1.0f, -kDiagonal};
constexpr float kPovY[8] = {-1.0f, -kDiagonal, 0.0f, kDiagonal, 1.0f, kDiagonal, 0.0f, -kDiagonal};
constexpr int kFirstPovAxis = platform::PadState::kAxes;
constexpr std::uint32_t kPovCentredBits = 0xFFFF;
constexpr std::uint32_t kPovStep = 4500;

float PovAxisValue(std::uint32_t pov, bool y)
{
    // When all of the low 16 bits are set, the hat is centred.
    if ((pov & kPovCentredBits) == kPovCentredBits)
        return 0.0f;
    // For example, 13500 / 4500 = 3, which gives x 0.707 and y 0.707 (down-right); % 8 keeps the
    // index inside the tables.
    int direction = static_cast<int>((pov / kPovStep) % 8);
    return y ? kPovY[direction] : kPovX[direction];
}

// The value of a logical axis in one sample, dead zone already applied.
float PadAxisValue(const platform::PadState& state, int axis)
{
    if (axis < 0 || axis >= Pad::kAxisCount)
        return 0.0f;
    if (axis < kFirstPovAxis)
        return static_cast<float>(state.axes[axis]) / 32768.0f;
    int pov = axis - kFirstPovAxis;
    // pov / 2 picks the hat and an odd pov its y, so kFirstPovAxis + 3 is hat 1's y.
    return PovAxisValue(state.hats[pov / 2], pov % 2 == 1);
}

}  // namespace

bool Pad::Create(platform::PadSystem& system, int index, int number)
{
    Log::Write("　　　□パッド[%d]の初期化", number);
    // The device is owned by device_; when opening fails, device_ stays empty and Update does
    // nothing.
    device_ = system.Open(index);
    if (!device_) {
        Log::Write("　　　×パッドのデバイス作成失敗");
        return false;
    }
    needs_polling_ = device_->NeedsPolling();
    Log::Write("　　　▽パッドのポーリング有無[%s]", needs_polling_ ? "必要" : "不要");
    device_->Acquire();
    Log::Write("　　　○パッド[%d]の初期化完了", number);
    Log::Write("　　　----------------------------------------");
    return true;
}

void Pad::Update()
{
    if (!device_)
        return;
    if (needs_polling_)
        device_->Poll();
    // previous_ is saved before the read, so a failed read still shows as a release next to the
    // last good sample.
    previous_ = now_;
    if (device_->Read(now_)) {
        ApplyDeadZone(now_);
    } else {
        device_->Acquire();
        now_ = platform::PadState{};
    }
    for (int button = 0; button < kButtonCount; ++button)
        button_hold_counts_[button] = now_.buttons[button] ? button_hold_counts_[button] + 1 : 0;
    for (int axis = 0; axis < kAxisCount; ++axis)
        axis_hold_counts_[axis] = PadAxisValue(now_, axis) != 0.0f ? axis_hold_counts_[axis] + 1 : 0;
}

void Pad::ApplyDeadZone(platform::PadState& state) const
{
    // |raw| / 32768 below dead zone / 10000, in integers.
    long long threshold = static_cast<long long>(dead_zone_) * 32768;
    // With dead zone 2000 the threshold is 65,536,000: a raw value of 6000 gives 60,000,000 and
    // reads 0, while 7000 gives 70,000,000 and is kept. The sums are done in long long so a large
    // dead zone cannot overflow. Hats are not affected.
    for (int& axis : state.axes) {
        if (static_cast<long long>(std::abs(axis)) * 10000 < threshold)
            axis = 0;
    }
}

bool Pad::TestButton(int button, int query) const
{
    if (button < 0 || button >= kButtonCount)
        return false;
    return TestInputQuery(now_.buttons[button] != 0, previous_.buttons[button] != 0,
                          button_hold_counts_[button], query);
}

std::uint8_t Pad::FirstButton(int query) const
{
    for (int button = 0; button < kButtonCount; ++button) {
        if (TestButton(button, query))
            return static_cast<std::uint8_t>(button);
    }
    // 255 lies outside the button range, so it cannot be mistaken for a button.
    return 255;
}

float Pad::GetAxis(int axis, int query) const
{
    if (axis < 0 || axis >= kAxisCount)
        return 0.0f;
    float now = PadAxisValue(now_, axis);
    float previous = PadAxisValue(previous_, axis);
    // A press is the first non-zero value after rest; swinging from -0.5 to 0.8 without passing 0
    // is not a new press.
    float pressed = previous == 0.0f ? now : 0.0f;
    switch (query) {
    case INPUT_QUERY_HOLD:
        return now;
    case INPUT_QUERY_PRESS:
        return pressed;
    case INPUT_QUERY_RELEASE:
        // A release returns the last non-zero value, so its sign tells which way was let go.
        return now == 0.0f ? previous : 0.0f;
    case INPUT_QUERY_REPEAT:
        return RepeatDue(axis_hold_counts_[axis]) ? now : pressed;
    default:
        return 0.0f;
    }
}
