// The system's start and end on fakes of its four parts.
#include "engine/system/system.h"

#include "engine/graphics/graphics.h"
#include "engine/input/input_manager.h"
#include "engine/sound/sound_manager.h"
#include "engine/system/window.h"
#include "tests/support/no_window_events.h"
#include "tests/support/recording_draw_device.h"
#include "tests/support/recording_sound_device.h"
#include "tests/support/scratch_directory.h"
#include "tests/support/scripted_frame_clock.h"
#include "tests/support/scripted_pads.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// A window without a screen; its key reader holds the token, so it lives as long as the window.
class FakeWindow final : public Window {
public:
    // The key reader lambda captures the token by value, so the window holds a copy for as long as
    // its base keeps that reader; Create returns the scripted result and opens nothing.
    FakeWindow(bool creates, std::shared_ptr<int> token)
        : Window(std::make_unique<NoWindowEvents>(), [token](platform::VirtualKeyStates&) {}), creates_(creates)
    {
    }
    bool Create(const SystemConfig&) override { return creates_; }

private:
    bool creates_;
};

// What the fake parts do; every part made holds a copy of the token until it is deleted.
struct Script {
    bool window_made = true;
    bool window_created = true;
    // False makes the device factory return null, so the Graphics part is made but gets no device.
    bool graphics_device_made = true;
    int full_screen_back_format = 3;  // 0: the display has no full-screen mode
    bool sound_made = true;
    // Passed to each RecordingSoundDevice made; the table below expects Init to succeed even when
    // the sound device does not start.
    bool sound_device_starts = true;
    bool input_made = true;
    bool pads_start = true;
    // The test's own reference; a use_count above 1 after Shutdown means some part or factory
    // still holds a copy.
    std::shared_ptr<int> token = std::make_shared<int>(0);
    // Set to the last draw device made, so the toggle test can count its Reset calls; the
    // unique_ptr the factory returns owns that device.
    platform::RecordingDrawDevice* draw_device = nullptr;
};

// Builds the four factories that System::Init calls. Each captures script by reference, so script
// must outlive Init, and each part or inner factory they make captures a copy of the token.
System::Parts FakeParts(Script& script)
{
    System::Parts parts;
    parts.window = [&script]() -> std::unique_ptr<Window> {
        if (!script.window_made)
            return nullptr;
        return std::make_unique<FakeWindow>(script.window_created, script.token);
    };
    parts.graphics = [&script] {
        // The device factory holds its own token copy, so whoever keeps the factory counts as a
        // holder.
        auto make_device = [&script, token = script.token](platform::NativeWindow*) {
            std::unique_ptr<platform::RecordingDrawDevice> device;
            if (script.graphics_device_made) {
                device = std::make_unique<platform::RecordingDrawDevice>();
                device->full_screen_format.back_format = script.full_screen_back_format;
                script.draw_device = device.get();
            }
            return device;
        };
        return std::make_unique<Graphics>(make_device, std::make_unique<ScriptedFrameClock>());
    };
    parts.sound_manager = [&script]() -> std::unique_ptr<SoundManager> {
        if (!script.sound_made)
            return nullptr;
        // starts is copied when the SoundManager is made, so later changes to the script do not
        // reach it.
        auto make_device = [starts = script.sound_device_starts, token = script.token] {
            return std::make_unique<RecordingSoundDevice>(std::make_shared<RecordingSoundDevice::Shared>(), starts);
        };
        return std::make_unique<SoundManager>(make_device, [] { return nullptr; });
    };
    parts.input_manager = [&script]() -> std::unique_ptr<InputManager> {
        if (!script.input_made)
            return nullptr;
        auto pads = std::make_unique<ScriptedPadSystem>();
        pads->starts = script.pads_start;
        return std::make_unique<InputManager>(
            InputSources{[token = script.token](platform::VirtualKeyStates&) {}, [] { return Vec2(); }, std::move(pads)});
    };
    return parts;
}

// Gives one letter per part the System getters still return, in the order window, graphics, sound,
// input; for example, WG-- means a window and graphics exist but no sound or input manager.
std::string Made()
{
    std::string made;
    made += System::GetWindow() ? "W" : "-";
    made += System::GetGraphics() ? "G" : "-";
    made += System::GetSoundManager() ? "S" : "-";
    made += System::GetInputManager() ? "I" : "-";
    return made;
}

TEST(System, ShutdownAfterAnyPartialStartDeletesEachPartMadeOnce)
{
    struct Case {
        const char* name;
        void (*fail)(Script&);
        bool started;
        const char* made;  // window, graphics, sound, input; "-" where none
    };
    // Each case fails one step, and made shows that Init stops at the first failure, so no later
    // part is ever made. The part whose own start failed can still exist, as in pads not started,
    // where all four are made and Init returns false. A silent sound device is the only failure
    // Init survives.
    const Case cases[] = {
        {"window not made", [](Script& s) { s.window_made = false; }, false, "----"},
        {"window not created", [](Script& s) { s.window_created = false; }, false, "W---"},
        {"graphics device not made", [](Script& s) { s.graphics_device_made = false; }, false, "WG--"},
        {"sound manager not made", [](Script& s) { s.sound_made = false; }, false, "WG--"},
        {"sound device silent", [](Script& s) { s.sound_device_starts = false; }, true, "WGSI"},
        {"input manager not made", [](Script& s) { s.input_made = false; }, false, "WGS-"},
        {"pads not started", [](Script& s) { s.pads_start = false; }, false, "WGSI"},
        {"nothing fails", [](Script&) {}, true, "WGSI"},
    };
    for (const Case& c : cases) {
        // A fresh Script per case gives a fresh token, so use_count counts only this case's parts.
        ScratchDirectory scratch;
        Script script;
        c.fail(script);

        EXPECT_EQ(System::Init(SystemConfig(), FakeParts(script)), c.started) << c.name;
        EXPECT_EQ(Made(), c.made) << c.name;
        // Shutdown must also clear every getter, which the Made check below confirms.
        System::Shutdown();
        EXPECT_EQ(Made(), "----") << c.name;
        EXPECT_EQ(script.token.use_count(), 1) << c.name << ": a part outlived the shutdown";
        System::Shutdown();  // a second end finds nothing left to end
    }
}

TEST(System, FullScreenToggleFlipsTheWindowAndResetsTheDeviceOnlyWithAFullScreenMode)
{
    // Format 3 gives the draw device a full-screen mode; 0 gives none.
    for (int back_format : {3, 0}) {
        ScratchDirectory scratch;
        Script script;
        script.full_screen_back_format = back_format;
        ASSERT_TRUE(System::Init(SystemConfig(), FakeParts(script)));
        const bool has_mode = back_format != 0;

        // With a mode, the first toggle goes full screen and resets the device once, and the
        // second returns to a window and resets it again; without a mode, the window stays
        // windowed and Reset is never called.
        System::GetWindow()->ToggleFullScreen();
        EXPECT_EQ(System::GetWindow()->IsFullScreen(), has_mode) << "back format " << back_format;
        EXPECT_EQ(script.draw_device->Count(platform::RecordingDrawDevice::Call::Reset), has_mode ? 1 : 0);
        System::GetWindow()->ToggleFullScreen();
        EXPECT_FALSE(System::GetWindow()->IsFullScreen()) << "back format " << back_format;
        EXPECT_EQ(script.draw_device->Count(platform::RecordingDrawDevice::Call::Reset), has_mode ? 2 : 0);
        System::Shutdown();
    }
}

}  // namespace
