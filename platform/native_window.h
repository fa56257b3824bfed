#pragma once

#include "platform/image_file.h"

#include <memory>
#include <string>

namespace platform {

// The one system window. Created hidden; Show applies the presentation mode and maps it.
// Full screen covers the desktop at its own resolution; the game's 640x480 picture is
// scaled into it by the graphics device.
class NativeWindow {
public:
    static std::unique_ptr<NativeWindow> Create(const std::string& title, int width, int height);
    ~NativeWindow();

    NativeWindow(const NativeWindow&) = delete;
    NativeWindow& operator=(const NativeWindow&) = delete;

    void Show(bool full_screen);
    // The largest icon side: an X server refuses a larger icon with an error that ends the
    // program, and a title bar shows no more.
    static constexpr int kMaxIconSide = 256;

    // Loads the picture with the checks of a texture, at most kMaxIconSide on a side; the
    // window keeps no icon when that fails.
    ImageLoad SetIcon(const std::string& png_path);

    // Size of the drawable area in pixels (the whole desktop while full screen).
    void DrawableSize(int& width, int& height) const;

    // For the platform's own services (the GL context); never used above the platform.
    void* SystemHandle() const { return handle_; }

private:
    NativeWindow(void* handle, int width, int height);

    void* handle_;
    int width_;
    int height_;
};

}  // namespace platform
