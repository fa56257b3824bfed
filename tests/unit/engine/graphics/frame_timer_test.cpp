#include "engine/graphics/frame_timer.h"

#include "tests/support/scripted_frame_clock.h"

#include <gtest/gtest.h>

namespace {

struct TimerCase {
    std::uint32_t start;
    std::uint32_t elapsed;
    std::vector<std::uint32_t> input_waits;
    std::uint32_t now_after;
    std::uint32_t last_frame_after;
};

TEST(FrameTimer, HoldsFramesToSixteenMilliseconds)
{
    const std::vector<TimerCase> cases = {
        // late: the mark restarts at now, nothing waits
        {1000, 20, {}, 1020, 1020},
        {1000, 16, {}, 1016, 1016},
        // early: wait for input until 3 ms are left, spin the rest, the mark moves by 16
        {1000, 5, {8}, 1016, 1016},
        {1000, 0, {13}, 1016, 1016},
        {1000, 12, {1}, 1016, 1016},
        // 3 ms or less left: spin only
        {1000, 13, {}, 1016, 1016},
        {1000, 14, {}, 1016, 1016},
        // the clock wraps between frames
        {0xFFFFFFFAu, 5, {8}, 10, 10},
        {0xFFFFFFFAu, 20, {}, 14, 14},
    };
    for (const TimerCase& c : cases) {
        ScriptedFrameClock clock;
        clock.now = c.start;
        FrameTimer timer(clock);
        clock.now = c.start + c.elapsed;
        timer.Wait();
        EXPECT_EQ(clock.input_waits, c.input_waits) << "elapsed " << c.elapsed;
        EXPECT_EQ(clock.now, c.now_after) << "elapsed " << c.elapsed;
        EXPECT_EQ(timer.GetLastFrameTime(), c.last_frame_after) << "elapsed " << c.elapsed;
    }
}

TEST(FrameTimer, LateFrameIsNotCaughtUp)
{
    ScriptedFrameClock clock;
    FrameTimer timer(clock);
    clock.now = 20;
    timer.Wait();
    clock.now = 25;
    timer.Wait();
    EXPECT_EQ(clock.now, 36u);  // 16 ms after the late frame, not after 32
    EXPECT_EQ(clock.input_waits, std::vector<std::uint32_t>{8});
}

TEST(FrameTimer, WakingEarlyStillEndsAtSixteen)
{
    // Input arrives at once: the wait returns without advancing and the spin covers it all.
    class EarlyWake : public ScriptedFrameClock {
        void WaitForInput(std::uint32_t) override {}
    } clock;
    FrameTimer timer(clock);
    clock.now = 2;
    timer.Wait();
    EXPECT_EQ(clock.now, 16u);
    EXPECT_EQ(clock.yields, 14);
}

}  // namespace
