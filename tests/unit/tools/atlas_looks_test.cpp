// The shapes of the atlases the maker draws: pieces meant to look different differ in shape,
// not only in colour.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tools/atlas_maker/atlas_kinds.h"
#include "tools/atlas_maker/background_check.h"
#include "tools/atlas_maker/style.h"

namespace {

std::vector<float> AlphaOf(Atlas& atlas, const Cell& cell)
{
    std::vector<float> alpha;
    for (int y = cell.y; y < cell.y + cell.h; ++y)
        for (int x = cell.x; x < cell.x + cell.w; ++x)
            alpha.push_back(atlas.Picture().At(x, y).a);
    return alpha;
}

float Correlation(const std::vector<float>& a, const std::vector<float>& b)
{
    double mean_a = 0, mean_b = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        mean_a += a[i];
        mean_b += b[i];
    }
    mean_a /= static_cast<double>(a.size());
    mean_b /= static_cast<double>(b.size());
    double ab = 0, aa = 0, bb = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        ab += (a[i] - mean_a) * (b[i] - mean_b);
        aa += (a[i] - mean_a) * (a[i] - mean_a);
        bb += (b[i] - mean_b) * (b[i] - mean_b);
    }
    return aa > 0 && bb > 0 ? static_cast<float>(ab / std::sqrt(aa * bb)) : 1.0f;
}

// The share of the cell's pixels whose coverage differs by more than a quarter.
float ShareDiffering(const std::vector<float>& a, const std::vector<float>& b)
{
    int differing = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        differing += std::abs(a[i] - b[i]) > 0.25f;
    return static_cast<float>(differing) / static_cast<float>(a.size());
}

}  // namespace

// The puffs measured 0.41 to 0.82 apart when they were drawn; one shape recoloured or
// reseeded would be near 1.
TEST(AtlasLooks, SmokePuffsAreEachTheirOwnShape)
{
    Atlas smoke = MakeSmokeAtlas();
    for (int i = 0; i < 4; ++i) {
        for (int j = i + 1; j < 4; ++j) {
            const float r = Correlation(AlphaOf(smoke, {i * 64, 0, 64, 64}), AlphaOf(smoke, {j * 64, 0, 64, 64}));
            EXPECT_LT(r, 0.9f) << "puffs " << i << " and " << j << " have the same shape";
        }
    }
}

// Neighbouring frames differed in 4% to 8% of their pixels when they were drawn.
TEST(AtlasLooks, FireFramesDiffer)
{
    Atlas smoke = MakeSmokeAtlas();
    for (int i = 0; i + 1 < 4; ++i) {
        const float share = ShareDiffering(AlphaOf(smoke, {i * 64, 64, 64, 64}), AlphaOf(smoke, {(i + 1) * 64, 64, 64, 64}));
        EXPECT_GT(share, 0.03f) << "fire frames " << i << " and " << i + 1 << " are one picture: they differ in " << share * 100.0f << "% of the pixels";
    }
}

// Walls and decorations of two areas must differ in their coverage, not only in their colours;
// when they were drawn the closest pair, Ancient's and Arsenal's cracked walls, differed in 7%.
TEST(AtlasLooks, EachAreaHasWallsAndDecorationsOfItsOwnShape)
{
    std::vector<Atlas> areas;
    for (int area = 0; area < style::kAreaCount; ++area)
        areas.push_back(MakeAreaAtlas(area));
    for (int a = 0; a < style::kAreaCount; ++a) {
        for (int b = a + 1; b < style::kAreaCount; ++b) {
            for (int i = 0; i < 8; ++i) {
                const Cell cell = {(i % 4) * 64, 256 + (i / 4) * 64, 64, 64};
                const float share = ShareDiffering(AlphaOf(areas[a], cell), AlphaOf(areas[b], cell));
                EXPECT_GT(share, 0.05f) << (i < 4 ? "wall " : "decoration ") << i % 4 << " of " << style::kAreas[a].name
                                        << " and " << style::kAreas[b].name << " differ in " << share * 100.0f << "% of the pixels";
            }
        }
    }
}

TEST(AtlasLooks, EveryAreaKeepsItsSceneryUnderTheBackgroundLimit)
{
    struct Piece {
        const char* name;
        Cell first;
        int count;
    };
    const Piece pieces[] = {{"Ground", {0, 0, 256, 256}, 1}, {"Far", {256, 0, 256, 256}, 1}, {"Wall", {0, 256, 64, 64}, 4}, {"Deco", {0, 320, 64, 64}, 4}};
    for (int area = 0; area < style::kAreaCount; ++area) {
        Atlas atlas = MakeAreaAtlas(area);
        for (const Piece& piece : pieces)
            EXPECT_EQ(TooBrightFor(atlas.Picture(), piece.name, piece.first, piece.count, 4), "") << style::kAreas[area].name;
    }
}
