/*
 * Tests how Tov::Font loads an XML file. The Header names a texture in Tex and a default glyph
 * size, Letter pages lay characters out on a grid, and Width rows override advances. Each case
 * writes Font.xml and loads it against the fake graphics device, and FontFile builds a valid file
 * around the texture fixture. Cases cover refusals and their log lines, the colour key from Trans,
 * glyph rectangles and advances, which entry wins for a repeated character, grid files named by
 * Path, and clamping of widths.
 */
#include "engine/graphics/font.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/log.h"
#include "engine/graphics/texture.h"
#include "tests/support/graphics_test_support.h"
#include "tests/support/log_lines.h"
#include "tests/support/scratch_directory.h"

namespace {

// Absolute, so Tex points at the fixture from any working directory.
const std::string kTexture = std::string(QUILL_SOURCE_DIR) + "/tests/fixtures/graphics/odd_size.png";

void WriteFile(const std::string& path, const std::string& text)
{
    // Binary mode keeps line feeds and the truncated UTF-8 bytes exactly as given.
    std::ofstream(path, std::ios::binary) << text;
}

// A font file whose Header carries the texture fixture and the given attributes and pages.
std::string FontFile(const std::string& header_attributes, const std::string& pages, const std::string& rest = "")
{
    return "<Header Tex=\"" + kTexture + "\" " + header_attributes + ">" + pages + "</Header>" + rest;
}

class FontTest : public testing::Test {
protected:
    bool LoadText(const std::string& text)
    {
        WriteFile("Font.xml", text);
        return font.Load(fake.Device(), "Font.xml");
    }

    ScratchDirectory scratch;
    FakeGraphics fake;
    Tov::Font font;
};

TEST_F(FontTest, RefusesAFileWithoutHeaderTexOrTexture)
{
    struct Case {
        const char* name;
        std::string text;
    };
    const Case cases[] = {
        {"no Header", "<Letter Size=\"8,8\" Text=\"a\" />"},
        {"no Tex", "<Header Size=\"8,8\"><Letter Size=\"8,8\" Text=\"a\" /></Header>"},
        {"texture missing", "<Header Tex=\"Missing.png\" Size=\"8,8\" />"},
        {"texture not an image", "<Header Tex=\"Font.xml\" Size=\"8,8\" />"},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(LoadText(c.text)) << c.name;
    // A file that does not exist is refused as well.
    EXPECT_FALSE(font.Load(fake.Device(), "NoSuchFont.xml"));
}

// A font whose texture fails has two lines: the texture's, with the cause, and the font's.
TEST_F(FontTest, EachRefusalLogsOneLineNamingTheFontAndTheCause)
{
    struct Case {
        const char* text;  // null: no file
        const char* cause;
    };
    const Case cases[] = {
        {nullptr, "missing"},
        {"<Letter Size=\"8,8\" Text=\"a\" />", "no Header"},
        {"<Header Size=\"8,8\"><Letter Size=\"8,8\" Text=\"a\" /></Header>", "names no Tex"},
        {"<Header Tex=\"Missing.png\" Size=\"8,8\" />", "its texture did not load [Missing.png]"},
    };
    for (const Case& c : cases) {
        // Removed first so the null case finds no file left by the case before it.
        std::filesystem::remove("Font.xml");
        if (c.text)
            WriteFile("Font.xml", c.text);
        Log::Open("Log.txt");
        EXPECT_FALSE(font.Load(fake.Device(), "Font.xml")) << c.cause;
        // Lines are matched by the font-failure prefix with the file name, and the cause follows
        // that prefix.
        const auto lines = LogLinesWith("Log.txt", "×フォント読み込み失敗 [Font.xml]: ");
        ASSERT_EQ(lines.size(), 1u) << c.cause << ": " << ReadFile("Log.txt");
        EXPECT_NE(lines[0].find(c.cause), std::string::npos) << lines[0];
    }
    // The log at this point is the one opened for the last case, whose texture was missing.
    EXPECT_EQ(LogLinesWith("Log.txt", "×テクスチャ読み込み失敗 [Missing.png]: missing").size(), 1u);
    Log::Open("Log.txt");
    // A Header with no pages still loads.
    EXPECT_TRUE(LoadText(FontFile("Size=\"8,8\"", "")));
    EXPECT_TRUE(LogLinesWith("Log.txt", "×").empty()) << "a font that loads is not logged";
    Log::Open("");
}

TEST_F(FontTest, TransSetsTheDeviceColourKeyAndItsAbsenceClearsIt)
{
    struct Case {
        const char* trans;
        std::uint32_t key;
    };
    // Three values give an opaque key with 0xFF as alpha; a fourth value is the alpha, so
    // 10,20,30,40 becomes 0x280A141E. An empty or absent Trans clears the key to 0 over the
    // 0x12345678 set before each load.
    const Case cases[] = {
        {"Trans=\"255,0,255\"", 0xFFFF00FF},
        {"Trans=\"0,0,0\"", 0xFF000000},
        {"Trans=\"10,20,30,40\"", 0x280A141E},
        {"Trans=\"\"", 0},
        {"", 0},
    };
    for (const Case& c : cases) {
        fake.Device().SetColorKey(0x12345678);
        ASSERT_TRUE(LoadText(FontFile(c.trans, ""))) << c.trans;
        EXPECT_EQ(fake.Device().GetColorKey(), c.key) << c.trans;
        EXPECT_EQ(font.GetTexture()->GetColorKey(), c.key) << c.trans;
    }
}

TEST_F(FontTest, GlyphsAreCentredInTheirCells)
{
    ASSERT_TRUE(LoadText(FontFile("Size=\"7,12\"", "<Letter Size=\"16,16\" Offset=\"8,4\" Text=\"abz\nc\" />",
                                  "<Width><W Width=\"10\" String=\"z\" /><W Width=\"5\" String=\"c\" /></Width>")));
    struct Case {
        char32_t code;
        Rect rect;
        float advance;
    };
    // Cells are 16 x 16 from offset (8, 4): z in column 2 spans 32 to 48, and its 10-wide glyph is
    // centred at 32 + 3 = 35. The c on row 1 is 5 wide, centred at 5.5, y 20 to 36.
    const Case cases[] = {
        {'a', {8, 4, 24, 20}, 16},
        {'z', {8 + 35, 4, 8 + 45, 20}, 10},  // cell 16, glyph 10, column 2
        {'c', {8 + 5.5f, 20, 8 + 10.5f, 36}, 5},
        {'q', {0, 0, 7, 12}, 7},  // in no page: the default size
    };
    for (const Case& c : cases) {
        EXPECT_EQ(font.GlyphRect(c.code), c.rect) << static_cast<char>(c.code);
        EXPECT_EQ(font.Advance(c.code), c.advance) << static_cast<char>(c.code);
    }
}

// Text places a then b, so the Path grid "ba" is ignored. The second page adds only c, and b keeps
// the first page's 8-wide cell as its advance.
TEST_F(FontTest, TheFirstPlacementAndTheFirstPageWin)
{
    WriteFile("Grid.txt", "ba");
    ASSERT_TRUE(LoadText(FontFile("Size=\"8,8\"",
                                  "<Letter Size=\"8,8\" Text=\"ab\" Path=\"Grid.txt\" />"
                                  "<Letter Size=\"10,10\" Offset=\"0,100\" Text=\"cab\" />")));
    EXPECT_EQ(font.GlyphRect('a'), Rect(0, 0, 8, 8));
    EXPECT_EQ(font.GlyphRect('b'), Rect(8, 0, 16, 8));
    EXPECT_EQ(font.GlyphRect('c'), Rect(0, 100, 10, 110));
    EXPECT_EQ(font.Advance('b'), 8);
}

TEST_F(FontTest, AGridPathThatNamesNoFileLaysOutNothing)
{
    WriteFile("Grid.txt", "ab");
    std::filesystem::create_directory("Folder");
    struct Case {
        std::string path;
        bool read;
    };
    // Only a path naming a readable file lays out glyphs; a directory or a name with an embedded
    // NUL lays out nothing, yet the font still loads.
    const Case cases[] = {
        {"Grid.txt", true},
        {".", false},
        {"Folder", false},
        {"Folder/" + std::string(1, '\0') + "Grid.txt", false},
        {"Grid.txt" + std::string(1, '\0') + ".bak", false},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(LoadText(FontFile("Size=\"8,8\"", "<Letter Size=\"8,8\" Path=\"" + c.path + "\" />"))) << c.path;
        EXPECT_EQ(font.Has('a'), c.read) << c.path;
    }
}

TEST_F(FontTest, WidthRowsApplyToAsciiOnlyAndTheFirstListingWins)
{
    // A character keeps its first listed width: 1 takes 4 from the first row and A takes 9, not
    // 300. ア is not ASCII, so its listing is ignored and it keeps the 16-wide cell.
    ASSERT_TRUE(LoadText(FontFile("Size=\"8,16\"", "<Letter Size=\"16,16\" Text=\"il1Aア\" />",
                                  "<Width><Row Width=\"4\" String=\"il1\" /><Row Width=\"9\" String=\"1Aア\" />"
                                  "<Row Width=\"300\" String=\"A\" /></Width>")));
    EXPECT_EQ(font.Advance('i'), 4);
    EXPECT_EQ(font.Advance('l'), 4);
    EXPECT_EQ(font.Advance('1'), 4);
    EXPECT_EQ(font.Advance('A'), 9);
    EXPECT_EQ(font.Advance(U'ア'), 16) << "a character that is not ASCII takes the cell width";
}

TEST_F(FontTest, WidthsAreClampedToAByte)
{
    ASSERT_TRUE(LoadText(FontFile("Size=\"8,16\"", "<Letter Size=\"16,16\" Text=\"ab\" />",
                                  "<Width><Row Width=\"300\" String=\"a\" /><Row Width=\"-4\" String=\"b\" /></Width>")));
    // 300 clamps to 255 and -4 to 0.
    EXPECT_EQ(font.Advance('a'), 255);
    EXPECT_EQ(font.Advance('b'), 0);
}

TEST_F(FontTest, CellSizesBeyondIntSaturateBeforeTheWidthIsClamped)
{
    struct Case {
        const char* size;
        float advance;
    };
    // With no Width row the advance is the cell width: 3e9 passes int's range and saturates, then
    // clamps to 255, and even 1e999 and -1e999 end at 255 and 0.
    const Case cases[] = {{"3e9,8", 255}, {"-3e9,8", 0}, {"1e999,8", 255}, {"-1e999,8", 0}};
    for (const Case& c : cases) {
        ASSERT_TRUE(LoadText(FontFile("Size=\"8,8\"", "<Letter Size=\"" + std::string(c.size) + "\" Text=\"a\" />")))
            << c.size;
        EXPECT_EQ(font.Advance('a'), c.advance) << c.size;
    }
}

TEST_F(FontTest, GridTextsPlaceOneUtf8CharacterPerCell)
{
    // Line feeds start a row; tab and carriage return take no cell; a truncated sequence
    // ends the file's text.
    WriteFile("Grid.txt", "a\tあ\r\nb\xE3\x81");
    ASSERT_TRUE(LoadText(FontFile("Size=\"8,8\"", "<Letter Size=\"8,8\" Path=\"Grid.txt\" />"
                                                  "<Letter Size=\"8,8\" Path=\"Missing.txt\" />")));
    // The second page's Path names no file, so the page is kept with no glyphs.
    ASSERT_EQ(font.Pages().size(), 2u);
    EXPECT_TRUE(font.Pages()[1].glyphs.empty());
    EXPECT_EQ(font.GlyphRect('a'), Rect(0, 0, 8, 8));
    EXPECT_EQ(font.GlyphRect(U'あ'), Rect(8, 0, 16, 8));
    EXPECT_EQ(font.GlyphRect('b'), Rect(0, 8, 8, 16));
    // Three glyphs only: the tab, carriage return and truncated bytes add none.
    EXPECT_EQ(font.Pages()[0].glyphs.size(), 3u);
}

}  // namespace
