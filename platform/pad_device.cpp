#include "platform/pad_device.h"

#include <SDL.h>

namespace platform {

namespace {

// A hat's direction bits as hundredths of degrees clockwise from up; opposite bits cancel.
std::uint32_t PovFromHatBits(int up, int right, int down, int left)
{
    bool vertical = (up != 0) != (down != 0);
    bool horizontal = (right != 0) != (left != 0);
    if (!vertical && !horizontal)
        return PadState::kHatCentred;
    if (!horizontal)
        return up ? 0 : 18000;
    if (!vertical)
        return right ? 9000 : 27000;
    if (up)
        return right ? 4500 : 31500;
    return right ? 13500 : 22500;
}

// Pads through SDL's raw joystick interface: no mapping database, the axes, hats and
// buttons in the order the device reports them.
class SdlPadDevice final : public PadDevice {
public:
    explicit SdlPadDevice(SDL_Joystick* joystick) : joystick_(joystick) {}
    ~SdlPadDevice() override { SDL_JoystickClose(joystick_); }

    SdlPadDevice(const SdlPadDevice&) = delete;
    SdlPadDevice& operator=(const SdlPadDevice&) = delete;

    // SDL keeps the state of every open joystick up to date only when asked to.
    bool NeedsPolling() const override { return true; }
    void Poll() override { SDL_JoystickUpdate(); }

    bool Read(PadState& state) override
    {
        if (!SDL_JoystickGetAttached(joystick_))
            return false;
        state = PadState{};
        int axes = SDL_JoystickNumAxes(joystick_);
        for (int i = 0; i < PadState::kAxes && i < axes; ++i)
            state.axes[i] = SDL_JoystickGetAxis(joystick_, i);
        int hats = SDL_JoystickNumHats(joystick_);
        for (int i = 0; i < PadState::kHats && i < hats; ++i) {
            Uint8 hat = SDL_JoystickGetHat(joystick_, i);
            state.hats[i] = PovFromHatBits(hat & SDL_HAT_UP, hat & SDL_HAT_RIGHT,
                                           hat & SDL_HAT_DOWN, hat & SDL_HAT_LEFT);
        }
        int buttons = SDL_JoystickNumButtons(joystick_);
        for (int i = 0; i < PadState::kButtons && i < buttons; ++i)
            state.buttons[i] = SDL_JoystickGetButton(joystick_, i) ? 0x80 : 0;
        return true;
    }

    // A joystick that was unplugged comes back under a new instance; this one stays gone.
    void Acquire() override {}

private:
    SDL_Joystick* joystick_;
};

class SdlPadSystem final : public PadSystem {
public:
    SdlPadSystem() = default;
    ~SdlPadSystem() override
    {
        if (started_)
            SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    }

    SdlPadSystem(const SdlPadSystem&) = delete;
    SdlPadSystem& operator=(const SdlPadSystem&) = delete;

    bool Start() override
    {
        if (!started_)
            started_ = SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0;
        return started_;
    }

    int CountAttached() override { return started_ ? SDL_NumJoysticks() : -1; }

    std::unique_ptr<PadDevice> Open(int index) override
    {
        SDL_Joystick* joystick = started_ ? SDL_JoystickOpen(index) : nullptr;
        if (!joystick)
            return nullptr;
        return std::make_unique<SdlPadDevice>(joystick);
    }

private:
    bool started_ = false;
};

}  // namespace

std::unique_ptr<PadSystem> CreateSystemPads()
{
    return std::make_unique<SdlPadSystem>();
}

}  // namespace platform
