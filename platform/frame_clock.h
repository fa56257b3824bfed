#pragma once

#include <cstdint>
#include <memory>

namespace platform {

// The millisecond clock that paces frames. WaitForInput returns early when input arrives
// but leaves every event in the queue for the window's pump.
class FrameClock {
public:
    static std::unique_ptr<FrameClock> CreateSystem();

    virtual ~FrameClock() = default;
    virtual std::uint32_t Milliseconds() = 0;
    virtual void WaitForInput(std::uint32_t milliseconds) = 0;
    virtual void Sleep(std::uint32_t milliseconds) = 0;
    // Gives the processor away briefly while spinning on the clock.
    virtual void Yield() = 0;
};

}  // namespace platform
