#include "platform/frame_clock.h"

#include <SDL.h>

#include <thread>

namespace platform {

namespace {

class SystemFrameClock : public FrameClock {
public:
    std::uint32_t Milliseconds() override { return SDL_GetTicks(); }

    void WaitForInput(std::uint32_t milliseconds) override
    {
        SDL_WaitEventTimeout(nullptr, static_cast<int>(milliseconds));
    }

    void Sleep(std::uint32_t milliseconds) override { SDL_Delay(milliseconds); }
    void Yield() override { std::this_thread::yield(); }
};

}  // namespace

std::unique_ptr<FrameClock> FrameClock::CreateSystem()
{
    return std::make_unique<SystemFrameClock>();
}

}  // namespace platform
