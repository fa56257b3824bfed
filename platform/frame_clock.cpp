#include "platform/frame_clock.h"

#include <time.h>

#include <cerrno>
#include <utility>

namespace platform {

namespace {

constexpr std::int64_t kNanosecondsPerMillisecond = 1000000;

std::int64_t MonotonicNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

void SleepToNanoseconds(std::int64_t deadline)
{
    timespec until{};
    until.tv_sec = static_cast<time_t>(deadline / 1000000000);
    until.tv_nsec = static_cast<long>(deadline % 1000000000);
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
    }
}

// Milliseconds of the monotonic time since the clock was made. Sleeps are absolute: they end
// at the moment the mark's millisecond begins, however late the sleep started, so frames
// keep their 16 ms steps without spinning on the clock.
class SystemFrameClock : public FrameClock {
public:
    explicit SystemFrameClock(MonotonicTime time) : time_(std::move(time)), start_(time_.now()) {}

    std::uint32_t Milliseconds() override { return static_cast<std::uint32_t>(ElapsedMilliseconds()); }

    void SleepUntil(std::uint32_t mark) override
    {
        const std::int64_t elapsed = ElapsedMilliseconds();
        const auto ahead = static_cast<std::int32_t>(mark - static_cast<std::uint32_t>(elapsed));
        if (ahead <= 0)
            return;
        time_.sleep_until(start_ + (elapsed + ahead) * kNanosecondsPerMillisecond);
    }

    void Sleep(std::uint32_t milliseconds) override
    {
        time_.sleep_until(time_.now() + milliseconds * kNanosecondsPerMillisecond);
    }

private:
    std::int64_t ElapsedMilliseconds() const { return (time_.now() - start_) / kNanosecondsPerMillisecond; }

    MonotonicTime time_;
    std::int64_t start_;
};

}  // namespace

MonotonicTime MonotonicTime::System()
{
    return MonotonicTime{MonotonicNanoseconds, SleepToNanoseconds};
}

std::unique_ptr<FrameClock> FrameClock::CreateSystem()
{
    return CreateSystem(MonotonicTime::System());
}

std::unique_ptr<FrameClock> FrameClock::CreateSystem(MonotonicTime time)
{
    return std::make_unique<SystemFrameClock>(std::move(time));
}

}  // namespace platform
