/*
 * Measures a run of frames with clock_gettime and getrusage: wall time on the monotonic clock,
 * process and calling-thread CPU time, all in milliseconds, and the process's minor page faults.
 * Start records these beside a draw-call count; Stop reads them again and divides each difference
 * by the frame count.
 */
#include "bench/frame_meter.h"

#include <sys/resource.h>
#include <time.h>

namespace {

double ClockMilliseconds(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

long MinorFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

}  // namespace

double FrameMeter::WallMilliseconds()
{
    return ClockMilliseconds(CLOCK_MONOTONIC);
}

void FrameMeter::Start(std::uint64_t draws)
{
    draws_ = draws;
    faults_ = MinorFaults();
    wall_ms_ = WallMilliseconds();
    process_ms_ = ClockMilliseconds(CLOCK_PROCESS_CPUTIME_ID);
    // Thread CPU is read last here and first in Stop, so it takes in the least of the meter's own
    // work.
    cpu_ms_ = ClockMilliseconds(CLOCK_THREAD_CPUTIME_ID);
}

FrameCost FrameMeter::Stop(std::int64_t frames, std::uint64_t draws) const
{
    const double cpu = ClockMilliseconds(CLOCK_THREAD_CPUTIME_ID);
    const double process = ClockMilliseconds(CLOCK_PROCESS_CPUTIME_ID);
    const double wall = WallMilliseconds();
    const long faults = MinorFaults();
    // A frame count of zero or less divides by one, giving the run's totals.
    const double count = frames > 0 ? static_cast<double>(frames) : 1.0;
    FrameCost cost;
    cost.cpu_ms = (cpu - cpu_ms_) / count;
    cost.process_ms = (process - process_ms_) / count;
    cost.wall_ms = (wall - wall_ms_) / count;
    cost.faults = static_cast<double>(faults - faults_) / count;
    cost.draws = static_cast<double>(draws - draws_) / count;
    return cost;
}
