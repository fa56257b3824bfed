/*
 * Feeds the ship painter's three checks with tables of cases: CheckAtlas gets a picture and its
 * pieces' cells, CheckKeys a label and names, and CheckBossSpans boss widths. Each case is
 * compared with the whole list of problem messages it should give, in order, so an extra, missing
 * or reworded message fails it. Every case builds its own canvas or vector, so no case depends on
 * another.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tools/ship_painter/ship_checks.h"

namespace {

using Problems = std::vector<std::string>;

struct Pixel {
    int x, y;
};

// One atlas check: a clear picture of width by height, the pieces laid on it, the pixels painted
// opaque white, and the messages CheckAtlas must return for them.
struct AtlasCase {
    const char* what;
    int width, height;
    std::vector<PieceCell> pieces;
    std::vector<Pixel> painted;  // each with alpha 1; a faint pixel below half a step of 255 counts as clear
    Problems expected;
};

TEST(ShipChecks, RefuseAtlasPiecesOffTheGridOutsideThePictureBadlyNamedOrShowingOnTheirBorder)
{
    const PieceCell hull = {"Hull", {8, 8, 16, 16}};
    const PieceCell page = {"Page", {0, 0, 16, 16}, 2, 2};
    // Hull's cell spans x and y 8 to 23, so its border is columns 8 and 23 and rows 8 and 23.
    // Page's second frame lies beside its first, at x 16 to 31. Positions and sizes of 0, 8, 16
    // and 24 pass the grid, while 4 and 12 do not; a cell at 24 fails only for leaving the 32-wide
    // picture.
    const AtlasCase cases[] = {
        {"paint inside the cell, one pixel clear of its border", 32, 32, {hull}, {{9, 9}, {22, 22}, {16, 16}}, {}},
        {"paint on the cell's left column", 32, 32, {hull}, {{8, 12}}, {"piece Hull frame 0 shows on its cell's border"}},
        {"paint on the cell's right column", 32, 32, {hull}, {{23, 12}}, {"piece Hull frame 0 shows on its cell's border"}},
        {"paint on the cell's top row", 32, 32, {hull}, {{12, 8}}, {"piece Hull frame 0 shows on its cell's border"}},
        {"paint on the cell's bottom row", 32, 32, {hull}, {{12, 23}}, {"piece Hull frame 0 shows on its cell's border"}},
        {"paint outside every cell", 32, 32, {hull}, {{7, 7}, {24, 24}}, {}},
        {"a Page's second frame painted on its own left column", 32, 16, {page}, {{16, 8}},
         {"piece Page frame 1 shows on its cell's border"}},
        {"a Page's frames painted inside", 32, 16, {page}, {{8, 8}, {17, 8}}, {}},
        {"a corner off the grid", 32, 32, {{"Hull", {4, 8, 16, 16}}}, {}, {"piece Hull is off the grid"}},
        {"a side off the grid", 32, 32, {{"Hull", {8, 8, 12, 16}}}, {}, {"piece Hull is off the grid"}},
        {"a cell past the picture's right", 32, 32, {{"Hull", {24, 8, 16, 16}}}, {}, {"piece Hull frame 0 lies outside the picture"}},
        {"a Page's last frame past the picture", 24, 16, {page}, {}, {"piece Page frame 1 lies outside the picture"}},
        {"an empty name", 32, 32, {{"", {8, 8, 16, 16}}}, {}, {"piece  is not 1 to 7 characters long"}},
        {"a name of eight characters", 32, 32, {{"HullPart", {8, 8, 16, 16}}}, {}, {"piece HullPart is not 1 to 7 characters long"}},
        {"a name of seven characters", 32, 32, {{"HullPar", {8, 8, 16, 16}}}, {}, {}},
        {"two pieces of one name", 32, 32, {hull, {"Hull", {0, 0, 8, 8}}}, {}, {"piece Hull is named twice"}},
        {"a picture 1032 wide", 1032, 8, {}, {}, {"the picture is larger than 1024 on a side"}},
        {"a picture 1024 by 1024", 1024, 1024, {}, {}, {}},
    };
    // Each case starts from a fresh, clear canvas, so pixels painted for one case never reach the
    // next.
    for (const AtlasCase& c : cases) {
        Canvas picture(c.width, c.height);
        for (const Pixel& p : c.painted)
            picture.At(p.x, p.y) = {1, 1, 1, 1};
        EXPECT_EQ(CheckAtlas(picture, c.pieces), c.expected) << c.what;
    }
}

TEST(ShipChecks, TakeAFaintBorderPixelAsClearOnlyWhileItWouldBeWrittenAsAlphaZero)
{
    const std::vector<PieceCell> pieces = {{"Hull", {0, 0, 16, 16}}};
    // The pixel at 0,5 sits on the left column of the Hull cell. 0.4/255 rounds to a written 0 and
    // passes, while 0.6/255 rounds to 1 and is refused.
    const std::pair<float, bool> cases[] = {{0.0f, false}, {0.4f / 255.0f, false}, {0.6f / 255.0f, true}, {1.0f, true}};
    for (const auto& [alpha, refused] : cases) {
        Canvas picture(16, 16);
        picture.At(0, 5) = {1, 1, 1, alpha};
        EXPECT_EQ(CheckAtlas(picture, pieces).size(), refused ? 1u : 0u) << "alpha " << alpha * 255.0f << "/255";
    }
}

// The label opens every message. A name given twice is reported once, and an empty name leaves two
// spaces in its message.
TEST(ShipChecks, RefuseKeysThatAreTooLongEmptyOrTwiceOfOneKind)
{
    const struct {
        std::vector<std::string> names;
        Problems expected;
    } cases[] = {
        {{"Boss11", "Boss12", "Fighter"}, {}},
        {{"Fighter", "Wisp", "Fighter"}, {"sprite frame Fighter is named twice"}},
        {{"Fighters"}, {"sprite frame Fighters is not 1 to 7 characters long"}},
        {{""}, {"sprite frame  is not 1 to 7 characters long"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CheckKeys("sprite frame", c.names), c.expected) << testing::PrintToString(c.names);
}

// The last boss must be wider than every earlier one, not just the one before it. In A 180, B 240,
// C 220, B is reported even though C is wider than A. A lone boss meets only the 160 rule.
TEST(ShipChecks, WantEveryBossAtLeast160AcrossAndTheLastTheWidest)
{
    const struct {
        std::vector<BossSpan> bosses;
        Problems expected;
    } cases[] = {
        {{{"A", 160}, {"B", 200}, {"C", 201}}, {}},
        {{{"A", 159}, {"B", 200}}, {"boss A is 159 across, under 160"}},
        {{{"A", 200}, {"B", 200}}, {"boss A is as wide as the last, B"}},
        {{{"A", 180}, {"B", 240}, {"C", 220}}, {"boss B is as wide as the last, C"}},
        {{{"A", 150}}, {"boss A is 150 across, under 160"}},
    };
    // front() and back() need every case to name at least one boss.
    for (const auto& c : cases)
        EXPECT_EQ(CheckBossSpans(c.bosses), c.expected) << c.bosses.front().name << " to " << c.bosses.back().name;
}

}  // namespace
