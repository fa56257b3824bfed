// The system frame clock's sleeps, on the real clock. Nothing here times the machine: a
// sleep that never ends fails by the test's time limit.
#include "platform/frame_clock.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

TEST(SystemFrameClock, SleepEndsNoEarlierThanItsMark)
{
    auto clock = platform::FrameClock::CreateSystem();
    for (std::uint32_t ahead : {1u, 5u, 16u}) {
        const std::uint32_t mark = clock->Milliseconds() + ahead;
        clock->SleepUntil(mark);
        EXPECT_GE(static_cast<std::int32_t>(clock->Milliseconds() - mark), 0) << ahead << " ms ahead";
    }
}

TEST(SystemFrameClock, MarkAlreadyPastReturnsAtOnce)
{
    auto clock = platform::FrameClock::CreateSystem();
    const std::uint32_t now = clock->Milliseconds();
    // Read as unsigned distances these lie almost 50 days ahead.
    for (std::uint32_t behind : {0u, 1u, 1000u, 0x7FFFFFFFu})
        clock->SleepUntil(now - behind);
    SUCCEED();
}

TEST(SystemFrameClock, SleepLastsAtLeastItsLength)
{
    auto clock = platform::FrameClock::CreateSystem();
    const std::uint32_t start = clock->Milliseconds();
    clock->Sleep(10);
    EXPECT_GE(clock->Milliseconds() - start, 10u);
}

}  // namespace
