#pragma once

#include "engine/graphics/graphics.h"
#include "engine/system/system_config.h"
#include "engine/system/window.h"
#include "platform/sdl_runtime.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>

// The tests that open windows share one display with the rest of the suite, and a display
// can refuse a connection for a moment (an X server resetting after its last client left,
// or one slow to answer on a loaded machine). Opening is tried a few times with a growing
// pause before it counts as failed, and the failure names SDL's reason.
inline ::testing::AssertionResult OpenOnTheSharedDisplay(const std::function<bool()>& open, const char* what)
{
    constexpr int kTries = 5;
    for (int attempt = 1;; ++attempt) {
        if (open())
            return ::testing::AssertionSuccess();
        const std::string reason = platform::LastRuntimeError();
        if (attempt == kTries)
            return ::testing::AssertionFailure() << what << " did not open in " << kTries << " tries: " << reason;
        std::fprintf(stderr, "%s did not open (%s), trying again\n", what, reason.c_str());
        std::this_thread::sleep_for(std::chrono::milliseconds(200 * attempt));
    }
}

inline ::testing::AssertionResult OpenOnTheSharedDisplay(Window& window, const SystemConfig& config)
{
    return OpenOnTheSharedDisplay([&] { return window.Create(config); }, "the window");
}

// The window, then the graphics manager on it with its GL device.
inline ::testing::AssertionResult OpenOnTheSharedDisplay(Window& window, const SystemConfig& config, Graphics& graphics)
{
    ::testing::AssertionResult opened = OpenOnTheSharedDisplay(window, config);
    if (opened && !graphics.Init(window))
        return ::testing::AssertionFailure() << "the GL device did not start: " << platform::LastRuntimeError();
    return opened;
}
