/*
 * Paints the collectible items: two four-frame pages, Point and Energy, in the top rows, two large
 * single pieces to their right, and an arrow below. Every item uses the bullet recipe through
 * ItemLook. The large ones get a second, smaller shape painted over the first.
 */
#include <cmath>

#include "tools/atlas_maker/atlas_kinds.h"
#include "tools/atlas_maker/painter.h"
#include "tools/atlas_maker/style.h"

namespace {

constexpr Rgba kPoint = {0.35f, 0.65f, 1.0f, 1.0f};
constexpr Rgba kEnergy = {0.35f, 1.0f, 0.45f, 1.0f};
constexpr Rgba kLife = {1.0f, 0.45f, 0.65f, 1.0f};

// A crystal seen turning: its width follows the cosine of the turn.
Shape Crystal(float half_height, float half_width, int frame)
{
    // Frames step by π/8, so frames 0 to 3 give 1, 0.95, 0.81 and 0.60 of half_width; with 7, that
    // runs from 7 down to about 4.2.
    const float turn = std::abs(std::cos(static_cast<float>(frame) * 3.14159265f / 8.0f));
    const float w = half_width * (0.35f + 0.65f * turn);
    return Polygon({{0, -half_height}, {w, 0}, {0, half_height}, {-w, 0}});
}

Look ItemLook(Rgba colour, float depth, float glow_radius = 5.0f)
{
    return {style::kWhite, colour, depth, style::kInk, 1.25f, WithAlpha(colour, 0.5f), glow_radius};
}

}  // namespace

Atlas MakeItemAtlas()
{
    Atlas atlas("Item", 256, 128, "Items the fighter collects, each outlined and glowing like bullets but cooler.");
    Canvas& p = atlas.Picture();
    for (int i = 0; i < 4; ++i) {
        Paint(p, {i * 32, 0, 32, 32}, Crystal(10.0f, 7.0f, i), ItemLook(kPoint, 4.0f, 4.0f));
        const Shape cross = Union(RoundBox(8.0f, 3.0f, 1.5f), RoundBox(3.0f, 8.0f, 1.5f));
        // Frame i is the circle-and-cross union turned by i × 22.5.
        Paint(p, {i * 32, 32, 32, 32}, Rotated(Union(Circle(5.0f), cross), static_cast<float>(i) * 22.5f), ItemLook(kEnergy, 3.0f));
    }
    atlas.AddPage("Point", {0, 0, 32, 32}, 4, 4, "point crystal turning over four frames, 32x32");
    atlas.AddPage("Energy", {0, 32, 32, 32}, 4, 4, "energy cross turning over four frames, 32x32");
    // The crystal reaches 24 plus the 1.25 outline plus ItemLook's default glow of 5, which is
    // 30.25, under the 32 half-cell, so the border stays clear.
    Paint(p, {128, 0, 64, 64}, Crystal(24.0f, 16.0f, 0), ItemLook(kPoint, 9.0f));
    // A small white crystal painted over the large one makes its centre white.
    Paint(p, {128, 0, 64, 64}, Crystal(10.0f, 7.0f, 0), {style::kWhite, style::kWhite, 1.0f});
    atlas.AddRect("Big", {128, 0, 64, 64}, "large point crystal, 64x64");
    Paint(p, {192, 0, 64, 64}, Star(6, 22.0f, 10.0f), ItemLook(kLife, 8.0f));
    // A small disc with a kFighterTrim rim sits over the star's middle.
    Paint(p, {192, 0, 64, 64}, Circle(6.0f), {style::kWhite, style::kFighterTrim, 4.0f, style::kInk, 1.0f});
    atlas.AddRect("Extend", {192, 0, 64, 64}, "extra life: a six-pointed star with a gold heart, 64x64");
    Paint(p, {0, 64, 32, 32}, Polygon({{0, -6}, {6, 5}, {0, 2}, {-6, 5}}), ItemLook(style::kWhite, 2.0f));
    atlas.AddRect("Arrow", {0, 64, 32, 32}, "arrow pointing up at an item out of sight, 12x11 in a 32 cell");
    return atlas;
}
