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
    if (kFrameMilliseconds - elapsed > kSpinMilliseconds)
        clock_.WaitForInput(kFrameMilliseconds - kSpinMilliseconds - elapsed);
    while (clock_.Milliseconds() - last_frame_ < kFrameMilliseconds)
        clock_.Yield();
    last_frame_ += kFrameMilliseconds;
}
