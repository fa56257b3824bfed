// Draws a text with the game's main font on the real GL device and compares the picture
// with the glyphs of the font's own texture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/graphics/font.h"
#include "engine/graphics/font_sprite.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/graphics_device.h"
#include "engine/core/utf8.h"
#include "engine/system/window.h"
#include "platform/image_file.h"

namespace {

namespace fs = std::filesystem;

int Alpha(std::uint32_t argb) { return static_cast<int>(argb >> 24); }
int Green(std::uint32_t argb) { return static_cast<int>((argb >> 8) & 0xFF); }

TEST(FontOnScreen, DrawsEachGlyphOfTheTextureAtItsPlace)
{
    const fs::path previous = fs::current_path();
    fs::current_path(QUILL_SOURCE_DIR);
    Window window;
    SystemConfig config;
    config.title = "Quillomant font test";
    ASSERT_TRUE(window.Create(config));
    Graphics graphics;
    ASSERT_TRUE(graphics.Init(window));
    GraphicsDevice& device = *graphics.GetDevice();

    Tov::Font font;
    ASSERT_TRUE(font.Load(device, "Data/Font/Main.xml"));
    Tov::FontSprite sprite(&font);
    sprite.text = "Key: A\n割り当て／Wg";
    sprite.box = {100.3f, 50.6f, 400, 200};
    device.SetClearColor(0xFF000000);
    sprite.Queue();
    ASSERT_TRUE(graphics.EndFrame());
    const fs::path shot = fs::temp_directory_path() / "quill_font_gl_test.bmp";
    ASSERT_TRUE(device.Snapshot(shot.c_str()));

    platform::ImageArgb screen;
    platform::ImageArgb atlas;
    ASSERT_TRUE(platform::DecodeImageFile(shot.string(), screen));
    ASSERT_TRUE(platform::DecodeImageFile("Data/Font/Main.png", atlas));
    if (std::getenv("QUILL_KEEP_SHOT") == nullptr)
        fs::remove(shot);
    fs::current_path(previous);
    ASSERT_EQ(screen.width, 640);

    // White glyphs blended over black: each pixel's green equals the texel's alpha. The
    // origin (100.3, 50.6) snaps to (100.1, 51.1); pixel centres lie on whole coordinates,
    // so the first pixel inside the quad is (101, 52) and it shows the glyph's first texel.
    int x = 101;
    int y = 52;
    int inked = 0;
    for (std::size_t at = 0; at < sprite.text.size();) {
        const Utf8Char c = ReadUtf8Char(sprite.text, at);
        at += c.length;
        if (c.code == '\n') {
            x = 101;
            y += static_cast<int>(font.DefaultSize().y);
            continue;
        }
        const Rect r = font.GlyphRect(c.code);
        for (int j = 0; j < static_cast<int>(r.bottom - r.top); ++j) {
            for (int i = 0; i < static_cast<int>(r.right - r.left); ++i) {
                const int texel = Alpha(atlas.pixels[static_cast<std::size_t>((r.top + j) * atlas.width + r.left + i)]);
                const int pixel = Green(screen.pixels[static_cast<std::size_t>((y + j) * screen.width + x + i)]);
                ASSERT_NEAR(pixel, texel, 2) << "U+" << std::hex << static_cast<unsigned>(c.code) << std::dec
                                             << " at " << i << "," << j;
                inked += texel > 128 ? 1 : 0;
            }
        }
        x += static_cast<int>(r.right - r.left);
    }
    EXPECT_GT(inked, 200);
    // Nothing is drawn left of the text.
    for (int row = 40; row < 100; ++row)
        EXPECT_EQ(Green(screen.pixels[static_cast<std::size_t>(row * screen.width + 100)]), 0) << row;
}

}  // namespace
