#include "platform/frame_clock.h"

#include <SDL.h>

#include <thread>

namespace platform {

namespace {

int QueuedEvents()
{
    SDL_PumpEvents();
    return SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
}

class SystemFrameClock : public FrameClock {
public:
    std::uint32_t Milliseconds() override { return SDL_GetTicks(); }

    // SDL_WaitEventTimeout without an event takes the event it wakes on out of the queue,
    // so this polls the queue's length instead, in steps of a millisecond.
    void WaitForInput(std::uint32_t milliseconds) override
    {
        const std::uint32_t start = SDL_GetTicks();
        const int queued = QueuedEvents();
        while (SDL_GetTicks() - start < milliseconds) {
            SDL_Delay(1);
            if (QueuedEvents() > queued)
                return;
        }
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
