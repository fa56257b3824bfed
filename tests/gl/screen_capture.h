#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>

#include "engine/graphics/graphics.h"
#include "engine/graphics/graphics_device.h"
#include "platform/image_file.h"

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
