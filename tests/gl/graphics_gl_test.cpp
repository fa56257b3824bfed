// Draws through the real GL device into its 640x480 picture and reads the pixels back.
#include "engine/graphics/bmp_file.h"
#include "engine/graphics/draw_list.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/graphics_device.h"
#include "engine/core/matrix.h"
#include "engine/graphics/piece.h"
#include "engine/graphics/rect_sprite.h"
#include "engine/graphics/texture.h"
#include "engine/system/window.h"
#include "tests/support/shared_display.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace {

// Fixture paths are rooted at QUILL_SOURCE_DIR, so the file found does not depend on the directory
// the test runs from.
std::string Fixture(const char* name)
{
    return std::string(QUILL_SOURCE_DIR) + "/tests/fixtures/graphics/" + name;
}

// The channels are ints, so bytes read from the picture and computed expectations compare
// directly. The defaulted == and the operator<< below let ASSERT_EQ compare two colours and print
// both when they differ.
struct Rgb {
    int r;
    int g;
    int b;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

std::ostream& operator<<(std::ostream& out, const Rgb& c)
{
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

// Each test gets its own window on the shared display and a fresh Graphics whose clear colour is
// kClear. Tests queue sprites, call DrawFrame once, then inspect pixels.
class GlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SystemConfig config;
        config.title = "Quillomant GL test";
        ASSERT_TRUE(OpenOnTheSharedDisplay(window_, config));
        graphics_ = std::make_unique<Graphics>();
        ASSERT_TRUE(graphics_->Init(window_));
        // Packs kClear as 0xAARRGGBB with full alpha: 200, 100, 50 give 0xFFC86432.
        Device().SetClearColor(0xFF000000 | kClear.r << 16 | kClear.g << 8 | kClear.b);
    }

    void TearDown() override
    {
        // Textures were made on the device that graphics_ owns, so they are released before it
        // goes.
        textures_.clear();
        graphics_.reset();
    }

    GraphicsDevice& Device() { return *graphics_->GetDevice(); }

    // Draws what is queued and reads the picture back.
    void DrawFrame()
    {
        // A failed EndFrame or ReadScreen stops the test before stale or empty pixels are
        // inspected.
        ASSERT_TRUE(graphics_->EndFrame());
        ASSERT_TRUE(Device().ReadScreen(screen_));
        // Pixel relies on this size: it flips y with 479 and indexes rows of 640 pixels.
        ASSERT_EQ(screen_.width, 640);
        ASSERT_EQ(screen_.height, 480);
    }

    // The read-back is stored bottom row first, in BGR. For y = 0 it reads stored row 479, and
    // p[2] is red.
    Rgb Pixel(int x, int y) const
    {
        const std::uint8_t* p = &screen_.bgr[static_cast<std::size_t>((479 - y) * screen_.row_bytes + x * 3)];
        return {p[2], p[1], p[0]};
    }

    // The key is set on the device before Load, so the load sees it. Key 0 is the default. EXPECT
    // rather than ASSERT lets a failed load still return its Texture, which textures_ keeps alive
    // until TearDown.
    const Texture* LoadTexture(const char* name, std::uint32_t key = 0)
    {
        Device().SetColorKey(key);
        auto texture = std::make_unique<Texture>();
        EXPECT_TRUE(texture->Load(Device(), Fixture(name)));
        textures_.push_back(std::move(texture));
        return textures_.back().get();
    }

    static constexpr Rgb kClear{200, 100, 50};

    Window window_;
    std::unique_ptr<Graphics> graphics_;
    std::vector<std::unique_ptr<Texture>> textures_;
    platform::ScreenImage screen_;
};

// Rounds, then clamps. An ADD result of 1.2 becomes 306 before it is clamped to 255.
int Clamp255(float value)
{
    return std::clamp(static_cast<int>(std::lround(value)), 0, 255);
}

// Six 10x10 quads start 20 pixels apart, and each centre pixel is checked against its formula over
// kClear with a tolerance of 2. For ALPHA red: 60*128/255 + 200*127/255 ≈ 30.1 + 99.6 = 129.7,
// expected 130. For NONE: 60 + 99.6 ≈ 160.
TEST_F(GlTest, EachBlendModeFollowsItsFactorFormula)
{
    const Color source(60, 120, 240, 128);
    const float s[3] = {60 / 255.0f, 120 / 255.0f, 240 / 255.0f};
    const float d[3] = {kClear.r / 255.0f, kClear.g / 255.0f, kClear.b / 255.0f};
    const float a = 128 / 255.0f;
    struct Case {
        BLEND_MODE mode;
        float (*channel)(float s, float d, float a);
    };
    const Case cases[] = {
        {BLEND_NONE, [](float s, float d, float a) { return s + d * (1 - a); }},
        {BLEND_ALPHA, [](float s, float d, float a) { return s * a + d * (1 - a); }},
        {BLEND_ADD, [](float s, float d, float a) { return s * a + d; }},
        {BLEND_SUB, [](float s, float d, float) { return d * (1 - s); }},
        {BLEND_MUL, [](float s, float d, float) { return d * s; }},
        {BLEND_REV, [](float s, float d, float) { return s * (1 - d) + d * (1 - s); }},
    };
    std::vector<std::unique_ptr<Tov::RectSprite>> quads;
    for (int i = 0; i < 6; ++i) {
        auto quad = std::make_unique<Tov::RectSprite>();
        quad->SetColor(source);
        quad->SetBlendMode(cases[i].mode);
        quad->QueueRect(Rect(i * 20.0f, 0, i * 20.0f + 10, 10));
        quads.push_back(std::move(quad));
    }
    DrawFrame();
    for (int i = 0; i < 6; ++i) {
        const Case& c = cases[i];
        Rgb expected{Clamp255(c.channel(s[0], d[0], a) * 255), Clamp255(c.channel(s[1], d[1], a) * 255),
                     Clamp255(c.channel(s[2], d[2], a) * 255)};
        Rgb actual = Pixel(i * 20 + 5, 5);
        EXPECT_NEAR(actual.r, expected.r, 2) << "mode " << c.mode << ": " << actual << " vs " << expected;
        EXPECT_NEAR(actual.g, expected.g, 2) << "mode " << c.mode << ": " << actual << " vs " << expected;
        EXPECT_NEAR(actual.b, expected.b, 2) << "mode " << c.mode << ": " << actual << " vs " << expected;
    }
}

// The 32x32 fixture holds a different colour in each texel. Position 10.49 snaps so that its first
// texel lands on pixel (11, 11). A ring of one pixel on every side must stay kClear.
TEST_F(GlTest, TexelsLandOnePerPixelAtTheSnappedPosition)
{
    const Texture* texture = LoadTexture("unique_texels.png");
    const Tov::RectPiece piece("unique", Rect(0, 0, 32, 32));
    Tov::RectSprite sprite;
    sprite.SetPiece(&piece, texture);
    sprite.QueueTransformed(Matrix::FromPosAngle(Vec2(10.49f, 10.49f), 0));
    DrawFrame();
    for (int y = 10; y <= 43; ++y) {
        for (int x = 10; x <= 43; ++x) {
            bool inside = x >= 11 && x <= 42 && y >= 11 && y <= 42;
            int tx = x - 11;
            int ty = y - 11;
            // The texel colour formula the fixture was built with. Texel (3, 5) gives (28, 44, 255
            // - 6*8 = 207).
            Rgb expected = inside ? Rgb{8 * tx + 4, 8 * ty + 4, 255 - ((tx ^ ty) * 8)} : kClear;
            ASSERT_EQ(Pixel(x, y), expected) << "pixel " << x << "," << y;
        }
    }
}

TEST_F(GlTest, ColourKeyedTexelsAreTransparent)
{
    // The fixture's three keyed texels, (0,0), (2,0) and (1,1), land on pixels (left+1, 1),
    // (left+3, 1) and (left+2, 2).
    const Texture* texture = LoadTexture("magenta_key.png", 0xFFFF00FF);
    const Tov::RectPiece piece("magenta", Rect(0, 0, 4, 2));
    // In NONE a keyed texel (0, 0, 0, 0) that reached the blender would leave the clear
    // colour as well; MUL would turn it black, so only a discarded fragment passes in all.
    const BLEND_MODE modes[] = {BLEND_NONE, BLEND_MUL, BLEND_SUB, BLEND_REV};
    std::vector<std::unique_ptr<Tov::RectSprite>> sprites;
    for (std::size_t i = 0; i < std::size(modes); ++i) {
        auto sprite = std::make_unique<Tov::RectSprite>();
        sprite->SetPiece(&piece, texture);
        sprite->SetBlendMode(modes[i]);
        const float left = 10.0f * static_cast<float>(i);
        sprite->QueueRect(Rect(left, 0, left + 4, 2));
        sprites.push_back(std::move(sprite));
    }
    DrawFrame();
    for (std::size_t i = 0; i < std::size(modes); ++i) {
        const int left = 10 * static_cast<int>(i);
        EXPECT_EQ(Pixel(left + 1, 1), kClear) << "mode " << modes[i];
        EXPECT_EQ(Pixel(left + 3, 1), kClear) << "mode " << modes[i];
        EXPECT_EQ(Pixel(left + 2, 2), kClear) << "mode " << modes[i];
    }
    // the texels as the fixture holds them, magenta 255,0,255 being the key
    EXPECT_EQ(Pixel(2, 1), (Rgb{10, 20, 30}));
    EXPECT_EQ(Pixel(4, 1), (Rgb{40, 50, 60}));
    EXPECT_EQ(Pixel(1, 2), (Rgb{70, 80, 90}));
    EXPECT_EQ(Pixel(4, 2), (Rgb{255, 0, 254}));  // not the key: one channel off
}

TEST_F(GlTest, ATextureWiderThanTheDeviceAllowsIsNotMadeAndItsSpriteDrawsNothing)
{
    // The limit must fall between 1024 and 20000, so that a 20000-wide texture is certain to be
    // refused.
    const int limit = Device().MaxTextureSize();
    ASSERT_GE(limit, 1024);
    ASSERT_LT(limit, 20000) << "the fixture is not too wide for this device";
    const std::vector<std::uint32_t> row(20000, 0xFF00FF00);
    // 0 is the id that means no texture was made.
    EXPECT_EQ(Device().CreateTexture(20000, 1, row.data()), 0u) << "the device refused it with a GL error";

    Texture wide;
    EXPECT_FALSE(wide.Load(Device(), Fixture("wide_20000x1.png")));
    const Tov::RectPiece piece("wide", Rect(0, 0, 16, 1));
    Tov::RectSprite sprite;
    sprite.SetPiece(&piece, &wide);
    sprite.SetBlendMode(BLEND_NONE);
    sprite.QueueRect(Rect(0, 0, 16, 8));
    DrawFrame();
    // The sprite's texture failed to load, so nothing covers the clear colour here.
    EXPECT_EQ(Pixel(4, 4), kClear);
}

// Edges 100..110 and 200..205 are nudged by 0.1 to 100.1..110.1 and 200.1..205.1. With pixel
// centres on whole numbers, only pixels 101..110 and 201..205 are covered. The scan reaches past
// each edge to prove nothing spills.
TEST_F(GlTest, UntexturedQuadCoversExactlyItsSnappedPixelsInItsColour)
{
    Tov::RectSprite quad;
    quad.SetColor(Color(10, 220, 30, 255));
    quad.QueueRect(Rect(100, 200, 110, 205));
    DrawFrame();
    const Rgb colour{10, 220, 30};
    for (int y = 199; y <= 207; ++y) {
        for (int x = 99; x <= 112; ++x) {
            bool inside = x >= 101 && x <= 110 && y >= 201 && y <= 205;
            ASSERT_EQ(Pixel(x, y), inside ? colour : kClear) << "pixel " << x << "," << y;
        }
    }
}

TEST_F(GlTest, ItemsAreDrawnInStablePriorityOrderAcrossTextureChanges)
{
    const Texture* texture = LoadTexture("unique_texels.png");
    const Tov::RectPiece first_texel("unique", Rect(0, 0, 1, 1));  // (4, 4, 255)
    struct Item {
        int priority;
        Color colour;
        bool textured;
    };
    // Lower priorities are drawn first, and equal priorities keep their queue order even when the
    // texture changes between them.
    const Item items[] = {
        {5, Color(255, 0, 0, 255), false},
        {-1, Color(0, 255, 0, 255), false},
        {5, Color(255, 255, 255, 255), true},
        {0, Color(0, 0, 255, 255), false},
        {5, Color(0, 0, 0, 255), false},
    };
    std::vector<std::unique_ptr<Tov::RectSprite>> sprites;
    for (std::size_t i = 0; i < std::size(items); ++i) {
        auto sprite = std::make_unique<Tov::RectSprite>();
        // Untextured sprites keep no piece and draw in their colour alone.
        if (items[i].textured)
            sprite->SetPiece(&first_texel, texture);
        sprite->SetColor(items[i].colour);
        sprite->SetPriority(items[i].priority);
        // each later item shifted right by 10, so each column shows the topmost item there
        sprite->QueueRect(Rect(100 + 10.0f * static_cast<float>(i), 100, 200, 120));
        sprites.push_back(std::move(sprite));
    }
    DrawFrame();
    // columns: item 0 alone, then where 0..1, 0..2, 0..3, 0..4 overlap
    EXPECT_EQ(Pixel(105, 110), (Rgb{255, 0, 0}));
    EXPECT_EQ(Pixel(115, 110), (Rgb{255, 0, 0}));    // priority 5 over -1
    EXPECT_EQ(Pixel(125, 110), (Rgb{4, 4, 255}));    // the later 5 over the earlier 5
    EXPECT_EQ(Pixel(135, 110), (Rgb{4, 4, 255}));    // 0 under both 5s
    EXPECT_EQ(Pixel(145, 110), (Rgb{0, 0, 0}));      // the last 5 on top
}

// Checks the snapshot file byte by byte. It has a 54-byte header, then rows of 640 BGR pixels with
// no padding (1920 bytes divide by 4), stored bottom row first.
TEST_F(GlTest, SnapshotStoresTheTopRowLastInBottomUpOrder)
{
    Tov::RectSprite corner;
    corner.SetColor(Color(1, 2, 3, 255));
    corner.QueueRect(Rect(-1, -1, 0, 0));  // snapped to -0.9 .. 0.1: pixel (0, 0) alone
    DrawFrame();
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "quill_gl_snapshot.bmp";
    ASSERT_TRUE(graphics_->WriteSnapshot(file.string()));
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // The file is removed before any assertion, so a failing check does not leave it behind.
    std::filesystem::remove(file);
    // 54 + 640*480*3 = 54 + 921600 = 921654.
    ASSERT_EQ(bytes.size(), 921654u);
    // The top screen row is the last stored row: 54 + 479*1920 = 919734.
    const std::size_t top_row = 54 + 479 * 640 * 3;
    EXPECT_EQ((Rgb{bytes[top_row + 2], bytes[top_row + 1], bytes[top_row]}), (Rgb{1, 2, 3}));
    EXPECT_EQ((Rgb{bytes[top_row + 5], bytes[top_row + 4], bytes[top_row + 3]}), kClear);
    // The first stored pixel is the bottom-left pixel (0, 479), which the quad does not reach.
    EXPECT_EQ((Rgb{bytes[56], bytes[55], bytes[54]}), kClear);
}

}  // namespace
