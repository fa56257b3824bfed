/*
 * Checks that an atlas reports alpha on the border pixels of its pieces' cells, unless a piece is
 * declared filled. Each case paints pixels straight into a fresh 32x32 atlas named "Test" and then
 * adds rects or pages. Each problem EdgeProblems() returns must then begin with the expected text,
 * in order. The cases cover each side of a cell, cells counted row by row within a page, several
 * pieces at once, and alpha that rounds to 1 or to 0 of 255.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tools/atlas_maker/atlas.h"

namespace {

// 0.5 × 255 = 127.5, which the expected messages show as alpha 128.
constexpr Rgba kGlow = {1.0f, 1.0f, 1.0f, 0.5f};  // alpha 128 as written

struct EdgeCase {
    const char* what;
    std::function<void(Atlas&)> make;  // paints and adds the pieces of a 32x32 atlas "Test"
    // Matched as prefixes, so a message may carry more text after it; an empty list means the
    // atlas must report nothing.
    std::vector<std::string> expected;  // each problem's start, in order
};

void Dot(Atlas& atlas, int x, int y, float alpha = kGlow.a)
{
    atlas.Picture().At(x, y) = WithAlpha(kGlow, alpha);
}

}  // namespace

TEST(AtlasEdges, RefusesAlphaOnTheBorderOfAClearPieceAndNothingElse)
{
    const std::vector<EdgeCase> cases = {
        {"glow on a rect's top row, the strongest pixel named",
         [](Atlas& a) { Dot(a, 10, 8, 0.2f); Dot(a, 12, 8); a.AddRect("Dot", {8, 8, 16, 16}, "a dot"); },
         {"atlas Test: piece Dot cell 0 has alpha 128 at pixel (12,8) on its border"}},
        {"glow on a rect's right column",
         [](Atlas& a) { Dot(a, 23, 15); a.AddRect("Dot", {8, 8, 16, 16}, "a dot"); },
         {"atlas Test: piece Dot cell 0 has alpha 128 at pixel (23,15) on its border"}},
        {"glow on the bottom row of the 3rd cell of a Page, two to a row",
         [](Atlas& a) { Dot(a, 3, 15); Dot(a, 4, 4); a.AddPage("Row", {0, 0, 8, 8}, 4, 2, "four cells"); },
         {"atlas Test: piece Row cell 2 has alpha 128 at pixel (3,15) on its border"}},
        {"a trace that rounds to 1 of 255 on the left column of the last cell",
         [](Atlas& a) { Dot(a, 8, 12, 0.6f / 255.0f); a.AddPage("Row", {0, 0, 8, 8}, 4, 2, "four cells"); },
         {"atlas Test: piece Row cell 3 has alpha 1 at pixel (8,12) on its border"}},
        {"two pieces, each with glow on its border",
         [](Atlas& a) {
             // (0,0) is the top left corner of One and (31,31) the bottom right corner of Two; the
             // problems come in the order the pieces were added.
             Dot(a, 0, 0); Dot(a, 31, 31); a.AddRect("One", {0, 0, 16, 16}, "one"); a.AddRect("Two", {16, 16, 16, 16}, "two");
         },
         {"atlas Test: piece One cell 0 has alpha 128 at pixel (0,0)", "atlas Test: piece Two cell 0 has alpha 128 at pixel (31,31)"}},
        {"a piece declared to fill its cell, covered to the border",
         [](Atlas& a) {
             for (int y = 0; y < 16; ++y)
                 for (int x = 0; x < 32; ++x)
                     Dot(a, x, y, 1.0f);
             // Two cells, two to a row, span x 0 to 31 and y 0 to 15, the band filled above;
             // declared Edge::kFilled, their opaque borders raise nothing.
             a.AddPage("Tile", {0, 0, 16, 16}, 2, 2, "tiles", Edge::kFilled);
         },
         {}},
        {"a clear piece whose alpha stays one pixel inside, with glow outside every cell",
         [](Atlas& a) {
             // Cell 0 spans x 0 to 7 and cell 1 x 8 to 15; every dot lies 1 to 6 pixels into its
             // cell, so none touches a border row or column.
             for (int i = 1; i < 7; ++i) {
                 Dot(a, i, 1);
                 Dot(a, 6, i);
                 Dot(a, 9, i);
                 Dot(a, i + 8, 6);
             }
             Dot(a, 20, 0);
             a.AddPage("Pair", {0, 0, 8, 8}, 2, 2, "two cells");
         },
         {}},
        {"a trace too faint to be written",
         [](Atlas& a) { Dot(a, 8, 8, 0.4f / 255.0f); a.AddRect("Dot", {8, 8, 16, 16}, "a dot"); },
         {}},
    };
    for (const EdgeCase& c : cases) {
        Atlas atlas("Test", 32, 32, "edge cases");
        c.make(atlas);
        const std::vector<std::string> problems = atlas.EdgeProblems();
        // ASSERT stops the whole test at the first case whose count is wrong; the first problem
        // reported is shown to tell which.
        ASSERT_EQ(problems.size(), c.expected.size()) << c.what << (problems.empty() ? "" : ": " + problems.front());
        // rfind from position 0 can only match at the start, so this is a prefix test.
        for (std::size_t i = 0; i < problems.size(); ++i)
            EXPECT_EQ(problems[i].rfind(c.expected[i], 0), 0u) << c.what << ": " << problems[i];
    }
}
