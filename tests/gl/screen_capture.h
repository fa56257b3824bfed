#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>

#include "engine/graphics/graphics.h"
#include "engine/graphics/graphics_device.h"
#include "engine/system/window.h"
#include "platform/image_file.h"

// The real window and GL device, with the project folder as the working directory while it
// lives, so that data files name their paths as in the game.
class GlScreen {
public:
    explicit GlScreen(const char* title) : previous_(std::filesystem::current_path())
    {
        std::filesystem::current_path(QUILL_SOURCE_DIR);
        SystemConfig config;
        config.title = title;
        ready_ = window_.Create(config) && graphics_.Init(window_);
    }
    ~GlScreen() { std::filesystem::current_path(previous_); }

    GlScreen(const GlScreen&) = delete;
    GlScreen& operator=(const GlScreen&) = delete;

    bool IsReady() const { return ready_; }
    Graphics& GetGraphics() { return graphics_; }
    GraphicsDevice& Device() { return *graphics_.GetDevice(); }

private:
    std::filesystem::path previous_;
    Window window_;
    Graphics graphics_;
    bool ready_ = false;
};

// What a GL test expects at one pixel of the picture: its colour without alpha.
struct PixelProbe {
    int x, y;
    std::uint32_t rgb;
    const char* what;
};

// Ends the frame and reads the picture back through a snapshot in the temporary folder,
// which stays there for a look when QUILL_KEEP_SHOT is set.
inline bool CaptureFrame(Graphics& graphics, GraphicsDevice& device, const std::string& name, platform::ImageArgb& screen)
{
    const std::filesystem::path shot = std::filesystem::temp_directory_path() / (name + ".bmp");
    if (!graphics.EndFrame() || !device.Snapshot(shot.c_str()))
        return false;
    const bool read = platform::DecodeImageFile(shot.string(), screen);
    if (std::getenv("QUILL_KEEP_SHOT") == nullptr)
        std::filesystem::remove(shot);
    return read && screen.width == 640 && screen.height == 480;
}

inline std::uint32_t PixelRgb(const platform::ImageArgb& screen, int x, int y)
{
    return screen.pixels[static_cast<std::size_t>(y * screen.width + x)] & 0xFFFFFFu;
}

inline void ExpectPixels(const platform::ImageArgb& screen, std::span<const PixelProbe> probes)
{
    for (const PixelProbe& probe : probes) {
        const std::uint32_t seen = PixelRgb(screen, probe.x, probe.y);
        EXPECT_EQ(seen, probe.rgb) << probe.what << " at " << probe.x << "," << probe.y << std::hex << " is " << seen;
    }
}
