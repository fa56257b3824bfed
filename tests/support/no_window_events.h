#pragma once

#include "platform/window_events.h"

// A window's event queue that never has an event: a window on it stays as it is made.
class NoWindowEvents final : public platform::EventSource {
public:
    bool Poll(platform::WindowEvent&) override { return false; }
    bool Wait(platform::WindowEvent&) override { return false; }
};
