// The system frame clock's sleeps: where a mark's sleep ends, or that it does not sleep, on a
// monotonic time the test moves (a wrong sleep is recorded, not slept), and that the real
// clock's sleeps last. Nothing here times the machine: a real sleep that never ends fails by
// the test's time limit.
#include "platform/frame_clock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

constexpr std::int64_t kMillisecond = 1000000;
// An arbitrary start of the monotonic time, so that the clock counts from its own start.
constexpr std::int64_t kBoot = 123456789 * kMillisecond + 4321;
constexpr std::int64_t kWrap = std::int64_t{1} << 32;

// A monotonic time that stands still until the test moves it; a sleep is recorded (in whole
// milliseconds after the clock's start) and moves the time to its deadline.
class ScriptedTime {
public:
    platform::MonotonicTime Time()
    {
        return {[this] { return now_; },
                [this](std::int64_t deadline) {
                    sleeps.push_back(static_cast<double>(deadline - kBoot) / kMillisecond);
                    now_ = std::max(now_, deadline);
                }};
    }

    // The time `elapsed` nanoseconds after the clock's start.
    void MoveTo(std::int64_t elapsed) { now_ = kBoot + elapsed; }

    std::vector<double> sleeps;

private:
    std::int64_t now_ = kBoot;
};

struct SleepCase {
    const char* what;
    std::int64_t elapsed;  // nanoseconds since the clock's start when it is asked to sleep
    std::int64_t mark;     // milliseconds since its start, read as the 32-bit count does
};

// A clock whose count reads elapsed; the sleeps that SleepUntil(mark) asked for.
std::vector<double> SleepsFor(const SleepCase& c)
{
    ScriptedTime time;
    std::unique_ptr<platform::FrameClock> clock = platform::FrameClock::CreateSystem(time.Time());
    time.MoveTo(c.elapsed);
    clock->SleepUntil(static_cast<std::uint32_t>(c.mark));
    return time.sleeps;
}

TEST(SystemFrameClock, MarkAlreadyPastReturnsAtOnce)
{
    constexpr std::int64_t kLate = 5000;  // ms into the clock's count
    const SleepCase cases[] = {
        {"the mark now", kLate * kMillisecond, kLate},
        {"the mark now, late in its millisecond", kLate * kMillisecond + 999999, kLate},
        {"1 ms behind", kLate * kMillisecond, kLate - 1},
        {"1 s behind", kLate * kMillisecond, kLate - 1000},
        {"2^31 - 1 ms behind", kLate * kMillisecond, kLate - 0x7FFFFFFF},
        {"2^31 ms behind, the farthest past", kLate * kMillisecond, kLate - 0x80000000LL},
        {"1 ms behind the count's wrap", kWrap * kMillisecond, kWrap - 1},
        {"the mark at the wrap, read as 0", kWrap * kMillisecond, 0},
        {"past, across the wrap", (kWrap + 3) * kMillisecond, kWrap - 2},
    };
    for (const SleepCase& c : cases)
        EXPECT_EQ(SleepsFor(c), std::vector<double>{}) << c.what;
}

TEST(SystemFrameClock, AMarkAheadSleepsUntilItsMillisecondBegins)
{
    constexpr std::int64_t kLate = 5000;
    struct Case {
        SleepCase sleep;
        double until;  // ms after the clock's start
    };
    const Case cases[] = {
        {{"1 ms ahead", kLate * kMillisecond, kLate + 1}, kLate + 1},
        {{"16 ms ahead, started late in a millisecond", kLate * kMillisecond + 999999, kLate + 16}, kLate + 16},
        {{"2 ms ahead, across the count's wrap", (kWrap - 1) * kMillisecond, 1}, kWrap + 1},
        {{"2^31 + 1 ms behind reads as 2^31 - 1 ahead", kLate * kMillisecond, kLate - 0x80000001LL},
         kLate + 0x7FFFFFFF},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SleepsFor(c.sleep), std::vector<double>{c.until}) << c.sleep.what;
}

TEST(SystemFrameClock, SleepEndsNoEarlierThanItsMark)
{
    auto clock = platform::FrameClock::CreateSystem();
    for (std::uint32_t ahead : {1u, 5u, 16u}) {
        const std::uint32_t mark = clock->Milliseconds() + ahead;
        clock->SleepUntil(mark);
        EXPECT_GE(static_cast<std::int32_t>(clock->Milliseconds() - mark), 0) << ahead << " ms ahead";
    }
}

TEST(SystemFrameClock, SleepLastsAtLeastItsLength)
{
    auto clock = platform::FrameClock::CreateSystem();
    const std::uint32_t start = clock->Milliseconds();
    clock->Sleep(10);
    EXPECT_GE(clock->Milliseconds() - start, 10u);
}

}  // namespace
