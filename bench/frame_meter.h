#pragma once

#include <cstdint>

// What a run of frames cost, per frame: CPU time of the thread that drew (the main thread),
// CPU time of the whole process (the driver's rendering threads included), wall time,
// minor page faults of the process and draw calls.
struct FrameCost {
    double cpu_ms = 0;
    double process_ms = 0;
    double wall_ms = 0;
    double faults = 0;
    double draws = 0;
};

// Samples the clocks and the fault count at Start and again at Stop.
class FrameMeter {
public:
    void Start(std::uint64_t draws);
    FrameCost Stop(std::int64_t frames, std::uint64_t draws) const;

    static double WallMilliseconds();

private:
    double cpu_ms_ = 0;
    double process_ms_ = 0;
    double wall_ms_ = 0;
    long faults_ = 0;
    std::uint64_t draws_ = 0;
};
