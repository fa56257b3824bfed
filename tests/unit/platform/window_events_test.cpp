// SDL's events, pushed into its real queue, as the window sees them.
#include "platform/window_events.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

namespace {

using Type = platform::WindowEvent::Type;

// Only the type and sub-event are set; the value-initialised rest leaves every other field zero.
SDL_Event WindowChange(SDL_WindowEventID id)
{
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = id;
    return event;
}

// x is the horizontal amount and y the vertical one. A FLIPPED direction marks a reversed wheel,
// and the cases expect the source to negate its steps.
SDL_Event Wheel(int x, int y, Uint32 direction)
{
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.x = x;
    event.wheel.y = y;
    event.wheel.direction = direction;
    return event;
}

// A nonzero repeat marks an auto-repeated press, which the cases expect as Other rather than a
// second KeyDown.
SDL_Event KeyDown(SDL_Scancode scancode, bool repeat)
{
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.repeat = repeat ? 1 : 0;
    event.key.keysym.scancode = scancode;
    return event;
}

SDL_Event Quit()
{
    SDL_Event event{};
    event.type = SDL_QUIT;
    return event;
}

TEST(WindowEvents, TranslatesEachSdlEventIntoWhatTheWindowActsOn)
{
    struct Case {
        std::string name;
        SDL_Event sdl;
        Type type;
        int wheel_steps;
        int virtual_key;
    };
    // wheel_steps and virtual_key are zero wherever the event type does not carry them, so each
    // case also checks that no stray value leaks into them.
    const Case cases[] = {
        {"quit", Quit(), Type::Quit, 0, 0},
        {"close", WindowChange(SDL_WINDOWEVENT_CLOSE), Type::Quit, 0, 0},
        {"focus gained", WindowChange(SDL_WINDOWEVENT_FOCUS_GAINED), Type::Activated, 0, 0},
        {"restored", WindowChange(SDL_WINDOWEVENT_RESTORED), Type::Activated, 0, 0},
        {"focus lost", WindowChange(SDL_WINDOWEVENT_FOCUS_LOST), Type::Deactivated, 0, 0},
        {"minimised", WindowChange(SDL_WINDOWEVENT_MINIMIZED), Type::Deactivated, 0, 0},
        {"moved", WindowChange(SDL_WINDOWEVENT_MOVED), Type::Other, 0, 0},
        {"wheel away", Wheel(0, 1, SDL_MOUSEWHEEL_NORMAL), Type::Wheel, 1, 0},
        {"wheel toward", Wheel(0, -1, SDL_MOUSEWHEEL_NORMAL), Type::Wheel, -1, 0},
        {"flipped wheel away", Wheel(0, 1, SDL_MOUSEWHEEL_FLIPPED), Type::Wheel, -1, 0},
        {"flipped wheel toward", Wheel(0, -1, SDL_MOUSEWHEEL_FLIPPED), Type::Wheel, 1, 0},
        {"horizontal wheel", Wheel(1, 0, SDL_MOUSEWHEEL_NORMAL), Type::Other, 0, 0},
        {"key down", KeyDown(SDL_SCANCODE_A, false), Type::KeyDown, 0, 0x41},
        {"key repeat", KeyDown(SDL_SCANCODE_A, true), Type::Other, 0, 0},
    };
    // Only the events subsystem is started, which is enough to push to and poll SDL's queue.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    // Drops anything already queued, so the first poll sees the first pushed event.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    // Created after the flush, so anything the source queues on creation is not lost to it.
    auto source = platform::CreateSystemEventSource();
    for (const Case& c : cases) {
        SDL_Event sdl = c.sdl;
        // SDL_PushEvent returns 1 when the event was queued and 0 when a filter dropped it.
        ASSERT_EQ(SDL_PushEvent(&sdl), 1) << c.name << ": " << SDL_GetError();
        platform::WindowEvent event;
        // Each case pushes exactly one event, so exactly one poll should succeed.
        ASSERT_TRUE(source->Poll(event)) << c.name;
        EXPECT_EQ(event.type, c.type) << c.name;
        EXPECT_EQ(event.wheel_steps, c.wheel_steps) << c.name;
        EXPECT_EQ(event.virtual_key, c.virtual_key) << c.name;
        // A poll ends its batch at a marker SDL queues behind what was pending.
        while (source->Poll(event))
            ADD_FAILURE() << c.name << ": one event became two";
    }
    // Pairs with the InitSubSystem call, so the events subsystem's reference count returns to
    // where it was.
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

}  // namespace
