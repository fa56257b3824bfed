/*
 * Paints an area's wall block into one cell using the shape helpers and looks from scenery_kit.h,
 * in layers where later Paint calls cover earlier ones. PaintWall, the only function outside the
 * anonymous namespace, picks the area's painter from a table. It passes that painter the area's
 * capped palette, a seed derived from the area and variant, and the variant itself. Each painter
 * draws the area's base block and then at most one detail: a crack for variant 1, a band for 2 or
 * a light for 3.
 */
#include "tools/atlas_maker/area_walls.h"

#include <vector>

#include "tools/atlas_maker/scenery_kit.h"

namespace {

using Palette = style::AreaPalette;

// A square block with chips knocked off its corners and a worn edge.
Shape BrokenStone(unsigned seed)
{
    Shape block = RoundBox(28.0f, 28.0f, 1.5f);
    for (unsigned i = 0; i < 4; ++i) {
        // Stepping by 3 modulo 4 chips every corner exactly once: seed 300 takes corners 0, 3, 2
        // and 1. Each chip is turned by its own seeded angle.
        const unsigned corner = (seed + i * 3u) % 4u;
        const Point at = {corner % 2 == 0 ? -28.0f : 28.0f, corner < 2 ? -28.0f : 28.0f};
        const float size = 4.0f + 7.0f * Scatter(seed, 40 + i);
        block = Cut(block, Moved(Rotated(RoundBox(size, size * 0.7f, 0.5f), 360.0f * Scatter(seed, 50 + i)), at.x, at.y));
    }
    // Roughening after the cuts wears the chipped corners along with the straight sides.
    return Roughened(block, 1.6f, 5.0f, seed);
}

void CarvedMeander(Canvas& p, const Cell& cell, const Palette& c, unsigned seed)
{
    std::vector<Point> meander;
    for (int i = 0; i <= 8; ++i)
        meander.push_back({-22.0f + 5.5f * static_cast<float>(i), i % 2 == 0 ? 3.5f : -3.5f});
    const Shape inlay =
        Union(Path(meander, 1.3f, 1.3f), Union(Capsule({-23, -8}, {23, -8}, 0.8f), Capsule({-23, 8}, {23, 8}, 0.8f)));
    // The inlay grown by 1.2 px is painted dark first, so the gold sits in a dark groove.
    Paint(p, cell, Inset(inlay, -1.2f), {c.deep, c.deep, 1.0f});
    Paint(p, cell, inlay, Gold(c, seed));
}

void AncientWall(Canvas& p, const Cell& cell, const Palette& c, unsigned seed, int variant)
{
    PaintLit(p, cell, BrokenStone(seed), Stone(c, seed), c.light, c.deep, 1.5f);
    if (variant == 1)
        PaintCrack(p, cell, Roughened(Crack(seed, 1.1f, 0.9f), 0.3f, 2.0f, seed), c, 0.2f);
    if (variant == 2)
        CarvedMeander(p, cell, c, seed);
    if (variant == 3) {
        Paint(p, cell, Circle(10.0f), {c.deep, c.deep, 1.0f});
        Paint(p, cell, Ring(8.0f, 1.3f), Gold(c, seed));
        Paint(p, cell, Circle(4.5f), Lamp(c, 5.0f));
    }
}

void ArsenalWall(Canvas& p, const Cell& cell, const Palette& c, unsigned seed, int variant)
{
    PaintLit(p, cell, RoundBox(28.5f, 28.5f, 5.0f), Steel(c, seed), c.light, c.deep, 1.5f);
    // The two boxes differ by 1 px, so the seam is a thin frame inside the plate, lying within the
    // rivets at 24 px.
    const Shape seam = Cut(RoundBox(21.0f, 21.0f, 3.0f), RoundBox(20.0f, 20.0f, 2.5f));
    Paint(p, cell, seam, {WithAlpha(c.deep, 0.8f), WithAlpha(c.deep, 0.8f), 1.0f});
    PaintRivets(p, cell, c, 24.0f);
    if (variant == 1)
        PaintCrack(p, cell, Crack(seed, 0.8f, 0.5f), c, 0.0f);
    if (variant == 2) {
        Paint(p, cell, RoundBox(24.0f, 7.0f, 1.5f), {c.deep, c.deep, 1.0f, style::kInk, 1.0f});
        Paint(p, cell, Intersect(RoundBox(23.0f, 6.0f, 1.0f), Stripes(9.0f)), {c.accent, Mix(c.accent, c.deep, 0.3f), 1.5f});
    }
    if (variant == 3) {
        Paint(p, cell, RoundBox(11.0f, 11.0f, 3.0f), {c.deep, Mix(c.deep, c.light, 0.4f), 2.0f, style::kInk, 1.0f});
        Paint(p, cell, Circle(6.5f), Lamp(c, 4.0f));
        Paint(p, cell, Union(Capsule({-8, 0}, {8, 0}, 0.7f), Capsule({0, -8}, {0, 8}, 0.7f)), {c.deep, c.deep, 1.0f});
    }
}

void EschataWall(Canvas& p, const Cell& cell, const Palette& c, unsigned seed, int variant)
{
    const Shape block = Roughened(Roughened(RoundBox(24.0f, 24.0f, 8.0f), 5.0f, 12.0f, seed), 1.2f, 3.0f, seed + 5u);
    Paint(p, cell, block, Sandstone(c, seed));
    // The strata and the variant-2 band are clipped 3 px inside the eroded outline, so they stop
    // short of its soft edge.
    const Shape inner = Inset(block, 3.0f);
    for (int k = -1; k <= 1; ++k) {
        const Shape stratum = Wavy(seed + static_cast<unsigned>(k + 1), static_cast<float>(k) * 10.0f, 2.5f, 30.0f, 0.7f);
        Paint(p, cell, Intersect(stratum, inner), {WithAlpha(c.light, 0.4f), WithAlpha(c.light, 0.1f), 1.0f});
    }
    if (variant == 1)
        PaintCrack(p, cell, Roughened(Crack(seed, 1.6f, 1.1f), 0.6f, 3.0f, seed), c, 0.6f);
    if (variant == 2)
        Paint(p, cell, Intersect(Roughened(Wavy(seed + 9u, 3.0f, 3.0f, 30.0f, 3.5f), 1.0f, 3.0f, seed), inner),
              {WithAlpha(c.accent, 0.85f), WithAlpha(c.accent, 0.0f), 2.0f, {}, 0.0f, {}, 0.0f, {0.0f, 0.3f, 1.5f, seed}});
    if (variant == 3) {
        const Rgba glass = SeaGlass(c);
        Paint(p, cell, Roughened(Circle(6.0f), 1.0f, 4.0f, seed),
              {Capped(Mix(glass, style::kWhite, 0.4f), kSceneryBrightest), glass, 4.0f, {}, 0.0f, WithAlpha(glass, 0.3f), 6.0f});
    }
}

void RelictWall(Canvas& p, const Cell& cell, const Palette& c, unsigned seed, int variant)
{
    // The two torn sides can coincide: seed 1788 gives 1788 % 4 = 0 and (447 + 1) % 4 = 0, which
    // leaves only one torn side.
    const unsigned torn = (1u << (seed % 4u)) | (1u << ((seed / 4u + 1u) % 4u));
    const Shape hull = Roughened(TornPlate(seed, 27.5f, torn), 0.5f, 2.5f, seed);
    PaintLit(p, cell, hull, Hull(c, seed), c.light, c.deep, 1.5f);
    // The ribs and cross ribs are clipped 2.5 px inside the hull, so they end before the torn
    // edges.
    const Shape inside = Inset(hull, 2.5f);
    const Look rib = Girder(c, WithAlpha(c.deep, 0.8f), 0.8f);
    for (const float y : {-13.0f, 13.0f})
        Paint(p, cell, Intersect(Capsule({-30, y}, {30, y}, 1.6f), inside), rib);
    Paint(p, cell, Intersect(Capsule({0, -30}, {0, 30}, 1.2f), inside), rib);
    if (variant == 1)
        PaintCrack(p, cell, Roughened(Crack(seed, 1.5f, 1.3f), 0.5f, 1.5f, seed), c, 0.0f);
    if (variant == 2)
        Paint(p, cell, TwistedGirder(24.0f, 4.5f, 24.0f, 1.5f, {-18.0f, -6.0f, 6.0f, 18.0f}), rib);
    if (variant == 3) {
        Paint(p, cell, RoundBox(9.0f, 6.0f, 2.0f), {c.deep, Mix(c.deep, c.light, 0.4f), 2.0f, style::kInk, 1.0f});
        Paint(p, cell, Circle(3.0f), Lamp(c, 6.0f));
    }
}

}  // namespace

void PaintWall(Canvas& canvas, const Cell& cell, int area, int variant)
{
    using PaintAreaWall = void (*)(Canvas&, const Cell&, const Palette&, unsigned, int);
    // The table lists the areas in their numbered order. area indexes the table directly, so it
    // must lie between 0 and style::kAreaCount - 1.
    constexpr PaintAreaWall kWalls[style::kAreaCount] = {AncientWall, ArsenalWall, EschataWall, RelictWall};
    kWalls[area](canvas, cell, Scenery(area), SeedOf(area, variant), variant);
}
