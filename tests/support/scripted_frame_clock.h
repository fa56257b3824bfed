#pragma once

#include "platform/frame_clock.h"

#include <cstdint>
#include <vector>

// A clock that moves only when waited on: SleepUntil advances it to the mark (unless the
// mark is past), Sleep by the time asked. Every wait is recorded.
class ScriptedFrameClock : public platform::FrameClock {
public:
    std::uint32_t now = 0;
    std::vector<std::uint32_t> marks_slept_to;
    std::vector<std::uint32_t> sleeps;

    std::uint32_t Milliseconds() override { return now; }
    void SleepUntil(std::uint32_t mark) override
    {
        marks_slept_to.push_back(mark);
        if (static_cast<std::int32_t>(mark - now) > 0)
            now = mark;
    }
    void Sleep(std::uint32_t milliseconds) override
    {
        sleeps.push_back(milliseconds);
        now += milliseconds;
    }
};
