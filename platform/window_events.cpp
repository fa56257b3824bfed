/*
 * Turns each SDL event into one WindowEvent. Any event not mapped comes back as Other, so every
 * successful Poll or Wait still yields an event that the caller may ignore. Poll returns at once
 * when the queue is empty, while Wait blocks until an event arrives.
 */
#include "platform/window_events.h"

#include "platform/virtual_keys.h"

#include <SDL.h>

namespace platform {

namespace {

WindowEvent Translate(const SDL_Event& sdl)
{
    WindowEvent event;
    switch (sdl.type) {
    case SDL_QUIT:
        event.type = WindowEvent::Type::Quit;
        break;
    case SDL_WINDOWEVENT:
        // Closing the window counts as Quit. Restoring a window counts as gaining focus, and
        // minimising it counts as losing focus.
        switch (sdl.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            event.type = WindowEvent::Type::Quit;
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
            event.type = WindowEvent::Type::Activated;
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
            event.type = WindowEvent::Type::Deactivated;
            break;
        default:
            break;
        }
        break;
    case SDL_MOUSEWHEEL: {
        // A flipped wheel is negated so that a positive step is always away from the user, e.g. y
        // = -2 while flipped gives 2.
        int steps = sdl.wheel.y;
        if (sdl.wheel.direction == SDL_MOUSEWHEEL_FLIPPED)
            steps = -steps;
        if (steps != 0) {  // horizontal motion is not a wheel step
            event.type = WindowEvent::Type::Wheel;
            event.wheel_steps = steps;
        }
        break;
    }
    case SDL_KEYDOWN:
        // Auto-repeats stay Other, so a held key yields only one KeyDown.
        if (!sdl.key.repeat) {
            event.type = WindowEvent::Type::KeyDown;
            event.virtual_key = VirtualKeyFromScancode(sdl.key.keysym.scancode);
        }
        break;
    case SDL_DROPFILE:
    case SDL_DROPTEXT:
        // SDL allocates the dropped name, and the receiver has to free it; the event comes back as
        // Other.
        SDL_free(sdl.drop.file);  // dropped files are accepted and ignored
        break;
    default:
        break;
    }
    return event;
}

class SdlEventSource final : public EventSource {
public:
    bool Poll(WindowEvent& event) override
    {
        SDL_Event sdl;
        if (!SDL_PollEvent(&sdl))
            return false;
        event = Translate(sdl);
        return true;
    }

    bool Wait(WindowEvent& event) override
    {
        SDL_Event sdl;
        if (!SDL_WaitEvent(&sdl))
            return false;
        event = Translate(sdl);
        return true;
    }
};

}  // namespace

std::unique_ptr<EventSource> CreateSystemEventSource()
{
    return std::make_unique<SdlEventSource>();
}

}  // namespace platform
