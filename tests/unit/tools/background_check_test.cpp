// The atlas maker's brightness limit on scenery.
#include <gtest/gtest.h>

#include <string>

#include "tools/atlas_maker/background_check.h"

// A channel above 1 is expected to count as 1, as the red of 2.0 shows; alpha 0 gives 0 whatever
// the colour.
TEST(BackgroundCheck, BrightnessIsTheLargestChannelTimesAlpha)
{
    struct Case {
        Rgba pixel;
        float expected;
    };
    const Case cases[] = {
        {{1.0f, 1.0f, 1.0f, 1.0f}, 1.0f},
        {{0.2f, 0.4f, 0.1f, 1.0f}, 0.4f},
        {{1.0f, 1.0f, 1.0f, 0.4f}, 0.4f},
        {{0.0f, 0.0f, 0.9f, 0.5f}, 0.45f},
        {{2.0f, 0.0f, 0.0f, 1.0f}, 1.0f},
        {{0.9f, 0.9f, 0.9f, 0.0f}, 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Brightness(c.pixel), c.expected, 0.005f)
            << "pixel " << c.pixel.r << "," << c.pixel.g << "," << c.pixel.b << " alpha " << c.pixel.a;
}

TEST(BackgroundCheck, PassesDimPiecesAndNamesTheFirstBrightPixel)
{
    struct Case {
        const char* what;
        Rgba spot;
        bool refused;
    };
    // The limit lies between 0.44, which passes, and 0.47, which is refused; white passes at alpha
    // 0.4 but not at 0.5.
    const Case cases[] = {
        {"dim grey", {0.3f, 0.3f, 0.3f, 1.0f}, false},
        {"at the limit", {0.44f, 0.2f, 0.1f, 1.0f}, false},
        {"faint white", {1.0f, 1.0f, 1.0f, 0.4f}, false},
        {"bright star", {0.55f, 0.85f, 0.95f, 1.0f}, true},
        {"white at half", {1.0f, 1.0f, 1.0f, 0.5f}, true},
        {"just over", {0.47f, 0.1f, 0.1f, 1.0f}, true},
    };
    for (const Case& c : cases) {
        // Every pixel starts as an opaque dark blue whose brightness, 0.2, stays under the limit.
        Canvas picture(64, 32);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 64; ++x)
                picture.Over(x, y, {0.1f, 0.1f, 0.2f, 1.0f}, 1.0f);
        // With 16x16 cells, four to a row, the spot at (45,7) falls in the third cell of the first
        // row.
        picture.At(45, 7) = c.spot;
        const std::string refusal = TooBrightFor(picture, "Relict/Wall", {0, 0, 16, 16}, 8, 4);
        EXPECT_EQ(!refusal.empty(), c.refused) << c.what << ": " << refusal;
        if (c.refused) {
            EXPECT_NE(refusal.find("Relict/Wall"), std::string::npos) << c.what << ": " << refusal;
            EXPECT_NE(refusal.find("45,7"), std::string::npos) << c.what << ": " << refusal;
        }
    }
}

TEST(BackgroundCheck, LooksOnlyInsideThePiecesCells)
{
    Canvas picture(64, 64);
    // This white pixel lies outside the single 32x32 cell and the two top 16x16 cells, but inside
    // the third of four cells in the row starting at y 32.
    picture.Over(40, 40, {1, 1, 1, 1}, 1.0f);
    EXPECT_EQ(TooBrightFor(picture, "Far", {0, 0, 32, 32}, 1, 1), "");
    EXPECT_EQ(TooBrightFor(picture, "Deco", {0, 0, 16, 16}, 2, 2), "");
    EXPECT_NE(TooBrightFor(picture, "Deco", {0, 32, 16, 16}, 4, 4), "");
}
