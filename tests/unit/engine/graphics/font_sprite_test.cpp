/*
 * Tests how FontSprite measures, anchors and draws text with a Tov::Font loaded from a small XML
 * file. The fixture writes Font.xml, loads it through the fake graphics device and stores the
 * outcome in loaded, which each test asserts first. MeasureText gives the text's width and height.
 * GetOrigin places that size inside box by the align anchor, and Draw sends one textured quad per
 * glyph to the recording device.
 */
#include "engine/graphics/font_sprite.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/graphics/font.h"
#include "engine/graphics/texture.h"
#include "tests/support/graphics_test_support.h"
#include "tests/support/scratch_directory.h"

namespace {

// Glyphs a to e are 10 wide in cells of 10 x 20 (the texture fixture is 48 x 20); the
// default size is 8 x 20.
class FontSpriteTest : public testing::Test {
protected:
    // Members are built before this body runs, so fake's device exists when Load is called.
    FontSpriteTest()
    {
        // The Letter text puts a to d on the first row of 10 x 20 cells and, after the line feed,
        // e on the second.
        std::ofstream("Font.xml") << "<Header Tex=\"" QUILL_SOURCE_DIR "/tests/fixtures/graphics/odd_size.png\" "
                                     "Size=\"8,20\"><Letter Size=\"10,20\" Text=\"abcd\ne\" /></Header>";
        loaded = font.Load(fake.Device(), "Font.xml");
    }

    ScratchDirectory scratch;
    FakeGraphics fake;
    Tov::Font font;
    bool loaded = false;
};

TEST_F(FontSpriteTest, MeasuresTheWidestLineAndEveryLineFeed)
{
    ASSERT_TRUE(loaded);
    struct Case {
        const char* text;
        Vec2 size;
    };
    // Each line is 20 tall, and a trailing line feed starts another line; width is the widest
    // line, so "a\nabcd" is 40 x 40 and "a?b" is 10 + 8 + 10 = 28 wide.
    const Case cases[] = {
        {"", {0, 0}},
        {"abc", {30, 20}},
        {"a\nabcd", {40, 40}},
        {"ab\n", {20, 40}},
        {"\n", {0, 40}},
        {"a?b", {28, 20}},        // '?' is in no page: the default width
        {"a\tb\r", {20, 20}},     // tab and carriage return take no room
        {"ab\xE3\x81", {20, 20}}, // a truncated sequence ends the text
    };
    Tov::FontSprite sprite(&font);
    for (const Case& c : cases) {
        sprite.text = c.text;
        EXPECT_EQ(sprite.MeasureText(), c.size) << c.text;
    }
}

TEST_F(FontSpriteTest, PlacesTheOriginByTheNineAnchors)
{
    ASSERT_TRUE(loaded);
    struct Case {
        const char* name;
        Vec2 origin;
    };
    // A text of 50 x 20 in a box of 200 x 100 at (10, 30).
    const Case cases[] = {
        {"LT", {10, 30}}, {"CT", {85, 30}}, {"RT", {160, 30}},  {"LC", {10, 70}},  {"cc", {85, 70}},
        {"Rc", {160, 70}}, {"LB", {10, 110}}, {"CB", {85, 110}}, {"RB", {160, 110}}, {"XY", {10, 30}},
    };
    Tov::FontSprite sprite(&font);
    sprite.text = "abcde";
    sprite.box = {10, 30, 210, 130};
    for (const Case& c : cases) {
        sprite.align = AlignFromName(c.name);
        // For 50 x 20 text in a 200 x 100 box at (10, 30): centre x is 10 + 150 / 2 = 85, right x
        // is 160, centre y is 30 + 80 / 2 = 70, bottom y is 110. Case does not matter, and an
        // unknown name falls back to left top.
        EXPECT_EQ(sprite.GetOrigin(), c.origin) << c.name;
    }
}

TEST_F(FontSpriteTest, DrawsOneSnappedQuadPerCharacterFromTheOrigin)
{
    ASSERT_TRUE(loaded);
    Tov::FontSprite sprite(&font);
    sprite.text = "ab\ne";
    sprite.box = {0.4f, 10.6f, 100, 100};
    sprite.align = ALIGN_RT;  // both lines start at the right edge less the longer line
    sprite.color = Color(10, 20, 30, 40);
    sprite.Draw(fake.Device());

    const auto draws = fake.device->Draws();
    ASSERT_EQ(draws.size(), 3u);
    struct Expected {
        float x;
        float y;
        float u0;
        float u1;
        float v0;
    };
    // The lines are 20 and 10 wide, so both start at 100 - 20 = 80.4 before snapping; quads expect
    // 80.1 and 11.1 rather than 80.4 and 10.6, and e sits one 20-unit row lower.
    const Expected expected[] = {{80.1f, 11.1f, 0, 10, 0}, {90.1f, 11.1f, 10, 20, 0}, {80.1f, 31.1f, 0, 10, 20}};
    for (std::size_t i = 0; i < draws.size(); ++i) {
        SCOPED_TRACE(i);
        const auto& v = draws[i].vertices;
        ASSERT_EQ(v.size(), 4u);
        EXPECT_EQ(draws[i].primitive, platform::Primitive::TriangleStrip);
        EXPECT_EQ(draws[i].texture, font.GetTexture()->GetId());
        EXPECT_FLOAT_EQ(v[0].x, expected[i].x);
        EXPECT_FLOAT_EQ(v[0].y, expected[i].y);
        EXPECT_FLOAT_EQ(v[3].x, expected[i].x + 10);
        EXPECT_FLOAT_EQ(v[3].y, expected[i].y + 20);
        // Texture coordinates are pixel positions divided by the 48 x 20 texture size.
        EXPECT_FLOAT_EQ(v[0].u, expected[i].u0 / 48);
        EXPECT_FLOAT_EQ(v[1].u, expected[i].u1 / 48);
        EXPECT_FLOAT_EQ(v[0].v, expected[i].v0 / 20);
        EXPECT_FLOAT_EQ(v[3].v, (expected[i].v0 + 20) / 20);
        // Color(10, 20, 30, 40) packs alpha 40 = 0x28 into the top byte, followed by 0x0A, 0x14
        // and 0x1E.
        EXPECT_EQ(v[2].argb, 0x280A141Eu);
    }
}

TEST_F(FontSpriteTest, AnEmptyTextDrawsNothing)
{
    ASSERT_TRUE(loaded);
    Tov::FontSprite sprite(&font);
    // The sprite's text starts empty, so this draws with the default text.
    sprite.Draw(fake.Device());
    EXPECT_TRUE(fake.device->Draws().empty());
}

}  // namespace
