#pragma once

namespace platform {
class NativeWindow;
}

namespace Tov {

// What the graphics device needs of the game's window, which sits above graphics in the
// system family: the platform window to make the device on, whether it shows full screen
// (which screen format is in use), and keeping it windowed when the display offers no
// full-screen mode. These three are graphics' only reaches up to the window.
class DeviceWindow {
public:
    virtual platform::NativeWindow* GetNativeWindow() const = 0;
    virtual bool IsFullScreen() const = 0;
    virtual void ForceWindowed() = 0;

protected:
    ~DeviceWindow() = default;
};

}  // namespace Tov
