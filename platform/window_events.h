#pragma once

#include <memory>

namespace platform {

// What the window learns from the system, in the engine's own terms.
struct WindowEvent {
    enum class Type {
        Other,
        Quit,         // the window was closed or the process was asked to end
        Activated,    // keyboard focus gained or restored from minimised
        Deactivated,  // keyboard focus lost or minimised
        Wheel,        // vertical wheel motion: wheel_steps > 0 is away from the user
        KeyDown,      // a key went down (not an auto-repeat): virtual_key says which
    };
    Type type = Type::Other;
    int wheel_steps = 0;
    int virtual_key = 0;
};

// The window's message queue. Poll takes the next event if there is one; Wait blocks for
// the next one and returns false when waiting failed.
class EventSource {
public:
    virtual ~EventSource() = default;
    virtual bool Poll(WindowEvent& event) = 0;
    virtual bool Wait(WindowEvent& event) = 0;
};

std::unique_ptr<EventSource> CreateSystemEventSource();

}  // namespace platform
