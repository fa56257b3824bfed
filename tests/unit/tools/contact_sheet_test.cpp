/*
 * Tests reading the cells of an atlas or a font from their XML, and drawing a contact sheet.
 * AtlasCells and FontCells turn a parsed document into SheetCell rectangles, keeping only cells
 * that fit the picture's size. Describe flattens those rectangles to "x,y wxh; " text so that a
 * whole list compares as one string. ContactSheet scales a picture up over a checkerboard, shows
 * the key colour as clear, and draws outlines inside a cell's scaled area.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/xml_element.h"
#include "engine/core/xml_reader.h"
#include "platform/image_file.h"
#include "tests/support/temporary_folder.h"
#include "tools/contact_sheet/contact_sheet.h"
#include "tools/contact_sheet/sheet_cells.h"

namespace {

void Parse(const std::string& text, XmlElement& document)
{
    XmlReader reader(document);
    // An ASSERT in a void helper returns only from the helper; the calling test goes on with
    // whatever was read.
    ASSERT_TRUE(reader.Feed(text));
}

std::string Describe(const std::vector<SheetCell>& cells)
{
    std::string text;
    for (const SheetCell& c : cells)
        text += std::to_string(c.x) + "," + std::to_string(c.y) + " " + std::to_string(c.w) + "x" + std::to_string(c.h) + "; ";
    return text;
}

}  // namespace

TEST(SheetCells, ReadRectsPagesAndArraysOfAnAtlasAndStopAtThePicture)
{
    struct Case {
        const char* pieces;
        const char* expected;
    };
    const Case cases[] = {
        {R"(<Rect Name="A" Tex="T" Rect="0,0,16,8" />)", "0,0 16x8; "},
        {R"(<Page Name="B" Tex="T" Rect="0,8,8,16" Stride="8,8" Line="2" Max="2" />)", "0,8 8x8; 8,8 8x8; 0,16 8x8; "},
        {R"(<Array Name="C" Tex="T"><a Rect="16,0,24,8" /><b Rect="24,24,32,32" /></Array>)", "16,0 8x8; 24,24 8x8; "},
        // A Page that walks out of the 32x32 picture ends there, however many cells it claims.
        {R"(<Page Name="D" Tex="T" Rect="0,0,8,8" Stride="0,8" Line="1" Max="2000000000" />)",
         "0,0 8x8; 0,8 8x8; 0,16 8x8; 0,24 8x8; "},
        {R"(<Rect Name="E" Tex="T" Rect="40,0,48,8" /><Rect Name="F" Tex="T" Rect="8,8,8,16" /><Other Rect="0,0,8,8" />)", ""},
    };
    // Case D walks down 8 pixels a cell and stops at the picture's bottom after four cells. In
    // case E the first rect passes the 32-pixel width and the second has no width. The element
    // that is not a Rect, Page or Array is passed over.
    for (const Case& c : cases) {
        XmlElement document;
        Parse(std::string("<Atlas><Tex /><Piece>") + c.pieces + "</Piece></Atlas>", document);
        EXPECT_EQ(Describe(AtlasCells(document, 32, 32)), c.expected) << c.pieces;
    }
}

TEST(SheetCells, ReadAFontsGlyphCellsFromItsGridTexts)
{
    const TemporaryFolder root;
    // The \r before \n and the tab take no cell, and the empty line still moves down a row, so
    // "ef" lands at y 40; the absent file adds nothing.
    WriteFile(root / "grid.txt", "ab\r\nc\td\n\nef");
    XmlElement document;
    Parse(R"(<Header Tex="x.png"><Letter Size="8,8" Offset="0,16" Path="grid.txt" /><Letter Size="8,8" Path="absent.txt" /></Header>)",
          document);
    EXPECT_EQ(Describe(FontCells(document, root.Path().string(), 64, 64)),
              "0,16 8x8; 8,16 8x8; 0,24 8x8; 8,24 8x8; 0,40 8x8; 8,40 8x8; ");
}

TEST(ContactSheet, ScalesOverACheckerboardDropsTheKeyAndOutlinesInsideTheCell)
{
    constexpr std::uint32_t kRed = 0xFFFF0000, kKey = 0xFF000000, kLine = 0xFF00FF00;
    const platform::ImageArgb picture = {3, 1, {0x00000000, kRed, kKey}};
    // 3x1 texels scaled by 4 give 12x4 pixels, and texel 1 covers x 4 to 7, where the outline's
    // corners and the red are checked.
    ContactSheet sheet(picture, 4, kKey);
    sheet.Outline({1, 0, 1, 1}, kLine);
    ASSERT_EQ(sheet.Width(), 12);
    ASSERT_EQ(sheet.Height(), 4);
    const std::uint32_t checker = sheet.At(0, 0);
    const std::uint32_t grey = checker & 0xFF;
    EXPECT_EQ(checker, 0xFF000000 | grey << 16 | grey << 8 | grey) << "the checkerboard is opaque grey";
    EXPECT_TRUE(grey > 0x20 && grey < 0xE0) << "a clear texel shows neither black nor white: " << grey;
    struct Pixel {
        int x, y;
        std::uint32_t expected;
        const char* what;
    };
    const Pixel pixels[] = {
        {3, 3, checker, "a clear texel shows the checkerboard"},
        {5, 1, kRed, "inside the outlined cell, the texel"},
        {4, 0, kLine, "the cell's top left corner"},
        {7, 3, kLine, "the cell's bottom right corner"},
        {8, 1, checker, "the keyed texel beside the cell"},
    };
    for (const Pixel& p : pixels)
        EXPECT_EQ(sheet.At(p.x, p.y), p.expected) << p.what;
}
