// Draws texts with the game's fonts on the real GL device: the main font compared with the
// glyphs of its own texture, the small keyed font with a picture of the HUD's words.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/graphics/font.h"
#include "engine/graphics/font_sprite.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/graphics_device.h"
#include "engine/system/window.h"
#include "platform/image_file.h"
#include "tests/gl/screen_capture.h"
#include "tests/support/scratch_directory.h"
#include "tests/support/shared_display.h"

namespace {

namespace fs = std::filesystem;

int Alpha(std::uint32_t argb) { return static_cast<int>(argb >> 24); }
int Green(std::uint32_t argb) { return static_cast<int>((argb >> 8) & 0xFF); }

TEST(FontOnScreen, DrawsEachGlyphOfTheTextureAtItsPlace)
{
    ScratchDirectory scratch;
    fs::create_directory_symlink(fs::path(QUILL_SOURCE_DIR) / "Data", "Data");
    Window window;
    SystemConfig config;
    config.title = "Quillomant font test";
    ASSERT_TRUE(OpenOnTheSharedDisplay(window, config));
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
    const char* keep = std::getenv("QUILL_KEEP_SHOT");
    const fs::path shot = (keep ? fs::path(keep) : scratch.Path()) / "quill_font_gl_test.bmp";
    ASSERT_TRUE(device.SnapshotPresented(shot.c_str()));
    ASSERT_TRUE(graphics.EndFrame());

    platform::ImageArgb screen;
    platform::ImageArgb atlas;
    ASSERT_TRUE(platform::DecodeImageFile(shot.string(), screen));
    ASSERT_TRUE(platform::DecodeImageFile("Data/Font/Main.png", atlas));
    ASSERT_EQ(screen.width, 640);

    // The text line by line: where each glyph sits in "Data/Font/Main.png", worked out from
    // "Main.xml": ASCII cells
    // of 16x16 from (0, 0) in the order of "Main_Ascii.txt", wide ones from (0, 96) in the order
    // of "Main_Wide.txt"; a glyph is its Width row's width (the cell's when unlisted), centred.
    struct Glyph {
        char32_t code;
        int left;
        int top;
        int width;
    };
    const std::vector<std::vector<Glyph>> lines = {
        {{U'K', 11 * 16 + 4, 2 * 16, 8}, {U'e', 5 * 16 + 4, 4 * 16, 8}, {U'y', 9 * 16 + 4, 5 * 16, 8},
         {U':', 10 * 16 + 6, 1 * 16, 4}, {U' ', 0 * 16 + 6, 0 * 16, 4}, {U'A', 1 * 16 + 3, 2 * 16, 10}},
        {{U'割', 11 * 16, 96 + 1 * 16, 16}, {U'り', 11 * 16, 96 + 0 * 16, 16}, {U'当', 0 * 16, 96 + 2 * 16, 16},
         {U'て', 7 * 16, 96 + 0 * 16, 16}, {U'／', 5 * 16, 96 + 2 * 16, 16}, {U'W', 7 * 16 + 2, 3 * 16, 12},
         {U'g', 7 * 16 + 4, 4 * 16, 8}},
    };
    constexpr int kCellHeight = 16;
    constexpr int kLineHeight = 16;

    // White glyphs blended over black: each pixel's green equals the texel's alpha. The
    // origin (100.3, 50.6) snaps to (100.1, 51.1); pixel centres lie on whole coordinates,
    // so the first pixel inside the quad is (101, 52) and it shows the glyph's first texel.
    int y = 52;
    int inked = 0;
    for (const std::vector<Glyph>& line : lines) {
        int x = 101;
        for (const Glyph& glyph : line) {
            for (int j = 0; j < kCellHeight; ++j) {
                for (int i = 0; i < glyph.width; ++i) {
                    const std::uint32_t argb =
                        atlas.pixels[static_cast<std::size_t>((glyph.top + j) * atlas.width + glyph.left + i)];
                    const int texel = Alpha(argb);
                    const int pixel = Green(screen.pixels[static_cast<std::size_t>((y + j) * screen.width + x + i)]);
                    ASSERT_NEAR(pixel, texel, 2) << "U+" << std::hex << static_cast<unsigned>(glyph.code)
                                                 << std::dec << " at " << i << "," << j;
                    inked += texel > 128 ? 1 : 0;
                }
            }
            x += glyph.width;
        }
        y += kLineHeight;
    }
    EXPECT_GT(inked, 200);
    // Nothing is drawn left of the text.
    for (int row = 40; row < 100; ++row)
        EXPECT_EQ(Green(screen.pixels[static_cast<std::size_t>(row * screen.width + 100)]), 0) << row;
}

// "SCORE", "HEAT" and "RATE" in the small font as they must read at 1x, with the pixel row
// and column around them: '#' white ink, '.' the clear colour showing through the font's
// colour key. Each line is 12 pixels high and each of these letters 6 wide but the A, 8.
const char* const kHudWords[] = {
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "...###..####...####...###...####",
    "..#....##.....##..##..#..#..#...",
    "..##...#......#....#..#..#..####",
    "....##.#......#....#..###...#...",
    ".....#.##.....##..##..#.#...#...",
    "..###...####...####...#..#..####",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "..#..#..####....##...#####......",
    "..#..#..#.......##.....#........",
    "..####..####....##.....#........",
    "..#..#..#......#..#....#........",
    "..#..#..#......####....#........",
    "..#..#..####..##..##...#........",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "..###.....##...#####..####......",
    "..#..#....##.....#....#.........",
    "..#..#....##.....#....####......",
    "..###....#..#....#....#.........",
    "..#.#....####....#....#.........",
    "..#..#..##..##...#....####......",
    "................................",
    "................................",
    "................................"
};

TEST(FontOnScreen, SmallFontDrawsTheHudWordsWithEveryStroke)
{
    GlScreen gl("Quillomant small font test");
    ASSERT_TRUE(gl.IsReady());
    GraphicsDevice& device = gl.Device();
    Tov::Font font;
    ASSERT_TRUE(font.Load(device, "Data/Font/Small.xml"));
    Tov::FontSprite sprite(&font);
    sprite.text = "SCORE\nHEAT\nRATE";
    sprite.box = {100, 51, 400, 200};
    constexpr std::uint32_t kClear = 0x000040;
    device.SetClearColor(0xFF000000 | kClear);
    sprite.Queue();
    platform::ImageArgb screen;
    ASSERT_TRUE(CaptureFrame(gl.GetGraphics(), device, "quill_small_font_gl_test", screen));

    // The origin (100, 51) snaps to (100.1, 51.1): the first pixel inside the text is (101, 52);
    // the picture starts a pixel before it.
    constexpr int kLeft = 100;
    constexpr int kTop = 51;
    int inked = 0;
    for (int row = 0; row < static_cast<int>(std::size(kHudWords)); ++row) {
        const std::string expected = kHudWords[row];
        std::string seen;
        for (int column = 0; column < static_cast<int>(expected.size()); ++column) {
            const std::uint32_t rgb = PixelRgb(screen, kLeft + column, kTop + row);
            seen += rgb == 0xFFFFFF ? '#' : rgb == kClear ? '.' : '?';
        }
        EXPECT_EQ(seen, expected) << "row " << row << " of the picture";
        inked += static_cast<int>(std::count(seen.begin(), seen.end(), '#'));
    }
    EXPECT_GT(inked, 150);
}

}  // namespace
