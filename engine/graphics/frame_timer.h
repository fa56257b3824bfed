#pragma once

#include <cstdint>

namespace platform {
class FrameClock;
}

// Holds frames to 16 ms. A frame that took 16 ms or more restarts the count from now
// without catching up; a shorter one sleeps until exactly 16 ms after the last frame's mark,
// which moves on by 16. The sleep ends on the clock, not on input: input read earlier
// would change nothing, since the frame could not start before the mark anyway.
class FrameTimer {
public:
    static constexpr std::uint32_t kFrameMilliseconds = 16;

    explicit FrameTimer(platform::FrameClock& clock);

    void Wait();
    std::uint32_t GetLastFrameTime() const { return last_frame_; }

private:
    platform::FrameClock& clock_;
    std::uint32_t last_frame_;
};
