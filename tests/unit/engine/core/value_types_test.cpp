/*
 * Tests the value types Color, Vec2 and Rect: Color's word layout, channel clamping, the
 * comma-separated text parsers and the rounding rules of arithmetic. Every case compares against
 * values worked by hand.
 */
#include "engine/core/color.h"
#include "engine/core/rect.h"
#include "engine/core/vec2.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

// With arguments red, green, blue, alpha, alpha lands in the top byte: (0x11,0x22,0x33,0x44) reads
// as 0x44112233 through memcpy and Argb(), and FromArgb turns it back.
TEST(Color, IsAnArgbWordInMemory)
{
    Color color(0x11, 0x22, 0x33, 0x44);
    std::uint32_t word;
    std::memcpy(&word, &color, sizeof word);
    EXPECT_EQ(word, 0x44112233u);
    EXPECT_EQ(color.Argb(), 0x44112233u);
    EXPECT_EQ(Color::FromArgb(0x44112233u), color);
}

TEST(Color, SetClampsEveryChannel)
{
    Color color;
    // Each channel clamps into 0..255 on its own, including 100000 for alpha.
    color.Set(-1, 256, 128, 100000);
    EXPECT_EQ(color, Color(0, 255, 128, 255));
}

TEST(Color, ParsesRedGreenBlueAlphaWithMissingAlphaOpaque)
{
    struct Case {
        const char* text;
        Color expected;
    };
    // Parsing stops at the first field it cannot read, and the unread channels keep their
    // defaults. "1 ,2" stops at the space, so green stays 0. " 1, 2,\t3 , 4" stops after 3, so
    // alpha stays 255. Overflowing numbers saturate. A fifth field is ignored.
    const Case cases[] = {
        {"", Color(0, 0, 0, 255)},
        {"255,255,255,255", Color(255, 255, 255, 255)},
        {"300,-5,7", Color(255, 0, 7, 255)},
        {"1 ,2", Color(1, 0, 0, 255)},      // white space may not precede a comma
        {" 1, 2,\t3 , 4", Color(1, 2, 3, 255)},
        {"99999999999,-99999999999,0,0", Color(255, 0, 0, 0)},
        {"+10,x,20,30", Color(10, 0, 0, 255)},
        {"10,20,30,40,50", Color(10, 20, 30, 40)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseColor(c.text), c.expected) << '"' << c.text << '"';
}

TEST(Color, ModulateDividesBy255AndTruncates)
{
    Color white(255, 255, 255, 255);
    Color color(12, 200, 128, 1);
    EXPECT_EQ(Color(color).Modulate(white), color);
    // Each channel is a*b/255, truncated: 128*128/255 = 64.25 gives 64, and 255*128/255 gives 128.
    // White therefore leaves a colour unchanged.
    EXPECT_EQ(Color(128, 128, 0, 255).Modulate(Color(128, 255, 77, 128)), Color(64, 128, 0, 128));
}

TEST(Vec2, ParsesXAndYWithMissingNumbersZero)
{
    EXPECT_EQ(ParseVec2("3"), Vec2(3, 0));
    EXPECT_EQ(ParseVec2(""), Vec2(0, 0));
    EXPECT_EQ(ParseVec2("-1.5,2e1"), Vec2(-1.5f, 20));
    // The unreadable first field ends the parse, so the 4 is never read.
    EXPECT_EQ(ParseVec2("x,4"), Vec2(0, 0));
}

TEST(Vec2, LerpRoundsTheProductBeforeAdding)
{
    // Halfway from (0,10) to (10,20) is (5,15). With t = 2 the result is (20,20), so t is not
    // clamped to 0..1.
    EXPECT_EQ(Vec2::Lerp(Vec2(0, 10), Vec2(10, 20), 0.5f), Vec2(5, 15));
    EXPECT_EQ(Vec2::Lerp(Vec2(0, 0), Vec2(10, 10), 2.0f), Vec2(20, 20));
    // IsZero compares exactly: -0.0f equals zero, but 1e-30f does not.
    EXPECT_TRUE(Vec2(0, -0.0f).IsZero());
    EXPECT_FALSE(Vec2(0, 1e-30f).IsZero());
}

TEST(Rect, ParsesLeftTopRightBottom)
{
    EXPECT_EQ(ParseRect("1,2,3,4"), Rect(1, 2, 3, 4));
    EXPECT_EQ(ParseRect("1,2"), Rect(1, 2, 0, 0));
    // "0x10" is not read as a number, so the 5 after it is dropped too.
    EXPECT_EQ(ParseRect("0x10,5"), Rect(0, 0, 0, 0));
}

TEST(Rect, AssignTruncatedCutsTowardZero)
{
    Rect rect;
    // Truncation cuts toward zero: -1.5 gives -1 and 2.7 gives 2. -0.4 gives +0, not -0, as the
    // signbit check requires.
    rect.AssignTruncated(Rect(-1.5f, 2.7f, 3.2f, -0.4f));
    EXPECT_EQ(rect, Rect(-1, 2, 3, 0));
    EXPECT_FALSE(std::signbit(rect.bottom));
}

TEST(Rect, ClampPointTestsTopAndLeftFirst)
{
    Rect field(0, 0, 640, 480);
    EXPECT_EQ(field.ClampPoint(Vec2(-5, 500)), Vec2(0, 480));
    EXPECT_EQ(field.ClampPoint(Vec2(700, -1)), Vec2(640, 0));
    EXPECT_EQ(field.ClampPoint(Vec2(10, 20)), Vec2(10, 20));

    // Top is tested first. 75 and 10 are both above top 100 and take 100. 100 and 150 pass that
    // test, exceed bottom 50 and take 50.
    Rect inverted(0, 100, 640, 50);  // top below bottom
    EXPECT_EQ(inverted.ClampPoint(Vec2(1, 75)).y, 100);  // above the top
    EXPECT_EQ(inverted.ClampPoint(Vec2(1, 10)).y, 100);
    EXPECT_EQ(inverted.ClampPoint(Vec2(1, 100)).y, 50);
    EXPECT_EQ(inverted.ClampPoint(Vec2(1, 150)).y, 50);
}
