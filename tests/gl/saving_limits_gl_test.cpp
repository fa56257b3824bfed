// Where the GL device's savings must give way, through the real device and read back from its
// picture: texels it never measured, quads that fade out, runs that mix blended and unblended
// quads, a clear under translucent quads, and frames that only look like the last one.
#include "tests/gl/drawable_resize.h"
#include "tests/gl/gl_device_picture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

using namespace gl_device_picture;

using SavingLimitsGlTest = GlDevicePictureTest;

// Quads of a texture too large to measure sample texels that are clear: whether the quad
// lies along the axes or is turned, they leave the clear colour showing.
TEST_F(SavingLimitsGlTest, TheClearTexelsOfATextureTooLargeToMeasureStayClear)
{
    ASSERT_GE(gl_->MaxTextureSize(), 2048);
    // 1024 x 1025: opaque red but for the first texel of each row, which is clear.
    std::vector<std::uint32_t> tall(std::size_t{1024} * 1025, kRed);
    for (std::size_t row = 0; row < 1025; ++row)
        tall[row * 1024] = 0x00FFFFFF;
    const platform::TextureId tall_texture = gl_->CreateTexture(1024, 1025, tall.data());
    ASSERT_NE(tall_texture, 0u);
    const std::vector<std::uint32_t> clear(std::size_t{2048} * 1024, 0x00FFFFFF);
    const platform::TextureId wide_texture = gl_->CreateTexture(2048, 1024, clear.data());
    ASSERT_NE(wide_texture, 0u);

    ASSERT_TRUE(gl_->BeginFrame(kGrey));
    // Texels 0..3 of the first row, one a pixel.
    Draw(Quad(Pixels(10, 10, 13, 10), Box{0, 0, 4 / 1024.0f, 1 / 1025.0f}, kWhite), tall_texture);
    // A square of 100 pixels turned by 30 degrees around (320, 240).
    std::vector<DrawVertex> turned = Quad(Pixels(270, 190, 369, 289), kWholeTexture, kWhite);
    for (DrawVertex& corner : turned) {
        const float x = corner.x - 320;
        const float y = corner.y - 240;
        corner.x = 320 + x * std::cos(0.5236f) - y * std::sin(0.5236f);
        corner.y = 240 + x * std::sin(0.5236f) + y * std::cos(0.5236f);
    }
    Draw(turned, wide_texture);
    Read();
    EXPECT_EQ(Pixel(10, 10), 0x404040u) << "the clear texel of the 1024 x 1025 texture";
    EXPECT_EQ(Pixel(11, 10), 0xFF0000u) << "its opaque texel next to it";
    EXPECT_EQ(Pixel(320, 240), 0x404040u) << "the turned quad of the clear 2048 x 1024 texture";
    EXPECT_EQ(Pixel(320, 300), 0x404040u) << "the turned quad's corner";
    gl_->Present();
    gl_->DestroyTexture(wide_texture);
    gl_->DestroyTexture(tall_texture);
}

// A trail's tail: white fading to alpha 0 towards the right, over grey. Its vertices on one
// side are clear, the quad is not.
TEST_F(SavingLimitsGlTest, AQuadFadingToClearOnOneSideIsDrawn)
{
    ASSERT_TRUE(gl_->BeginFrame(kGrey));
    std::vector<DrawVertex> tail = Quad(Pixels(0, 0, 99, 9), kWholeTexture, kWhite);
    tail[1].argb = tail[3].argb = 0x00FFFFFF;
    Draw(tail);
    std::vector<DrawVertex> faded_bottom = Quad(Pixels(0, 20, 99, 29), kWholeTexture, kWhite);
    faded_bottom[2].argb = faded_bottom[3].argb = 0x00FFFFFF;
    Draw(faded_bottom, 0, BlendFactor::SrcAlpha, BlendFactor::One);
    Read();
    // Grey to white, channel by channel alike: the blue channel tells.
    const auto brightness = [&](int x, int y) { return static_cast<int>(Pixel(x, y) & 0xFF); };
    EXPECT_GE(brightness(0, 5), 0xFC) << "opaque at its left";
    EXPECT_NEAR(brightness(50, 5), 0x40 + (0xFF - 0x40) / 2, 4) << "halfway";
    EXPECT_EQ(brightness(99, 5), 0x40 + 1) << "nearly clear at its right";
    EXPECT_GE(brightness(50, 20), 0xFF) << "added whole at its top";
    EXPECT_NEAR(brightness(50, 25), 0x40 + 0xFF * 46 / 100, 4) << "nearly half added in its middle";
    gl_->Present();
}

// Runs of one texture and one blend, cut where a quad known to be opaque (drawn without
// blending) meets a translucent one: each translucent quad is still blended.
TEST_F(SavingLimitsGlTest, OpaqueAndTranslucentQuadsOfOneRunAreDrawnAsSeparateDraws)
{
    struct Case {
        const char* what;
        std::vector<std::uint32_t> colours;  // one quad each, left to right
        std::uint64_t draws;
    };
    const std::vector<Case> cases = {
        {"translucent after opaque", {kRed, 0x80FF0000}, 2},
        {"opaque after translucent", {0x80FF0000, kRed}, 2},
        {"opaque between translucent ones", {0x80FF0000, kRed, 0x80FF0000}, 3},
        {"alike", {kRed, kRed, kRed}, 1},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(gl_->BeginFrame(kBlue));
        gl_->SetBlend(BlendFactor::SrcAlpha, BlendFactor::InvSrcAlpha);
        for (std::size_t i = 0; i < c.colours.size(); ++i) {
            const int left = 10 + static_cast<int>(i) * 20;
            const std::vector<DrawVertex> quad = Quad(Pixels(left, 10, left + 9, 19), kWholeTexture, c.colours[i]);
            gl_->Draw(Primitive::TriangleStrip, quad.data(), 4);
        }
        const std::uint64_t before = gl_->DrawCalls();
        Read();
        EXPECT_EQ(gl_->DrawCalls() - before, c.draws) << c.what;
        for (std::size_t i = 0; i < c.colours.size(); ++i) {
            const std::uint32_t expected = c.colours[i] == kRed ? 0xFF0000u : 0x80007Fu;
            EXPECT_TRUE(Near(Pixel(15 + static_cast<int>(i) * 20, 15), expected))
                << c.what << ", quad " << i << ": " << std::hex << Pixel(15 + static_cast<int>(i) * 20, 15);
        }
        gl_->Present();
    }
}

// After a blue picture, frames whose first quad covers the whole picture but lets it show
// through: half red by its colour, or by its texels. Under it is the frame's clear.
TEST_F(SavingLimitsGlTest, ATranslucentQuadOverTheWholePictureDrawnFirstKeepsTheClear)
{
    const std::uint32_t half_red = 0x80FF0000;
    const platform::TextureId half_texels = gl_->CreateTexture(1, 1, &half_red);
    ASSERT_NE(half_texels, 0u);
    struct Case {
        const char* what;
        platform::TextureId texture;
        std::uint32_t colour;
    };
    for (const Case& c : {Case{"by its colour", 0, half_red}, Case{"by its texels", half_texels, kWhite}}) {
        ASSERT_TRUE(gl_->BeginFrame(kRed));
        Draw(Quad(Pixels(0, 0, 639, 479), kWholeTexture, kBlue));
        gl_->Present();
        ASSERT_TRUE(gl_->BeginFrame(kGreen));
        Draw(Quad(Pixels(0, 0, 639, 479), kWholeTexture, c.colour), c.texture);
        Draw(Quad(Pixels(0, 0, 639, 479), kWholeTexture, 0x00FFFFFF));
        Read();
        for (const auto& [x, y] : {std::pair{0, 0}, std::pair{320, 240}, std::pair{639, 479}})
            EXPECT_TRUE(Near(Pixel(x, y), 0x807F00)) << c.what << " at " << x << "," << y << ": " << std::hex << Pixel(x, y);
        gl_->Present();
    }
    gl_->DestroyTexture(half_texels);
}

class RepeatedFrameGlTest : public GlDevicePictureTest {
protected:
    void SetUp() override
    {
        GlDevicePictureTest::SetUp();
        if (!HasFatalFailure() && !gl_->WindowKeepsPicture())
            GTEST_SKIP() << "this driver does not keep the back buffer across a present";
    }

    // A frame of one quad over pixels 10..19, 10..19, presented; whether it was drawn.
    bool Frame(Box texels, platform::TextureId texture, std::uint32_t clear = kGrey)
    {
        EXPECT_TRUE(gl_->BeginFrame(clear));
        Draw(Quad(Pixels(10, 10, 19, 19), texels, kWhite), texture);
        const std::uint64_t repeated = gl_->RepeatedFrames();
        gl_->Present();
        return gl_->RepeatedFrames() == repeated;
    }

    // The picture the last present left, read between frames.
    std::uint32_t Shown(int x, int y)
    {
        Read();
        return Pixel(x, y);
    }
};

TEST_F(RepeatedFrameGlTest, AFrameSamplingAnotherTextureIsDrawn)
{
    const platform::TextureId red = gl_->CreateTexture(1, 1, &kRed);
    const platform::TextureId blue = gl_->CreateTexture(1, 1, &kBlue);
    ASSERT_NE(red, 0u);
    ASSERT_NE(blue, 0u);
    Frame(kWholeTexture, red);
    EXPECT_FALSE(Frame(kWholeTexture, red)) << "the same frame repeats";
    EXPECT_TRUE(Frame(kWholeTexture, blue));
    EXPECT_EQ(Shown(15, 15), 0x0000FFu);
    gl_->DestroyTexture(blue);
    gl_->DestroyTexture(red);
}

// A destroyed texture's name may come back with other texels, and the driver alone knows
// when: after any texture is destroyed, the next frame is drawn even if it asks for the last.
TEST_F(RepeatedFrameGlTest, AFrameAfterATextureWasDestroyedIsDrawnAgain)
{
    const platform::TextureId red = gl_->CreateTexture(1, 1, &kRed);
    ASSERT_NE(red, 0u);
    Frame(kWholeTexture, red);
    ASSERT_FALSE(Frame(kWholeTexture, red)) << "the same frame repeats";
    const platform::TextureId gone = gl_->CreateTexture(1, 1, &kBlue);
    ASSERT_NE(gone, 0u);
    gl_->DestroyTexture(gone);
    EXPECT_TRUE(Frame(kWholeTexture, red)) << "a frame after a texture was destroyed";
    EXPECT_FALSE(Frame(kWholeTexture, red)) << "and the one after it repeats again";
    EXPECT_EQ(Shown(15, 15), 0xFF0000u);
    gl_->DestroyTexture(red);
}

// Texels red, green, blue, white: a sprite's pieces side by side, or a strip scrolled.
TEST_F(RepeatedFrameGlTest, AFrameWhoseTextureCoordinatesAloneChangedIsDrawn)
{
    const std::vector<std::uint32_t> texels = {kRed, kGreen, kBlue, kWhite};
    const platform::TextureId strip = gl_->CreateTexture(4, 1, texels.data());
    ASSERT_NE(strip, 0u);
    struct Step {
        const char* what;
        Box texels;
        std::uint32_t shown;
    };
    const std::vector<Step> steps = {
        {"the first piece", {0, 0, 0.25f, 1}, 0xFF0000},
        {"the next piece", {0.25f, 0, 0.5f, 1}, 0x00FF00},
        {"the piece after", {0.5f, 0, 0.75f, 1}, 0x0000FF},
        {"scrolled by a texel and a quarter", {0.3125f, 0, 0.5625f, 1}, 0x00FF00},
        {"scrolled on past the end", {1.75f, 0, 2, 1}, 0xFFFFFF},
    };
    for (const Step& step : steps) {
        Frame(step.texels, strip);
        EXPECT_FALSE(Frame(step.texels, strip)) << step.what << ", once more, repeats";
        EXPECT_EQ(Shown(15, 15), step.shown) << step.what;
    }
    gl_->DestroyTexture(strip);
}

// The window is the target at 640 x 480 and the picture at any other size: a frame asking
// for what the other target showed is drawn on its own.
TEST_F(RepeatedFrameGlTest, AFrameOnAnotherTargetIsDrawnAfterAResizeAndAfterTheResizeBack)
{
    const std::uint32_t half = 0x80FF0000;
    const platform::TextureId texture = gl_->CreateTexture(1, 1, &half);
    ASSERT_NE(texture, 0u);
    // Half red over grey, which no target shows by chance.
    const auto expect_shown = [&](const char* what) {
        EXPECT_EQ(Shown(15, 15), 0xA02020u) << what;
        EXPECT_EQ(Shown(25, 25), 0x404040u) << what;
    };
    Frame(kWholeTexture, texture);
    ASSERT_FALSE(Frame(kWholeTexture, texture));
    ASSERT_TRUE(gl_->DrawsIntoWindow());
    ResizeDrawable(window_, 800, 600);
    EXPECT_TRUE(Frame(kWholeTexture, texture)) << "the new picture";
    EXPECT_FALSE(gl_->DrawsIntoWindow());
    expect_shown("in the picture");
    ResizeDrawable(window_, 640, 480);
    EXPECT_TRUE(Frame(kWholeTexture, texture)) << "the window again";
    EXPECT_TRUE(gl_->DrawsIntoWindow());
    expect_shown("in the window");
    ResizeDrawable(window_, 800, 600);
    ResizeDrawable(window_, 640, 480);
    Frame(kWholeTexture, texture);
    expect_shown("in the window, resized and back between two frames");
    gl_->DestroyTexture(texture);
}

}  // namespace
