/*
 * Paints every enemy bullet shape once per bullet colour. PaintRow lays one shape's colours side
 * by side in a band of cells, each with the Look that BulletLook builds, and registers the band as
 * a page whose index is the colour. MakeBulletAtlas stacks the bands, each starting where the last
 * one ends.
 */
#include "tools/atlas_maker/atlas_kinds.h"
#include "tools/atlas_maker/painter.h"
#include "tools/atlas_maker/style.h"

namespace {

// The bullet look: white core, the colour at the rim, a dark outline and a glow.
Look BulletLook(Rgba colour, float depth, float glow_radius)
{
    return {style::kWhite, colour, depth, style::kInk, 1.25f, WithAlpha(colour, 0.5f), glow_radius};
}

struct Size {
    int w = 0, h = 0;
};

void PaintRow(Atlas& atlas, const std::string& name, int top, Size size, const Shape& shape, float depth,
              float glow_radius, const std::string& about)
{
    // Colour i goes in the cell at x = i × width, and columns equal the count, so the page is a
    // single row.
    for (int i = 0; i < style::kBulletColourCount; ++i)
        Paint(atlas.Picture(), {i * size.w, top, size.w, size.h}, shape, BulletLook(style::kBulletColours[i], depth, glow_radius));
    atlas.AddPage(name, {0, top, size.w, size.h}, style::kBulletColourCount, style::kBulletColourCount,
                  about + "; index = colour: 0 red, 1 amber, 2 green, 3 cyan, 4 blue, 5 violet");
}

}  // namespace

Atlas MakeBulletAtlas()
{
    Atlas atlas("Bullet", 512, 256,
                "Enemy bullets in six colours, centred in their cells; long shapes lie along the vertical.");
    // The bands run 0–32, 32–80, 80–112, 112–160, 160–192 and 192–256, filling the atlas's 256
    // rows exactly.
    PaintRow(atlas, "Round", 0, {32, 32}, Circle(7.0f), 4.5f, 6.0f, "round bullet, radius 7 in a 32 cell");
    PaintRow(atlas, "Rice", 32, {32, 48}, Ellipse(4.0f, 9.0f), 3.0f, 5.0f, "rice grain, 8x18 in a 32x48 cell");
    PaintRow(atlas, "Star", 80, {32, 32}, Star(5, 10.0f, 4.5f), 3.5f, 4.0f, "five-pointed star, radius 10 in a 32 cell");
    PaintRow(atlas, "Needle", 112, {32, 48}, Capsule({0, -11}, {0, 11}, 2.5f), 2.0f, 5.0f, "needle, 5x27 in a 32x48 cell");
    PaintRow(atlas, "Ring", 160, {32, 32}, Ring(7.0f, 2.0f), 1.8f, 5.0f, "hollow ring, radius 7 in a 32 cell");
    // The orb reaches 17 plus the 1.25 outline plus the 12 glow, which is 30.25, inside the cell's
    // half-width of 32, so its border stays clear.
    PaintRow(atlas, "Orb", 192, {64, 64}, Circle(17.0f), 13.0f, 12.0f, "large orb, radius 17 in a 64 cell");
    return atlas;
}
