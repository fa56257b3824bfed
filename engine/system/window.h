#pragma once

#include "engine/graphics/device_window.h"
#include "engine/system/system_config.h"
#include "platform/virtual_keys.h"
#include "platform/window_events.h"

#include <functional>
#include <memory>
#include <string>

class Graphics;

namespace platform {
class NativeWindow;
}

// The game's one window: a 640x480 client area, windowed or full screen.
//
// The pump takes every queued event while the window is active and blocks on the queue
// while it is not, so the game pauses in the background. The window counts as active once
// shown; afterwards focus and minimising decide. The hot keys are read after the pump:
// Alt+Enter toggles full screen once per press of Enter, Print Screen writes a snapshot on
// every frame it reads as down. A key counts as down when it is held or went down since
// the last frame, as a quick tap would otherwise fall between two samples.
//
// The window sits above graphics: the full-screen toggle resets the graphics device and
// Print Screen asks it for a snapshot, both through System::GetGraphics. The device reaches
// back only through DeviceWindow.
class Window : public Tov::DeviceWindow {
public:
    using KeyStateReader = std::function<void(platform::VirtualKeyStates&)>;

    Window();
    Window(std::unique_ptr<platform::EventSource> events, KeyStateReader read_keys);
    virtual ~Window();

    virtual bool Create(const SystemConfig& config);
    void Show();
    bool Step();
    bool PumpMessages();
    void HandleHotKeys();
    virtual void ToggleFullScreen();

    // The options screen asks for a switch; it happens at the next hot-key step.
    void RequestFullScreenToggle() { toggle_request_ = true; }
    // The graphics device found no full-screen mode: the window stays windowed.
    void ForceWindowed() override { full_screen_ = false; }
    // Closing the window ends the program at the next pump.
    void RequestClose();

    const std::string& GetTitle() const { return title_; }
    float GetWidth() const { return width_; }
    float GetHeight() const { return height_; }
    bool IsFullScreen() const override { return full_screen_; }
    bool IsActive() const { return active_; }

    // The platform window, for the graphics device; null before Create.
    platform::NativeWindow* GetNativeWindow() const override { return native_.get(); }

protected:
    // The graphics whose full-screen mode the switch asks for and whose device it resets:
    // the system's.
    virtual Graphics* ModeGraphics() const;
    // Takes the configuration's title, client size and mode, as Create does before it opens
    // the platform window; a window without a screen takes them alone.
    void TakeConfig(const SystemConfig& config);

private:
    // A window without its icon still opens; the log tells why the icon is missing.
    void SetIcon(const std::string& path);
    void Handle(const platform::WindowEvent& event);

    std::unique_ptr<platform::EventSource> events_;
    KeyStateReader read_keys_;
    std::unique_ptr<platform::NativeWindow> native_;
    std::string title_;
    float width_ = 0.0f;
    float height_ = 0.0f;
    bool full_screen_ = false;
    bool active_ = false;
    bool toggle_request_ = false;
    platform::VirtualKeyStates pressed_since_sample_{};
};
