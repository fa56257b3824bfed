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
#include "tests/support/shared_display.h"
#include "tests/support/temporary_folder.h"

// The real window and GL device, with the project folder as the working directory while it
// lives, so that data files name their paths as in the game.
class GlScreen {
public:
    explicit GlScreen(const char* title) : previous_(std::filesystem::current_path())
    {
        std::filesystem::current_path(QUILL_SOURCE_DIR);
        SystemConfig config;
        config.title = title;
        ready_ = OpenOnTheSharedDisplay(window_, config, graphics_);
    }
    ~GlScreen() { std::filesystem::current_path(previous_); }

    GlScreen(const GlScreen&) = delete;
    GlScreen& operator=(const GlScreen&) = delete;

    ::testing::AssertionResult IsReady() const { return ready_; }
    Graphics& GetGraphics() { return graphics_; }
    GraphicsDevice& Device() { return *graphics_.GetDevice(); }

private:
    std::filesystem::path previous_;
    Window window_;
    Graphics graphics_;
    ::testing::AssertionResult ready_ = ::testing::AssertionFailure();
};

// What a GL test expects at one pixel of the picture: its colour without alpha.
struct PixelProbe {
    int x, y;
    std::uint32_t rgb;
    const char* what;
};

// Ends the frame and reads the picture back through the snapshot Print Screen takes, written
// into a scratch folder, or into the folder QUILL_KEEP_SHOT names to keep it for a look.
inline bool CaptureFrame(Graphics& graphics, GraphicsDevice& device, const std::string& name, platform::ImageArgb& screen)
{
    TemporaryFolder scratch;
    const char* keep = std::getenv("QUILL_KEEP_SHOT");
    const std::filesystem::path shot = (keep ? std::filesystem::path(keep) : scratch.Path()) / (name + ".bmp");
    if (!device.SnapshotPresented(shot.c_str()) || !graphics.EndFrame())
        return false;
    const bool read = platform::DecodeImageFile(shot.string(), screen);
    return read && screen.width == 640 && screen.height == 480;
}

inline std::uint32_t PixelRgb(const platform::ImageArgb& screen, int x, int y)
{
    return screen.pixels[static_cast<std::size_t>(y * screen.width + x)] & 0xFFFFFFu;
}

// Pixels near white (every channel above 200) in the box: text.
inline int CountBrightPixels(const platform::ImageArgb& screen, int left, int top, int right, int bottom)
{
    int count = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            const std::uint32_t rgb = PixelRgb(screen, x, y);
            count += ((rgb >> 16) & 0xFF) > 200 && ((rgb >> 8) & 0xFF) > 200 && (rgb & 0xFF) > 200 ? 1 : 0;
        }
    return count;
}

// Pixels of white or yellow text in a box: red and green above 200, blue anything.
inline int CountLightTextPixels(const platform::ImageArgb& screen, int left, int top, int right, int bottom)
{
    int count = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            const std::uint32_t rgb = PixelRgb(screen, x, y);
            count += ((rgb >> 16) & 0xFF) > 200 && ((rgb >> 8) & 0xFF) > 200 ? 1 : 0;
        }
    return count;
}

inline void ExpectPixels(const platform::ImageArgb& screen, std::span<const PixelProbe> probes)
{
    for (const PixelProbe& probe : probes) {
        const std::uint32_t seen = PixelRgb(screen, probe.x, probe.y);
        EXPECT_EQ(seen, probe.rgb) << probe.what << " at " << probe.x << "," << probe.y << std::hex << " is " << seen;
    }
}
