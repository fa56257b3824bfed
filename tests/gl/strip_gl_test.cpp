// Strips of every length, batches of every size and line strips through the real GL
// device, read back from its picture.
#include "engine/graphics/graphics.h"
#include "engine/graphics/graphics_device.h"
#include "engine/graphics/vertex.h"
#include "engine/system/window.h"
#include "tests/support/shared_display.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

constexpr std::uint32_t kClear = 0xFF000000;

class StripTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SystemConfig config;
        config.title = "Quillomant strip test";
        ASSERT_TRUE(OpenOnTheSharedDisplay(window_, config));
        graphics_ = std::make_unique<Graphics>();
        ASSERT_TRUE(graphics_->Init(window_));
        Device().SetClearColor(kClear);
        Device().SetBlendMode(BLEND_ALPHA);
        Device().SetTexture(nullptr);
    }

    GraphicsDevice& Device() { return *graphics_->GetDevice(); }

    void BeginFrame() { ASSERT_TRUE(Device().BeginFrame()); }

    void ReadBack()
    {
        ASSERT_TRUE(Device().ReadScreen(screen_));
        ASSERT_TRUE(Device().EndFrame());
    }

    // 0xRRGGBB of the pixel, y counted downward from the top row.
    std::uint32_t Pixel(int x, int y) const
    {
        const std::uint8_t* p = &screen_.bgr[static_cast<std::size_t>((479 - y) * screen_.row_bytes + x * 3)];
        return static_cast<std::uint32_t>(p[2]) << 16 | p[1] << 8 | p[0];
    }

    static Vertex At(float x, float y, std::uint32_t rgb)
    {
        Vertex vertex;
        vertex.x = x;
        vertex.y = y;
        vertex.diffuse = Color(static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                               static_cast<std::uint8_t>(rgb), 255);
        return vertex;
    }

    Window window_;
    std::unique_ptr<Graphics> graphics_;
    platform::ScreenImage screen_;
};

// A band of triangles 20 pixels high, vertices alternating top and bottom every 20 pixels:
// triangle i covers the upper left half of column i / 2 when i is even, the lower right
// half when it is odd.
TEST_F(StripTest, StripOfAnyLengthDrawsEachOfItsTriangles)
{
    for (int count = 3; count <= 8; ++count) {
        BeginFrame();
        std::vector<Vertex> strip;
        for (int i = 0; i < count; ++i)
            strip.push_back(At(100.1f + 20.0f * static_cast<float>(i / 2), i % 2 == 0 ? 100.1f : 120.1f, 0x40C020));
        Device().Draw(platform::Primitive::TriangleStrip, strip.data(), count);
        ReadBack();
        for (int triangle = 0; triangle < 7; ++triangle) {
            const int column = 100 + 20 * (triangle / 2);
            const bool upper = triangle % 2 == 0;
            const int x = column + (upper ? 4 : 15);
            const int y = upper ? 104 : 115;
            const bool drawn = triangle < count - 2;
            EXPECT_EQ(Pixel(x, y), drawn ? 0x40C020u : 0u)
                << count << " vertices, triangle " << triangle << " at " << x << "," << y;
        }
    }
}

// One pixel per quad: a first batch of more quads than one draw call takes and more bytes
// than the vertex stream first holds, then batches cut by blend changes that run past the
// stream's end; twice, so the second frame runs on the grown stream.
TEST_F(StripTest, EveryQuadOfHugeBatchesLandsOnItsPixel)
{
    constexpr int kQuads = 640 * 45;
    constexpr int kBatchEnds[] = {20000, 22000, 24000, kQuads};
    auto colour = [](int quad) { return 0x100000u * static_cast<std::uint32_t>(quad % 13 + 2) | 0x00FF00u; };
    for (int frame = 0; frame < 2; ++frame) {
        BeginFrame();
        int first_quad = 0;
        for (int batch = 0; batch < 4; ++batch) {
            Device().SetBlendMode(batch % 2 == 0 ? BLEND_ALPHA : BLEND_NONE);
            std::vector<Vertex> quads;
            for (int quad = first_quad; quad < kBatchEnds[batch]; ++quad) {
                // pixel centres lie on whole coordinates
                const float left = static_cast<float>(quad % 640) - 0.9f;
                const float top = static_cast<float>(quad / 640) - 0.9f;
                for (float dy : {0.0f, 1.0f}) {
                    for (float dx : {0.0f, 1.0f})
                        quads.push_back(At(left + dx, top + dy, colour(quad)));
                }
            }
            for (std::size_t first = 0; first < quads.size(); first += 4)
                Device().Draw(platform::Primitive::TriangleStrip, &quads[first], 4);
            first_quad = kBatchEnds[batch];
        }
        ReadBack();
        int wrong = 0;
        for (int quad = 0; quad < kQuads; ++quad) {
            if (Pixel(quad % 640, quad / 640) != colour(quad) && ++wrong <= 5)
                ADD_FAILURE() << "frame " << frame << ", quad " << quad;
        }
        EXPECT_EQ(wrong, 0) << "frame " << frame;
        EXPECT_EQ(Pixel(0, kQuads / 640), 0u) << "below the last row";
    }
}

TEST_F(StripTest, LineStripDrawsEachSegment)
{
    BeginFrame();
    const Vertex line[] = {At(50.1f, 300.1f, 0xFF8000), At(150.1f, 300.1f, 0xFF8000), At(150.1f, 400.1f, 0xFF8000)};
    Device().Draw(platform::Primitive::LineStrip, line, 3);
    ReadBack();
    EXPECT_EQ(Pixel(100, 300), 0xFF8000u);
    EXPECT_EQ(Pixel(150, 350), 0xFF8000u);
    EXPECT_EQ(Pixel(100, 350), 0u);
}

}  // namespace
