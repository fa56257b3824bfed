/*
 * Builds a Graphics on a RecordingDrawDevice and a ScriptedFrameClock, keeping raw pointers to
 * both so tests can script and inspect them while Graphics owns them. The device pointer stays
 * null until Graphics calls the factory, and the optional setup callback configures the new device
 * before Graphics receives it.
 */
#pragma once

#include "engine/graphics/graphics.h"
#include "engine/graphics/graphics_device.h"
#include "engine/system/window.h"
#include "tests/support/recording_draw_device.h"
#include "tests/support/scripted_frame_clock.h"

#include <functional>
#include <memory>
#include <string>

// A file of tests/fixtures/graphics/.
inline std::string GraphicsFixture(const char* name)
{
    return std::string(QUILL_SOURCE_DIR) + "/tests/fixtures/graphics/" + name;
}

// A graphics manager on the recording device and the scripted clock, both reachable.
struct FakeGraphics {
    Window window;
    platform::RecordingDrawDevice* device = nullptr;
    ScriptedFrameClock* clock = nullptr;
    std::unique_ptr<Graphics> graphics;

    explicit FakeGraphics(const std::function<void(platform::RecordingDrawDevice&)>& setup = {})
    {
        auto owned_clock = std::make_unique<ScriptedFrameClock>();
        clock = owned_clock.get();
        // Captures this so the device Graphics asks for is noted in device here, with setup run on
        // it before it is handed over.
        auto make_device = [this, setup](platform::NativeWindow*) {
            auto fake = std::make_unique<platform::RecordingDrawDevice>();
            device = fake.get();
            if (setup)
                setup(*fake);
            return fake;
        };
        graphics = std::make_unique<Graphics>(make_device, std::move(owned_clock));
        // Init's result is kept for tests to check rather than asserted.
        initialised = graphics->Init(window);
    }

    GraphicsDevice& Device() { return *graphics->GetDevice(); }

    bool initialised = false;
};
