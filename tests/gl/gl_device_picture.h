#pragma once

// The GL device alone on the real window, drawn with quads as sprites send them, and its
// picture read back.
#include "engine/system/window.h"
#include "platform/gl_context.h"
#include "tests/support/shared_display.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace gl_device_picture {

using platform::BlendFactor;
using platform::DrawVertex;
using platform::GlContext;
using platform::Primitive;

constexpr std::uint32_t kRed = 0xFFFF0000;
constexpr std::uint32_t kGreen = 0xFF00FF00;
constexpr std::uint32_t kBlue = 0xFF0000FF;
constexpr std::uint32_t kWhite = 0xFFFFFFFF;
constexpr std::uint32_t kGrey = 0xFF404040;

struct Box {
    float left, top, right, bottom;  // pixel edges, as sprites put them (centres at whole numbers)
};

// A quad in strip order (top left, top right, bottom left, bottom right) as sprites send it.
inline std::vector<DrawVertex> Quad(Box at, Box texels, std::uint32_t argb)
{
    const auto corner = [&](float x, float y, float u, float v) { return DrawVertex{x, y, 0, 1, argb, u, v}; };
    return {corner(at.left, at.top, texels.left, texels.top), corner(at.right, at.top, texels.right, texels.top),
            corner(at.left, at.bottom, texels.left, texels.bottom),
            corner(at.right, at.bottom, texels.right, texels.bottom)};
}

// Edges of the pixels first..last (whole numbers), nudged as the sprites' snapping nudges them.
inline Box Pixels(int left, int top, int right, int bottom)
{
    return {left - 0.5f + 0.1f, top - 0.5f + 0.1f, right + 0.5f + 0.1f, bottom + 0.5f + 0.1f};
}

inline constexpr Box kWholeTexture{0, 0, 1, 1};

// Whether two 0xRRGGBB colours differ by no more than a step of rounding in each channel.
inline bool Near(std::uint32_t a, std::uint32_t b)
{
    for (int shift : {16, 8, 0}) {
        if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 1)
            return false;
    }
    return true;
}

class GlDevicePictureTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SystemConfig config;
        config.title = "Quillomant GL device picture test";
        ASSERT_TRUE(OpenOnTheSharedDisplay(window_, config));
        gl_ = GlContext::Create(*window_.GetNativeWindow());
        ASSERT_NE(gl_, nullptr);
    }

    void Draw(const std::vector<DrawVertex>& quad, platform::TextureId texture = 0,
              BlendFactor source = BlendFactor::SrcAlpha, BlendFactor destination = BlendFactor::InvSrcAlpha)
    {
        gl_->SetBlend(source, destination);
        gl_->BindTexture(texture);
        gl_->Draw(Primitive::TriangleStrip, quad.data(), static_cast<int>(quad.size()));
    }

    void Read()
    {
        ASSERT_TRUE(gl_->ReadScreen(screen_));
    }

    // 0xRRGGBB of the pixel, y counted downward from the top row.
    std::uint32_t Pixel(int x, int y) const
    {
        const std::uint8_t* p = &screen_.bgr[static_cast<std::size_t>((479 - y) * screen_.row_bytes + x * 3)];
        return static_cast<std::uint32_t>(p[2]) << 16 | p[1] << 8 | p[0];
    }

    Window window_;
    std::unique_ptr<GlContext> gl_;
    platform::ScreenImage screen_;
};

}  // namespace gl_device_picture
