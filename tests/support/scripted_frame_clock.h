#pragma once

#include "platform/frame_clock.h"

#include <cstdint>
#include <vector>

// A clock that moves only when waited on: WaitForInput and Sleep advance it by the time
// asked, Yield by one millisecond. Every wait is recorded.
class ScriptedFrameClock : public platform::FrameClock {
public:
    std::uint32_t now = 0;
    std::vector<std::uint32_t> input_waits;
    std::vector<std::uint32_t> sleeps;
    int yields = 0;

    std::uint32_t Milliseconds() override { return now; }
    void WaitForInput(std::uint32_t milliseconds) override
    {
        input_waits.push_back(milliseconds);
        now += milliseconds;
    }
    void Sleep(std::uint32_t milliseconds) override
    {
        sleeps.push_back(milliseconds);
        now += milliseconds;
    }
    void Yield() override
    {
        ++yields;
        ++now;
    }
};
