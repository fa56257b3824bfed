// The two ways a frame reaches the window: straight into a 640x480 drawable, or through the
// picture framebuffer scaled into a drawable of any other size. Both give the same picture.
#include "engine/core/matrix.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/graphics_device.h"
#include "engine/graphics/piece.h"
#include "engine/graphics/rect_sprite.h"
#include "engine/graphics/texture.h"
#include "engine/system/window.h"
#include "platform/frame_clock.h"
#include "platform/gl_context.h"
#include "platform/native_window.h"
#include "tests/gl/drawable_resize.h"
#include "tests/support/shared_display.h"
#include "tests/support/temporary_folder.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr std::uint32_t kClear = 0xC86432;  // 200, 100, 50

using Rows = std::vector<std::uint8_t>;  // bottom-up, blue-green-red, unpadded

// 0xRRGGBB of pixel (x, y), y counted downward from the top row.
std::uint32_t PixelOf(const Rows& rows, int width, int height, int x, int y)
{
    // Rows are stored bottom-up, so y is flipped: in a 640x480 picture, y 0 is buffer row 479,
    // starting at byte (479 * 640 + x) * 3. Rows have no padding, so each is width * 3 bytes.
    const std::uint8_t* p = &rows[(static_cast<std::size_t>(height - 1 - y) * width + x) * 3];
    // The bytes run blue, green, red, so p[2] is red and goes to the top byte of the 0xRRGGBB
    // value.
    return static_cast<std::uint32_t>(p[2]) << 16 | p[1] << 8 | p[0];
}

class PresentGlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SystemConfig config;
        config.title = "Quillomant present test";
        ASSERT_TRUE(OpenOnTheSharedDisplay(window_, config));
        // The factory keeps a raw pointer to the GL context it creates so the tests can ask
        // DrawsIntoWindow. Graphics owns that context, so gl_ is valid only while graphics_ lives.
        graphics_ = std::make_unique<Graphics>(
            [this](platform::NativeWindow* window) -> std::unique_ptr<platform::DrawDevice> {
                auto gl = platform::GlContext::Create(*window);
                gl_ = gl.get();
                return gl;
            },
            platform::FrameClock::CreateSystem());
        ASSERT_TRUE(graphics_->Init(window_));
        // The alpha byte is forced to 0xFF, so the clear colour is the opaque kClear.
        Device().SetClearColor(0xFF000000 | kClear);
        ASSERT_TRUE(texture_->Load(Device(), std::string(QUILL_SOURCE_DIR) + "/tests/fixtures/graphics/unique_texels.png"));
        texels_.SetPiece(&piece_, texture_.get());
        translucent_.SetColor(Color(60, 120, 240, 128));
        translucent_.SetBlendMode(BLEND_ALPHA);
        added_.SetColor(Color(40, 40, 200, 255));
        added_.SetBlendMode(BLEND_ADD);
        edge_.SetColor(Color(0, 255, 0, 255));
        edge_.SetBlendMode(BLEND_NONE);
    }

    void TearDown() override
    {
        // The texture was loaded on the graphics' device, so it is released before graphics_ is
        // reset.
        texture_.reset();
        graphics_.reset();
    }

    GraphicsDevice& Device() { return *graphics_->GetDevice(); }

    // Texels at their snapped place, two blended quads, and one that crosses the picture's
    // bottom right corner.
    void QueueKnownFrame()
    {
        // At 10.49 the texels must snap to whole pixels. The probes expect texel 0,0 at (11, 11)
        // and texel 31,0 at (42, 11), one pixel per texel.
        texels_.QueueTransformed(Matrix::FromPosAngle(Vec2(10.49f, 10.49f), 0));
        translucent_.QueueRect(Rect(100, 20, 300, 220));
        added_.QueueRect(Rect(200, 120, 400, 320));
        // This quad reaches past 640x480. The probes expect green at (639, 479) and the clear
        // colour at (598, 479), just left of the quad.
        edge_.QueueRect(Rect(600, 440, 700, 520));
    }

    // What the game's Print Screen writes: asked between frames, of the picture presented.
    Rows PrintScreen()
    {
        const std::filesystem::path file = folder_ / "print_screen.bmp";
        EXPECT_TRUE(Device().SnapshotPresented(file.c_str()));
        // The next frame queues the same known picture, so every snapshot and readback in a case
        // compares against one picture.
        QueueKnownFrame();
        EXPECT_TRUE(graphics_->EndFrame());
        const std::string bytes = ReadFile(file);
        // A 54-byte header plus 640 * 480 * 3 = 921600 pixel bytes, with no row padding since 1920
        // is a multiple of 4.
        EXPECT_EQ(bytes.size(), 54u + 640u * 480u * 3u) << "a whole 640x480 BMP file";
        std::filesystem::remove(file);
        // A file shorter than its header gives empty rows, which fail the size check in the test
        // instead of slicing past the end.
        return bytes.size() < 54 ? Rows{} : Rows(bytes.begin() + 54, bytes.end());
    }

    // What a crash report between frames reads.
    Rows ReadAfterPresent()
    {
        platform::ScreenImage image;
        EXPECT_TRUE(Device().ReadScreen(image));
        // 640 * 3 = 1920 bytes per row means the read rows are unpadded like Rows.
        EXPECT_EQ(image.row_bytes, 640 * 3);
        return image.bgr;
    }

    // The window's own pixels as the last present left them, bottom-up.
    static Rows WindowPixels(int width, int height)
    {
        Rows rows(static_cast<std::size_t>(width) * height * 3);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        // Pack alignment 1 keeps rows unpadded for every width. At 642 pixels a row is 1926 bytes,
        // which the default alignment of 4 would pad to 1928.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width, height, GL_BGR, GL_UNSIGNED_BYTE, rows.data());
        return rows;
    }

    Window window_;
    std::unique_ptr<Graphics> graphics_;
    // Not owning: graphics_ owns the context this points to.
    platform::GlContext* gl_ = nullptr;
    std::unique_ptr<Texture> texture_ = std::make_unique<Texture>();
    Tov::RectPiece piece_{"unique", Rect(0, 0, 32, 32)};
    Tov::RectSprite texels_;
    Tov::RectSprite translucent_;
    Tov::RectSprite added_;
    Tov::RectSprite edge_;
    TemporaryFolder folder_;
};

TEST_F(PresentGlTest, APictureOfTheWindowsSizeIsDrawnIntoTheWindowAndAnyOtherIsScaledWithTheSamePixels)
{
    struct Case {
        int width;
        int height;
        bool into_window;
    };
    const Case cases[] = {
        {640, 480, true},
        {800, 480, false},  // bars left and right
        {640, 600, false},  // bars above and below
        {320, 240, false},  // half size
        {640, 480, true},   // and back
    };
    Rows reference;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        ResizeDrawable(window_, c.width, c.height);
        QueueKnownFrame();
        ASSERT_TRUE(graphics_->EndFrame());
        EXPECT_EQ(gl_->DrawsIntoWindow(), c.into_window);
        const Rows printed = PrintScreen();
        const Rows read = ReadAfterPresent();
        ASSERT_EQ(printed.size(), 640u * 480u * 3u);
        // The first case's Print Screen picture becomes the reference, and every later case and
        // readback must match it byte for byte.
        if (reference.empty())
            reference = printed;
        EXPECT_TRUE(printed == reference) << "Print Screen's picture";
        EXPECT_TRUE(read == reference) << "the picture read after the present";
    }

    struct Probe {
        int x, y;
        std::uint32_t rgb;
        const char* what;
    };
    const Probe probes[] = {
        {0, 0, kClear, "clear colour"},
        {11, 11, 0x0404FF, "texel 0,0 at the top left"},
        {42, 11, 0xFC0407, "texel 31,0"},
        {11, 42, 0x04FC07, "texel 0,31 below it"},
        {150, 50, 0x826E91, "alpha blended"},
        {350, 250, 0xF08CFA, "added"},
        {250, 150, 0xAA96FF, "alpha blended, then added"},
        {639, 479, 0x00FF00, "the quad across the corner"},
        {598, 479, kClear, "left of it"},
    };
    for (const Probe& probe : probes) {
        const std::uint32_t seen = PixelOf(reference, 640, 480, probe.x, probe.y);
        EXPECT_EQ(seen, probe.rgb) << probe.what << " at " << probe.x << "," << probe.y << std::hex << " is " << seen;
    }
}

TEST_F(PresentGlTest, AScaledPictureFillsTheLargestFourByThreeAreaCentredAmidBlackBars)
{
    struct Case {
        int width;
        int height;
        int left;  // of the 1:1 picture in the window
        int top;
    };
    // An odd bar's extra row goes to the top: the picture sits on whole rows from the bottom.
    const Case cases[] = {{800, 480, 80, 0}, {640, 600, 0, 60}, {642, 480, 1, 0}, {640, 483, 0, 2}};
    QueueKnownFrame();
    ASSERT_TRUE(graphics_->EndFrame());
    const Rows picture = ReadAfterPresent();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        ResizeDrawable(window_, c.width, c.height);
        for (int frame = 0; frame < 2; ++frame) {
            QueueKnownFrame();
            ASSERT_TRUE(graphics_->EndFrame());
        }
        const Rows window = WindowPixels(c.width, c.height);
        int wrong = 0;
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width; ++x) {
                // Pixels outside the 640x480 picture must be the black of the bars.
                const bool inside = x >= c.left && x < c.left + 640 && y >= c.top && y < c.top + 480;
                const std::uint32_t expected = inside ? PixelOf(picture, 640, 480, x - c.left, y - c.top) : 0;
                const std::uint32_t seen = PixelOf(window, c.width, c.height, x, y);
                // Every mismatch is counted, but only the first five are reported, to keep the log
                // short.
                if (seen != expected && wrong++ < 5)
                    ADD_FAILURE() << "window pixel " << x << "," << y << std::hex << " is " << seen << ", not "
                                  << expected;
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

}  // namespace
