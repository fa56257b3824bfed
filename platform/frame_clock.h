#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace platform {

// The monotonic time under the system frame clock, in nanoseconds: a reading, and a sleep to
// an absolute deadline of that time. The system's by default; a test scripts its own.
struct MonotonicTime {
    std::function<std::int64_t()> now;
    std::function<void(std::int64_t deadline)> sleep_until;

    static MonotonicTime System();
};

// The millisecond clock that paces frames: a monotonic count from an arbitrary start that
// wraps around like any 32-bit millisecond count.
class FrameClock {
public:
    static std::unique_ptr<FrameClock> CreateSystem();
    static std::unique_ptr<FrameClock> CreateSystem(MonotonicTime time);

    virtual ~FrameClock() = default;
    virtual std::uint32_t Milliseconds() = 0;
    // Sleeps until Milliseconds() reaches the mark (at once when it is already past, a
    // mark up to 2^31 ms behind counting as past); the processor is free meanwhile.
    virtual void SleepUntil(std::uint32_t mark) = 0;
    virtual void Sleep(std::uint32_t milliseconds) = 0;
};

}  // namespace platform
