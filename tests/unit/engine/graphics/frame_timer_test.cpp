#include "engine/graphics/frame_timer.h"

#include "tests/support/scripted_frame_clock.h"

#include <gtest/gtest.h>

namespace {

struct TimerCase {
    std::uint32_t start;
    std::uint32_t elapsed;
    std::vector<std::uint32_t> marks_slept_to;
    std::uint32_t now_after;
    std::uint32_t last_frame_after;
};

TEST(FrameTimer, HoldsFramesToSixteenMilliseconds)
{
    const std::vector<TimerCase> cases = {
        // late: the mark restarts at now, nothing waits
        {1000, 20, {}, 1020, 1020},
        {1000, 16, {}, 1016, 1016},
        // early: one sleep to 16 ms after the last mark, which moves on by 16
        {1000, 5, {1016}, 1016, 1016},
        {1000, 0, {1016}, 1016, 1016},
        {1000, 13, {1016}, 1016, 1016},
        {1000, 15, {1016}, 1016, 1016},
        // the clock wraps between frames
        {0xFFFFFFFAu, 5, {10}, 10, 10},
        {0xFFFFFFFAu, 20, {}, 14, 14},
    };
    for (const TimerCase& c : cases) {
        ScriptedFrameClock clock;
        clock.now = c.start;
        FrameTimer timer(clock);
        clock.now = c.start + c.elapsed;
        timer.Wait();
        EXPECT_EQ(clock.marks_slept_to, c.marks_slept_to) << "elapsed " << c.elapsed;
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
    EXPECT_EQ(clock.marks_slept_to, std::vector<std::uint32_t>{36});
}

TEST(FrameTimer, SleepEndingEarlyStillEndsAtSixteen)
{
    // Each sleep is cut short after a millisecond, as a signal would: the timer sleeps again.
    class ShortSleeps : public ScriptedFrameClock {
        void SleepUntil(std::uint32_t mark) override
        {
            marks_slept_to.push_back(mark);
            ++now;
        }
    } clock;
    FrameTimer timer(clock);
    clock.now = 12;
    timer.Wait();
    EXPECT_EQ(clock.now, 16u);
    EXPECT_EQ(clock.marks_slept_to, (std::vector<std::uint32_t>{16, 16, 16, 16}));
    EXPECT_EQ(timer.GetLastFrameTime(), 16u);
}

TEST(FrameTimer, TheNextMarkFollowsTheLastMarkNotTheMomentTheSleepEnded)
{
    // Each sleep ends 3 ms past its mark, as a busy machine wakes a sleeper late.
    class LateWakes : public ScriptedFrameClock {
        void SleepUntil(std::uint32_t mark) override
        {
            marks_slept_to.push_back(mark);
            now = mark + 3;
        }
    } clock;
    FrameTimer timer(clock);
    for (std::uint32_t frame = 1; frame <= 3; ++frame) {
        clock.now += 2;  // a short frame
        timer.Wait();
        EXPECT_EQ(timer.GetLastFrameTime(), frame * 16) << "frame " << frame;
    }
    EXPECT_EQ(clock.marks_slept_to, (std::vector<std::uint32_t>{16, 32, 48}));
}

}  // namespace
