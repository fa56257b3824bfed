#pragma once

#include <array>
#include <cstdint>
#include <memory>

namespace platform {

// One sample of a game pad in the layout the game reads: six axes and two sliders from
// -32768 to 32767, four point-of-view hats in hundredths of degrees clockwise from up
// (kHatCentred when a hat is let go), and 32 buttons.
struct PadState {
    static constexpr int kAxes = 8;
    static constexpr int kHats = 4;
    static constexpr int kButtons = 32;
    static constexpr std::uint32_t kHatCentred = 0xFFFFFFFF;

    std::array<int, kAxes> axes{};
    std::array<std::uint32_t, kHats> hats{kHatCentred, kHatCentred, kHatCentred, kHatCentred};
    std::array<std::uint8_t, kButtons> buttons{};
};

// One opened pad. Read fails once the pad is gone; Acquire asks for it again.
class PadDevice {
public:
    virtual ~PadDevice() = default;
    virtual bool NeedsPolling() const = 0;
    virtual void Poll() = 0;
    virtual bool Read(PadState& state) = 0;
    virtual void Acquire() = 0;
};

// The system's pads. Start brings up the pad service; CountAttached gives the pads plugged
// in now, or a negative number when they cannot be listed; Open gives null on failure.
class PadSystem {
public:
    virtual ~PadSystem() = default;
    virtual bool Start() = 0;
    virtual int CountAttached() = 0;
    virtual std::unique_ptr<PadDevice> Open(int index) = 0;
};

std::unique_ptr<PadSystem> CreateSystemPads();

}  // namespace platform
