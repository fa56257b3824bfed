#include "engine/graphics/frame_timer.h"

#include "platform/frame_clock.h"

FrameTimer::FrameTimer(platform::FrameClock& clock) : clock_(clock), last_frame_(clock.Milliseconds())
{
}

void FrameTimer::Wait()
{
    std::uint32_t now = clock_.Milliseconds();
    std::uint32_t elapsed = now - last_frame_;  // unsigned: survives the clock's wrap-around
    if (elapsed >= kFrameMilliseconds) {
        last_frame_ = now;
        return;
    }
    const std::uint32_t mark = last_frame_ + kFrameMilliseconds;
    // A sleep may end early (a signal); the mark is what counts.
    while (clock_.Milliseconds() - last_frame_ < kFrameMilliseconds)
        clock_.SleepUntil(mark);
    last_frame_ = mark;
}
