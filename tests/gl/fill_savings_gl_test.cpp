// The pixels the GL device spares, through the real device and read back from its picture: a
// quad drawn without blending where it is known to be opaque, the clear left out under an
// opaque floor, quads of clear fragments left out, and a frame that repeats the last one not
// drawn again. Each must leave the picture exactly as drawing everything would.
#include "engine/system/window.h"
#include "platform/gl_context.h"
#include "tests/support/shared_display.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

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
std::vector<DrawVertex> Quad(Box at, Box texels, std::uint32_t argb)
{
    const auto corner = [&](float x, float y, float u, float v) { return DrawVertex{x, y, 0, 1, argb, u, v}; };
    return {corner(at.left, at.top, texels.left, texels.top), corner(at.right, at.top, texels.right, texels.top),
            corner(at.left, at.bottom, texels.left, texels.bottom),
            corner(at.right, at.bottom, texels.right, texels.bottom)};
}

// Edges of the pixels first..last (whole numbers), nudged as the sprites' snapping nudges them.
Box Pixels(int left, int top, int right, int bottom)
{
    return {left - 0.5f + 0.1f, top - 0.5f + 0.1f, right + 0.5f + 0.1f, bottom + 0.5f + 0.1f};
}

const Box kWholeTexture{0, 0, 1, 1};

class FillSavingsGlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SystemConfig config;
        config.title = "Quillomant fill savings test";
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

// What blending the source over the destination gives, to a step of rounding: each channel
// of 0xAARRGGBB over 0xRRGGBB, alpha 0 leaving the destination (the fragment is discarded).
std::uint32_t Blended(std::uint32_t source, std::uint32_t destination, bool source_times_alpha)
{
    const double alpha = (source >> 24) / 255.0;
    if (alpha == 0)
        return destination & 0xFFFFFF;
    std::uint32_t result = 0;
    for (int shift : {16, 8, 0}) {
        const double s = ((source >> shift) & 0xFF) / 255.0;
        const double d = ((destination >> shift) & 0xFF) / 255.0;
        const double out = std::min(1.0, s * (source_times_alpha ? alpha : 1.0) + d * (1 - alpha));
        result |= static_cast<std::uint32_t>(out * 255 + 0.5) << shift;
    }
    return result;
}

bool Near(std::uint32_t a, std::uint32_t b)
{
    for (int shift : {16, 8, 0}) {
        if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 1)
            return false;
    }
    return true;
}

std::uint32_t Modulated(std::uint32_t texel, std::uint32_t colour)
{
    std::uint32_t result = 0;
    for (int shift : {24, 16, 8, 0}) {
        const double t = ((texel >> shift) & 0xFF) / 255.0;
        const double c = ((colour >> shift) & 0xFF) / 255.0;
        result |= static_cast<std::uint32_t>(t * c * 255 + 0.5) << shift;
    }
    return result;
}

// Texels: opaque red, green, blue, then one of alpha 0 (white, so that drawing it would show)
// and one of alpha 128. Quads in a row of their own each, 1:1 or twice as wide, under ALPHA
// and NONE: every pixel as blending gives it.
TEST_F(FillSavingsGlTest, AQuadShowsTheSameWhereverItsTexelsAndColourAreOpaqueOrNot)
{
    const std::vector<std::uint32_t> texels = {kRed, kGreen, kBlue, 0x00FFFFFF, 0x80FFFFFF};
    const platform::TextureId texture = gl_->CreateTexture(5, 1, texels.data());
    ASSERT_NE(texture, 0u);
    struct Case {
        const char* what;
        int first_texel;
        int texel_count;
        std::uint32_t argb;
        int scale;  // pixels a texel
    };
    const std::vector<Case> cases = {
        {"three opaque texels", 0, 3, kWhite, 1},
        {"the last texel clear", 1, 3, kWhite, 1},
        {"the last texel half", 2, 3, kWhite, 1},
        {"the first texel clear", 3, 2, kWhite, 1},
        {"opaque texels, colour at half", 0, 3, 0x80FFFFFF, 1},
        {"opaque texels, colour nearly opaque", 0, 3, 0xFEFFFFFF, 1},
        {"opaque texels twice as wide", 0, 3, kWhite, 2},
        {"clear and half texels twice as wide", 3, 2, kWhite, 2},
    };
    for (const BlendFactor source : {BlendFactor::SrcAlpha, BlendFactor::One}) {
        ASSERT_TRUE(gl_->BeginFrame(kGrey));
        for (std::size_t i = 0; i < cases.size(); ++i) {
            const Case& c = cases[i];
            const int row = 10 + static_cast<int>(i) * 4;
            const Box sampled{c.first_texel / 5.0f, 0, (c.first_texel + c.texel_count) / 5.0f, 1};
            Draw(Quad(Pixels(10, row, 10 + c.texel_count * c.scale - 1, row), sampled, c.argb), texture, source);
        }
        Read();
        for (std::size_t i = 0; i < cases.size(); ++i) {
            const Case& c = cases[i];
            for (int x = 0; x < c.texel_count * c.scale; ++x) {
                const std::uint32_t fragment = Modulated(texels[static_cast<std::size_t>(c.first_texel + x / c.scale)], c.argb);
                const std::uint32_t expected = Blended(fragment, kGrey, source == BlendFactor::SrcAlpha);
                const std::uint32_t seen = Pixel(10 + x, 10 + static_cast<int>(i) * 4);
                EXPECT_TRUE(Near(seen, expected)) << c.what << ", pixel " << x << ": " << std::hex << seen << " for "
                                                  << expected << (source == BlendFactor::One ? ", blend NONE" : ", blend ALPHA");
            }
        }
        gl_->Present();
    }
    gl_->DestroyTexture(texture);
}

TEST_F(FillSavingsGlTest, TheClearIsLeftOutOnlyWhereOpaqueQuadsDrawnFirstCoverEveryPixel)
{
    const auto left_half = Pixels(0, 0, 319, 479);
    // A picture of blue, then white quads covering all but a column or a row over a clear of
    // another colour: where no quad is, the clear shows, not the picture before.
    ASSERT_TRUE(gl_->BeginFrame(kRed));
    Draw(Quad(Pixels(0, 0, 639, 479), kWholeTexture, kBlue));
    gl_->Present();
    struct Uncovered {
        const char* what;
        std::uint32_t clear;
        std::vector<Box> quads;
        std::vector<std::pair<int, int>> cleared;
        std::pair<int, int> drawn;
    };
    const std::vector<Uncovered> cases = {
        {"the last column", kGreen, {left_half, Pixels(320, 0, 638, 479)}, {{639, 0}, {639, 479}}, {638, 240}},
        {"the bottom row", kBlue, {Pixels(0, 0, 639, 239), Pixels(0, 240, 639, 478)}, {{0, 479}, {639, 479}}, {320, 478}},
    };
    for (const Uncovered& c : cases) {
        ASSERT_TRUE(gl_->BeginFrame(c.clear));
        for (const Box& quad : c.quads)
            Draw(Quad(quad, kWholeTexture, kWhite));
        Read();
        for (const auto& [x, y] : c.cleared)
            EXPECT_EQ(Pixel(x, y), c.clear & 0xFFFFFF) << c.what << " is cleared at " << x << "," << y;
        EXPECT_EQ(Pixel(c.drawn.first, c.drawn.second), 0xFFFFFFu) << c.what;
        gl_->Present();
    }
    // A translucent quad first: the opaque ones after it do not spare the clear under it.
    ASSERT_TRUE(gl_->BeginFrame(kGreen));
    Draw(Quad(Pixels(0, 0, 9, 9), kWholeTexture, 0x80FF0000));
    Draw(Quad(Pixels(0, 0, 639, 479), kWholeTexture, kBlue));
    Draw(Quad(Pixels(630, 470, 639, 479), kWholeTexture, 0x80FF0000));
    Read();
    EXPECT_EQ(Pixel(0, 0), 0x0000FFu);
    EXPECT_EQ(Pixel(639, 479), 0x80007Fu) << "half red over blue";
    gl_->Present();
    // Every pixel covered: the picture is the quads'.
    ASSERT_TRUE(gl_->BeginFrame(kGreen));
    Draw(Quad(left_half, kWholeTexture, kWhite));
    Draw(Quad(Pixels(320, 0, 639, 479), kWholeTexture, kRed));
    Read();
    EXPECT_EQ(Pixel(0, 0), 0xFFFFFFu);
    EXPECT_EQ(Pixel(639, 479), 0xFF0000u);
    EXPECT_EQ(Pixel(320, 240), 0xFF0000u);
    EXPECT_EQ(Pixel(319, 240), 0xFFFFFFu);
    gl_->Present();
}

TEST_F(FillSavingsGlTest, QuadsOfFragmentsAllClearAreNotDrawnUnderAnyBlend)
{
    const std::vector<std::uint32_t> texels = {0x00FFFFFF, 0x00FFFFFF, kRed, kRed};
    const platform::TextureId texture = gl_->CreateTexture(2, 2, texels.data());
    ASSERT_NE(texture, 0u);
    const std::vector<std::pair<BlendFactor, BlendFactor>> blends = {
        {BlendFactor::One, BlendFactor::InvSrcAlpha},      {BlendFactor::SrcAlpha, BlendFactor::InvSrcAlpha},
        {BlendFactor::SrcAlpha, BlendFactor::One},         {BlendFactor::Zero, BlendFactor::InvSrcColor},
        {BlendFactor::Zero, BlendFactor::SrcColor},        {BlendFactor::InvDestColor, BlendFactor::InvSrcColor},
    };
    ASSERT_TRUE(gl_->BeginFrame(kGrey));
    for (const auto& [source, destination] : blends) {
        Draw(Quad(Pixels(0, 0, 99, 99), kWholeTexture, 0x00FFFFFF), 0, source, destination);
        Draw(Quad(Pixels(0, 0, 99, 99), Box{0, 0, 1, 0.5f}, kWhite), texture, source, destination);
    }
    const std::uint64_t before = gl_->DrawCalls();
    Read();
    EXPECT_EQ(gl_->DrawCalls(), before) << "nothing to draw";
    EXPECT_EQ(Pixel(50, 50), 0x404040u);
    gl_->Present();

    ASSERT_TRUE(gl_->BeginFrame(kGrey));
    Draw(Quad(Pixels(0, 0, 99, 99), Box{0, 0.5f, 1, 1}, kWhite), texture);
    Read();
    EXPECT_GT(gl_->DrawCalls(), before) << "the opaque row is drawn";
    EXPECT_EQ(Pixel(50, 50), 0xFF0000u);
    gl_->Present();
    gl_->DestroyTexture(texture);
}

TEST_F(FillSavingsGlTest, AFrameThatRepeatsTheLastIsPresentedWithoutDrawingAgain)
{
    if (!gl_->WindowKeepsPicture())
        GTEST_SKIP() << "this driver does not keep the back buffer across a present";
    std::vector<std::uint32_t> texels = {kWhite};
    platform::TextureId texture = gl_->CreateTexture(1, 1, texels.data());
    ASSERT_NE(texture, 0u);
    const auto frame = [&](std::uint32_t clear, std::uint32_t colour) {
        EXPECT_TRUE(gl_->BeginFrame(clear));
        Draw(Quad(Pixels(0, 0, 99, 99), kWholeTexture, colour), texture);
        Draw(Quad(Pixels(50, 50, 149, 149), kWholeTexture, colour & 0x80FFFFFF), texture);
        gl_->Present();
    };
    const auto read_after_present = [&](int x, int y) {
        Read();
        return Pixel(x, y);
    };
    frame(kGrey, kWhite);
    const std::uint64_t repeated = gl_->RepeatedFrames();
    const std::uint64_t calls = gl_->DrawCalls();
    frame(kGrey, kWhite);
    EXPECT_EQ(gl_->RepeatedFrames(), repeated + 1);
    EXPECT_EQ(gl_->DrawCalls(), calls) << "the repeat draws nothing";
    EXPECT_EQ(read_after_present(10, 10), 0xFFFFFFu) << "and shows the picture";
    EXPECT_EQ(read_after_present(200, 200), 0x404040u);

    frame(kGrey, 0xFF00FFFF);
    EXPECT_EQ(read_after_present(10, 10), 0x00FFFFu) << "a colour changed";
    frame(kBlue, 0xFF00FFFF);
    EXPECT_EQ(read_after_present(200, 200), 0x0000FFu) << "the clear changed";
    gl_->DestroyTexture(texture);
    texels = {kBlue};
    texture = gl_->CreateTexture(1, 1, texels.data());
    frame(kBlue, 0xFF00FFFF);
    EXPECT_EQ(read_after_present(10, 10), 0x0000FFu) << "the texture was made again";
    EXPECT_EQ(gl_->RepeatedFrames(), repeated + 1);
    gl_->DestroyTexture(texture);
}

}  // namespace
