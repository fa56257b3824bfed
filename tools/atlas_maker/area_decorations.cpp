/*
 * Paints the decorations of an area's atlas into one cell each: PaintDecoration looks up a painter
 * in a table by area and index, then calls it with the area's scenery palette and a seed from
 * SeedOf(area, 8 + index). Each painter builds its pieces from box, capsule, circle, star and
 * polygon shapes, joined with Union, Intersect and Cut and placed with Moved and Rotated. Most
 * pieces are then Roughened with a seed and painted with a look. Adding seed + i to pieces of one
 * decoration gives each piece its own outline and tone, while the same area and index always
 * redraw the same picture.
 */
#include "tools/atlas_maker/area_decorations.h"

#include <cmath>
#include <vector>

#include "tools/atlas_maker/scenery_kit.h"

namespace {

using Palette = style::AreaPalette;

// Three pieces of rubble lying about the foot of the cell, the largest first.
constexpr Point kRubblePlaces[3] = {{-12, 15}, {10, 17}, {-1, 2}};

void AncientPillar(Canvas& p, const Cell& cell, const Palette& c, unsigned seed)
{
    // A tilted slab set at y = -27 and cut away from the column below, giving the column a slanted
    // broken top.
    const Shape snapped = Moved(Rotated(RoundBox(16.0f, 5.0f, 0.0f), 18.0f), 0.0f, -27.0f);
    const Shape column = Roughened(Cut(RoundBox(11.0f, 27.0f, 2.0f), snapped), 0.6f, 4.0f, seed);
    PaintLit(p, cell, column, Stone(c, seed), c.light, c.deep, 1.5f);
    // Three grooves at x = -5, 0 and 5, clipped to the column inset by 2 so that they stop short
    // of its outline.
    for (const float x : {-5.0f, 0.0f, 5.0f})
        Paint(p, cell, Intersect(Capsule({x, -24}, {x, 22}, 1.1f), Inset(column, 2.0f)),
              {WithAlpha(c.deep, 0.8f), WithAlpha(c.deep, 0.5f), 1.0f});
    // The base slab uses seed + 1, so its stone differs from the column's.
    PaintLit(p, cell, Moved(RoundBox(14.0f, 3.0f, 1.0f), 0.0f, 25.0f), Stone(c, seed + 1u), c.light, c.deep, 1.0f);
}

void AncientBrazier(Canvas& p, const Cell& cell, const Palette& c, unsigned seed)
{
    // The flame sits above the bowl, centred at y = -9, and is painted before the bowl.
    Paint(p, cell, Roughened(Moved(Ellipse(6.0f, 11.0f), 0.0f, -9.0f), 1.5f, 4.0f, seed),
          {Capped(Mix(c.accent, style::kWhite, 0.5f), kSceneryBrightest), WithAlpha(c.accent, 0.0f), 6.0f, {}, 0.0f,
           WithAlpha(c.accent, 0.25f), 5.0f});
    // The ellipse clipped by a box that starts at y = 3, leaving only the ellipse's lower part as
    // the bowl.
    const Shape bowl = Intersect(Moved(Ellipse(13.0f, 8.0f), 0.0f, 3.0f), Moved(RoundBox(14.0f, 5.5f, 0.0f), 0.0f, 8.5f));
    const Shape foot = Union(Moved(RoundBox(2.5f, 8.0f, 1.0f), 0.0f, 18.0f), Moved(RoundBox(9.0f, 2.5f, 1.0f), 0.0f, 26.0f));
    PaintLit(p, cell, Union(bowl, foot), Stone(c, seed), c.light, c.deep, 1.0f);
    // A gold band at y = 6, kept inside the bowl by the inset.
    Paint(p, cell, Intersect(Capsule({-12, 6}, {12, 6}, 0.9f), Inset(bowl, 0.5f)), Gold(c, seed));
}

void AncientEmblem(Canvas& p, const Cell& cell, const Palette& c, unsigned seed)
{
    Paint(p, cell, Roughened(Star(8, 24.0f, 14.0f), 0.5f, 4.0f, seed),
          {c.accent, Mix(c.accent, c.deep, 0.5f), 6.0f, style::kInk, 1.0f, {}, 0.0f, {0.0f, 0.3f, 4.0f, seed}});
    Paint(p, cell, Circle(8.0f), {c.deep, Mix(c.deep, c.base, 0.5f), 2.0f});
    Paint(p, cell, Ring(5.0f, 1.0f), Gold(c, seed));
}

void AncientRubble(Canvas& p, const Cell& cell, const Palette& c, unsigned seed)
{
    for (unsigned i = 0; i < 3; ++i) {
        // Half sizes 11, 8.5 and 6 for i = 0, 1 and 2; each chunk, its roughening and its stone
        // take seed + i.
        const Shape chunk = Chunk(seed + i, kRubblePlaces[i], 11.0f - 2.5f * static_cast<float>(i), 6, 0.4f);
        PaintLit(p, cell, Roughened(chunk, 0.6f, 3.0f, seed + i), Stone(c, seed + i), c.light, c.deep, 1.2f);
    }
}

// Both pipe shapes use this one look so that the bend and the upright match.
Look PipeLook(const Palette& c, unsigned seed)
{
    return {c.light, c.deep, 7.0f, style::kInk, 1.0f, {}, 0.0f, {0.0f, 0.1f, 3.0f, seed}};
}

void ArsenalPipe(Canvas& p, const Cell& cell, const Palette& c, unsigned seed)
{
    // A bend running right from (6, -6) to (23, -6), then down to (23, 24).
    Paint(p, cell, Union(Capsule({6, -6}, {23, -6}, 4.0f), Capsule({23, -6}, {23, 24}, 4.0f)), PipeLook(c, seed));
    Paint(p, cell, RoundBox(8.0f, 29.0f, 2.0f), PipeLook(c, seed));
    // Two clamps at y = -20 and y = 14, each with bolts at x = -8 and x = 8.
    for (const float y : {-20.0f, 14.0f}) {
        Paint(p, cell, Moved(RoundBox(11.0f, 2.5f, 1.0f), 0.0f, y), Steel(c, seed));
        for (const float x : {-8.0f, 8.0f})
            PaintAt(p, cell, x, y, Circle(1.2f), {c.light, c.deep, 1.0f});
    }
}

void ArsenalLamp(Canvas& p, const Cell& cell, const Palette& c, unsigned seed)
{
    const Shape bracket = Union(Moved(RoundBox(12.0f, 3.0f, 1.0f), 0.0f, 22.0f), Moved(RoundBox(2.5f, 8.0f, 1.0f), 0.0f, 13.0f));
    Paint(p, cell, bracket, Steel(c, seed));
    // The lamp and its cage share the centre (0, -2).
    PaintAt(p, cell, 0.0f, -2.0f, Circle(8.0f), Lamp(c, 5.0f));
    const Shape cage = Union(Ring(10.0f, 1.0f), Union(Capsule({-10, 0}, {10, 0}, 0.8f), Capsule({0, -10}, {0, 10}, 0.8f)));
    PaintAt(p, cell, 0.0f, -2.0f, cage, {Mix(c.deep, c.light, 0.5f), c.deep, 1.0f, style::kInk, 0.6f});
}

void ArsenalGear(Canvas& p, const Cell& cell, const Palette& c, unsigned seed)
{
    // A ten-point star joined to a disc, with a hole of radius 7 cut out of the middle.
    const Shape gear = Cut(Union(Circle(19.0f), Star(10, 25.0f, 19.0f)), Circle(7.0f));
    PaintLit(p, cell, gear, Steel(c, seed), c.light, c.deep, 1.5f);
    // Stripes clipped to a ring, marking the ring with short dashes.
    Paint(p, cell, Intersect(Ring(13.0f, 3.0f), Stripes(6.0f)), {c.accent, Mix(c.accent, c.deep, 0.3f), 1.5f});
}

void ArsenalScrap(Canvas& p, const Cell& cell, const Palette& c, unsigned seed)
{
    const float turns[3] = {-20.0f, 35.0f, 8.0f};
    for (int i = 0; i < 3; ++i) {
        const Point at = kRubblePlaces[i];
        // Half lengths 10, 8 and 6, each plate being 0.45 as tall as it is long, turned by its own
        // entry in turns.
        const float half = 10.0f - 2.0f * static_cast<float>(i);
        const Shape scrap = Moved(Rotated(RoundBox(half, half * 0.45f, 1.5f), turns[i]), at.x, at.y);
        PaintLit(p, cell, Roughened(scrap, 0.4f, 2.0f, seed + static_cast<unsigned>(i)), Steel(c, seed), c.light, c.deep, 1.0f);
        // A bolt at the centre of each plate.
        PaintAt(p, cell, at.x, at.y, Circle(1.4f), {c.light, c.deep, 1.0f, style::kInk, 0.6f});
    }
}

// Light strata across a worn shape.
void PaintStrata(Canvas& p, const Cell& cell, const Shape& within, const Palette& c, unsigned seed, float top, float gap,
                 int count, float half_length)
{
    // Stratum k lies at top + gap * k, so with top -6 and gap 9 the spire gets bands at -6, 3, 12
    // and 21, each clipped to the shape inset by 2.
    for (int k = 0; k < count; ++k) {
        const Shape stratum = Wavy(seed + static_cast<unsigned>(k), top + gap * static_cast<float>(k), 1.5f, half_length, 0.6f);
        Paint(p, cell, Intersect(stratum, Inset(within, 2.0f)), {WithAlpha(c.light, 0.45f), WithAlpha(c.light, 0.1f), 1.0f});
    }
}

void EschataSpire(Canvas& p, const Cell& cell, const Palette& c, unsigned seed)
{
    const Shape spire = Roughened(Polygon({{-11, 26}, {-7, -8}, {-1, -23}, {5, -10}, {12, 26}}), 4.0f, 7.0f, seed);
    Paint(p, cell, spire, Sandstone(c, seed));
    PaintStrata(p, cell, spire, c, seed, -6.0f, 9.0f, 4, 14.0f);
}

void EschataLantern(Canvas& p, const Cell& cell, const Palette& c, unsigned seed)
{
    Paint(p, cell, Roughened(Capsule({0, 4}, {0, 27}, 2.2f), 0.5f, 3.0f, seed), Sandstone(c, seed));
    const Rgba glass = SeaGlass(c);
    PaintAt(p, cell, 0.0f, -8.0f, Roughened(Circle(8.0f), 1.0f, 5.0f, seed),
            {Capped(Mix(glass, style::kWhite, 0.4f), kSceneryBrightest), WithAlpha(glass, 0.5f), 5.0f, {}, 0.0f,
             WithAlpha(glass, 0.3f), 8.0f});
}

void EschataShell(Canvas& p, const Cell& cell, const Palette& c, unsigned seed)
{
    std::vector<Point> spiral;
    // 41 points, the angle rising by 0.45 each step and the reach by 1.1 per unit of angle: the
    // last point has angle 18 and reach 2 + 18 * 1.1 = 21.8.
    for (int i = 0; i <= 40; ++i) {
        const float turn = static_cast<float>(i) * 0.45f;
        const float reach = 2.0f + turn * 1.1f;
        spiral.push_back({reach * std::cos(turn), reach * std::sin(turn)});
    }
    Paint(p, cell, Roughened(Path(spiral, 0.8f, 3.2f), 0.5f, 2.0f, seed),
          {c.accent, WithAlpha(Mix(c.accent, c.deep, 0.4f), 0.3f), 2.5f, {}, 0.0f, {}, 0.0f, {0.0f, 0.3f, 1.5f, seed}});
}

void EschataRocks(Canvas& p, const Cell& cell, const Palette& c, unsigned seed)
{
    const Point places[3] = {{-10, 14}, {12, 17}, {1, -1}};
    for (unsigned i = 0; i < 3; ++i) {
        // Half sizes 13, 10 and 7, roughened far more strongly (2.5) than the Ancient rubble
        // (0.6).
        const Shape chunk = Chunk(seed + i, places[i], 13.0f - 3.0f * static_cast<float>(i), 7, 0.35f);
        const Shape rock = Roughened(chunk, 2.5f, 6.0f, seed + i);
        Paint(p, cell, rock, Sandstone(c, seed + i));
        // A gap of 0 with a count of 1 gives one stratum at each rock's own height.
        PaintStrata(p, cell, rock, c, seed + i, places[i].y, 0.0f, 1, 30.0f);
    }
}

void RelictGirder(Canvas& p, const Cell& cell, const Palette& c, unsigned seed)
{
    const Shape girder = Rotated(TwistedGirder(26.0f, 6.0f, 32.0f, 1.8f, {-24.0f, -8.0f, 8.0f, 24.0f}), 90.0f);
    Paint(p, cell, Roughened(girder, 0.3f, 2.0f, seed), Girder(c, style::kInk, 1.0f));
}

void RelictBeacon(Canvas& p, const Cell& cell, const Palette& c, unsigned seed)
{
    Paint(p, cell, Union(Moved(RoundBox(6.0f, 7.0f, 2.0f), 0.0f, 19.0f), Capsule({0, 12}, {0, -6}, 1.5f)), Hull(c, seed));
    PaintAt(p, cell, 0.0f, -11.0f, Circle(4.0f), Lamp(c, 9.0f));
}

void RelictBrokenRing(Canvas& p, const Cell& cell, const Palette& c, unsigned seed)
{
    // A tilted box centred at (13, -13) breaks the outer ring; a second box at (-10, 4) breaks the
    // inner ring.
    const Shape broken = Cut(Ring(19.0f, 3.5f), Moved(Rotated(RoundBox(4.0f, 12.0f, 0.0f), 30.0f), 13.0f, -13.0f));
    Paint(p, cell, Roughened(broken, 0.6f, 2.5f, seed), Hull(c, seed));
    Paint(p, cell, Cut(Ring(11.0f, 1.2f), Moved(RoundBox(3.0f, 8.0f, 0.0f), -10.0f, 4.0f)), Girder(c, style::kInk, 1.0f));
    Paint(p, cell, Circle(3.0f), Lamp(c, 4.0f));
}

void RelictShards(Canvas& p, const Cell& cell, const Palette& c, unsigned seed)
{
    const Point places[3] = {{-11, 14}, {12, 15}, {1, -3}};
    for (unsigned i = 0; i < 3; ++i) {
        // Half sizes 12, 9.5 and 7.
        const Shape shard = Chunk(seed + i, places[i], 12.0f - 2.5f * static_cast<float>(i), 9, 0.7f);
        PaintLit(p, cell, Roughened(shard, 0.4f, 2.0f, seed + i), Hull(c, seed + i), c.light, c.deep, 1.0f);
    }
}

}  // namespace

void PaintDecoration(Canvas& canvas, const Cell& cell, int area, int index)
{
    using PaintPiece = void (*)(Canvas&, const Cell&, const Palette&, unsigned);
    // Columns follow the index order 0 to 3, one row per area; area must be below kAreaCount and
    // index below 4, as neither is checked before the lookup.
    constexpr PaintPiece kDecorations[style::kAreaCount][4] = {
        {AncientPillar, AncientBrazier, AncientEmblem, AncientRubble},
        {ArsenalPipe, ArsenalLamp, ArsenalGear, ArsenalScrap},
        {EschataSpire, EschataLantern, EschataShell, EschataRocks},
        {RelictGirder, RelictBeacon, RelictBrokenRing, RelictShards},
    };
    kDecorations[area][index](canvas, cell, Scenery(area), SeedOf(area, 8 + index));
}
