#pragma once

#include <memory>
#include <string>

#include "engine/system/window.h"
#include "platform/gl_context.h"

// A shown window with the GL device drawing into it: what the benchmarks that time the
// device's pictures draw on.
struct GlWindow {
    Window window;
    std::unique_ptr<platform::GlContext> device;

    // False when no window or no GL device can be made.
    bool Open(const std::string& title);
};
