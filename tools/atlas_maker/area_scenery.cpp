/*
 * Paints an area's wall blocks and decorations into one cell of a canvas. Each piece is built from
 * shape primitives (boxes, circles, polygons, paths) that are combined with Union, Cut, Intersect,
 * Moved and Roughened and then filled with a Look. Later Paint calls cover earlier ones, so every
 * painter works from back to front. PaintWall and PaintDecoration are the entry points: each caps
 * the area's palette under the background limit, derives a seed from the area and the piece, and
 * hands both to one painter per area.
 */
#include "tools/atlas_maker/area_scenery.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/atlas_maker/background_check.h"
#include "tools/atlas_maker/painter.h"

namespace {

constexpr float kPi = 3.14159265f;
// The brightest a scenery colour may be: a little under the limit leaves room for rounding.
constexpr float kBrightest = kBackgroundLimit - 0.01f;

// The area's palette with every colour brought under the background limit.
style::AreaPalette Scenery(int area)
{
    // The palette is a copy, so capping it leaves style::kAreas itself unchanged; area must be a
    // valid index into that table.
    style::AreaPalette c = style::kAreas[area];
    c.deep = Capped(c.deep, kBrightest);
    c.base = Capped(c.base, kBrightest);
    c.light = Capped(c.light, kBrightest);
    c.accent = Capped(c.accent, kBrightest);
    return c;
}

// Areas sit 16 pieces apart, and each piece moves the seed by 31: area 1, piece 2 gives 300 + (16
// + 2) * 31 = 858. Walls use pieces 0 to 3 and decorations use 8 to 11, so for variants and
// indexes 0 to 3 every piece of every area gets its own seed.
unsigned SeedOf(int area, int piece)
{
    return 300u + static_cast<unsigned>(area * 16 + piece) * 31u;
}

Shape Inset(Shape shape, float by)
{
    // Adding to the shape's value moves its edge inward by `by`, with negative values counting as
    // filled, as in Stripes. A negative `by` grows the shape, which is how the meander gets a dark
    // rim 1.2 px wider than itself.
    return [shape = std::move(shape), by](float x, float y) { return shape(x, y) + by; };
}

// Diagonal stripes of `period` pixels, half of each period filled.
Shape Stripes(float period)
{
    return [period](float x, float y) {
        // Multiplying by 1/sqrt(2) makes s the distance along the diagonal, so the stripes run at
        // 45 degrees and `period` is measured across them.
        const float s = (x + y) * 0.70710678f;
        // The value is negative within a quarter period of each period's middle. With period 9, s
        // = 4.5 gives |0| - 2.25 = -2.25, which is filled; s = 0 gives |-4.5| - 2.25 = 2.25, which
        // is empty.
        return std::abs(s - period * std::floor(s / period) - period / 2.0f) - period / 4.0f;
    };
}

// A rough lump of `corners` corners about `radius` across, each corner at a distance of its own.
Shape Chunk(unsigned seed, Point centre, float radius, int corners, float spread)
{
    std::vector<Point> points;
    for (int i = 0; i < corners; ++i) {
        const float angle = (static_cast<float>(i) + 0.6f * Scatter(seed, 2u * static_cast<unsigned>(i))) * 2.0f * kPi /
                            static_cast<float>(corners);
        // The reach shrinks from `radius` by `spread` times the scatter value. With spread 0.4 and
        // a value of 0.5, the corner sits at 0.8 of the radius.
        const float reach = radius * (1.0f - spread * Scatter(seed, 2u * static_cast<unsigned>(i) + 1u));
        points.push_back({centre.x + reach * std::cos(angle), centre.y + reach * std::sin(angle)});
    }
    return Polygon(std::move(points));
}

// A square plate of `half` whose sides numbered in `torn` (a bit each: top, right, bottom,
// left) are ripped into jags.
Shape TornPlate(unsigned seed, float half, unsigned torn)
{
    // The corners run round the square from (-half,-half), and inward[side] points from side
    // `side` towards the centre, so a positive depth pushes a point into the plate.
    const Point corners[4] = {{-half, -half}, {half, -half}, {half, half}, {-half, half}};
    const Point inward[4] = {{0, 1}, {-1, 0}, {0, -1}, {1, 0}};
    std::vector<Point> points;
    constexpr int kSteps = 9;
    for (unsigned side = 0; side < 4; ++side) {
        const Point from = corners[side], to = corners[(side + 1) % 4];
        for (int i = 0; i < kSteps; ++i) {
            // t stops at 8/9, so each side's far corner comes from the next side's first point,
            // and the polygon has 36 points with none repeated.
            const float t = static_cast<float>(i) / kSteps;
            // i > 0 leaves the corners themselves in place, so only the stretches between them are
            // torn.
            const bool jagged = (torn >> side & 1u) != 0 && i > 0;
            const float depth = jagged ? 1.0f + 7.0f * Scatter(seed, side * 16u + static_cast<unsigned>(i)) : 0.0f;
            points.push_back({from.x + (to.x - from.x) * t + inward[side].x * depth,
                              from.y + (to.y - from.y) * t + inward[side].y * depth});
        }
    }
    return Polygon(std::move(points));
}

// A crack that starts near an edge, wanders towards the middle and forks on its way.
Shape Crack(unsigned seed, float width, float wander)
{
    // The trunk starts on a circle of radius 24 about the centre, at an angle taken from the seed.
    const float start = Scatter(seed, 0) * 2.0f * kPi;
    std::vector<Point> trunk = {{std::cos(start) * 24.0f, std::sin(start) * 24.0f}};
    std::vector<float> headings;
    // Adding pi turns the heading back towards the centre, and the seeded term tilts it by up to
    // 0.4 radians either way for scatter values between 0 and 1.
    float heading = start + kPi + (Scatter(seed, 1) - 0.5f) * 0.8f;
    for (unsigned i = 0; i < 9; ++i) {
        heading += (Scatter(seed, 2 + i) - 0.5f) * wander;
        const Point& at = trunk.back();
        // Each of the nine steps is 5 px long, and clamping keeps every trunk point within 24 px
        // of the centre on each axis.
        trunk.push_back({std::clamp(at.x + std::cos(heading) * 5.0f, -24.0f, 24.0f),
                         std::clamp(at.y + std::sin(heading) * 5.0f, -24.0f, 24.0f)});
        // headings[i] is the direction that led from trunk[i] to trunk[i + 1], so a fork at
        // trunk[i] turns off from the way the trunk goes on.
        headings.push_back(heading);
    }
    Shape crack = Path(trunk, width, width * 0.3f);
    for (unsigned b = 0; b < 2; ++b) {
        // The forks leave at trunk points 2 and 5. The first turns about 0.9 radians one way and
        // the second turns the other way, and each takes three 4 px steps.
        const std::size_t fork = 2 + b * 3;
        float turn = headings[fork] + (b == 0 ? 0.9f : -0.9f) + (Scatter(seed, 20 + b) - 0.5f) * 0.6f;
        std::vector<Point> branch = {trunk[fork]};
        for (unsigned i = 0; i < 3; ++i) {
            turn += (Scatter(seed, 30 + b * 4 + i) - 0.5f) * wander;
            const Point& at = branch.back();
            branch.push_back({std::clamp(at.x + std::cos(turn) * 4.0f, -25.0f, 25.0f),
                              std::clamp(at.y + std::sin(turn) * 4.0f, -25.0f, 25.0f)});
        }
        crack = Union(crack, Path(branch, width * 0.6f, width * 0.2f));
    }
    return crack;
}

// A line that runs across at height `y`, swaying by `sway` pixels.
Shape Wavy(unsigned seed, float y, float sway, float half_length, float radius)
{
    std::vector<Point> points;
    for (int i = 0; i <= 12; ++i) {
        const float x = -half_length + 2.0f * half_length * static_cast<float>(i) / 12.0f;
        // Noise is sampled at a tenth of the pixel scale, so neighbouring points sway together.
        // The height goes into the sample as well, so lines at different heights sway differently.
        points.push_back({x, y + sway * Noise(x / 10.0f, y / 10.0f, seed)});
    }
    return Path(std::move(points), radius, radius);
}

// A block lit from the top left: the body, a light lip along its upper-left edge and a shade
// along its lower-right one.
void PaintLit(Canvas& p, const Cell& cell, const Shape& block, const Look& body, Rgba light, Rgba shade, float lip)
{
    Paint(p, cell, block, body);
    // Cutting the block by itself moved by (lip, lip) leaves a band `lip` px wide along its
    // upper-left edge. The next line moves the block the other way to get the lower-right band.
    // Both bands are painted after the body so they lie over it.
    Paint(p, cell, Cut(block, Moved(block, lip, lip)), {WithAlpha(light, 0.7f), WithAlpha(light, 0.35f), lip});
    Paint(p, cell, Cut(block, Moved(block, -lip, -lip)), {WithAlpha(shade, 0.7f), WithAlpha(shade, 0.35f), lip});
}

// A crack cut into a surface: dark, with its lower lip catching the light.
void PaintCrack(Canvas& p, const Cell& cell, const Shape& crack, const style::AreaPalette& c, float softness)
{
    // The light copy is shifted 0.8 px and painted first, and the dark crack then covers all of it
    // except a thin lower-right lip. `softness` lowers the alpha of the crack's second colour: 0
    // keeps it fully dark, and 0.6 leaves it at 0.4.
    Paint(p, cell, Moved(crack, 0.8f, 0.8f), {WithAlpha(c.light, 0.6f), WithAlpha(c.light, 0.2f), 1.0f});
    Paint(p, cell, crack, {c.deep, WithAlpha(c.deep, 1.0f - softness), 1.0f});
}

Look Stone(const style::AreaPalette& c, unsigned seed)
{
    return {Mix(c.deep, c.light, 0.42f), Mix(c.deep, c.light, 0.3f), 6.0f, style::kInk, 1.0f, {}, 0.0f, {0.0f, 0.35f, 6.0f, seed}};
}

Look Gold(const style::AreaPalette& c, unsigned seed)
{
    // Mixing towards white can take a colour past the background limit, so the bright colour is
    // capped again here; Lamp does the same.
    return {Capped(Mix(c.accent, style::kWhite, 0.3f), kBrightest), Mix(c.accent, c.deep, 0.45f), 3.0f, {}, 0.0f, {}, 0.0f,
            {0.0f, 0.25f, 3.0f, seed}};
}

Look Steel(const style::AreaPalette& c, unsigned seed)
{
    return {Mix(c.deep, c.light, 0.55f), c.light, 2.5f, style::kInk, 1.0f, {}, 0.0f, {0.0f, 0.12f, 3.0f, seed}};
}

// Eroded stone: its edge fades in over a few pixels and its face is speckled like sand.
Look Sandstone(const style::AreaPalette& c, unsigned seed)
{
    return {Mix(c.deep, c.light, 0.62f), WithAlpha(Mix(c.deep, c.light, 0.35f), 0.35f), 3.0f, {}, 0.0f, {}, 0.0f,
            {0.0f, 0.4f, 2.0f, seed}};
}

Look Hull(const style::AreaPalette& c, unsigned seed)
{
    return {Mix(c.deep, c.light, 0.5f), Mix(c.deep, c.light, 0.3f), 3.0f, style::kInk, 1.0f, {}, 0.0f, {0.0f, 0.2f, 5.0f, seed}};
}

// A light in the area's accent colour, kept as dim as the rest of the scenery.
Look Lamp(const style::AreaPalette& c, float glow_radius)
{
    return {Capped(Mix(c.accent, style::kWhite, 0.5f), kBrightest), c.accent, 4.0f, style::kInk, 0.8f,
            WithAlpha(c.accent, 0.35f), glow_radius};
}

void Rivets(Canvas& p, const Cell& cell, const style::AreaPalette& c, float at)
{
    // i % 2 picks the sign of x and i < 2 picks the sign of y, so the four rivets land at
    // (-at,-at), (at,-at), (-at,at) and (at,at).
    for (int i = 0; i < 4; ++i)
        PaintAt(p, cell, i % 2 == 0 ? -at : at, i < 2 ? -at : at, Circle(2.0f),
                {c.light, Mix(c.deep, c.light, 0.4f), 1.5f, style::kInk, 0.8f});
}

void AncientWall(Canvas& p, const Cell& cell, const style::AreaPalette& c, unsigned seed, int variant)
{
    Shape block = RoundBox(28.0f, 28.0f, 1.5f);
    for (unsigned i = 0; i < 4; ++i) {
        // Stepping by 3 modulo 4 visits every corner once, whatever the seed: seed 300 gives
        // corners 0, 3, 2 and 1. Even corners sit at x = -28, and corners 0 and 1 sit at y = -28.
        const unsigned corner = (seed + i * 3u) % 4u;
        const Point at = {corner % 2 == 0 ? -28.0f : 28.0f, corner < 2 ? -28.0f : 28.0f};
        const float size = 4.0f + 7.0f * Scatter(seed, 40 + i);
        block = Cut(block, Moved(Rotated(RoundBox(size, size * 0.7f, 0.5f), 360.0f * Scatter(seed, 50 + i)), at.x, at.y));
    }
    // Roughening after the cuts wears the chipped corners as well as the straight edges.
    const Shape stone = Roughened(block, 1.6f, 5.0f, seed);
    PaintLit(p, cell, stone, Stone(c, seed), c.light, c.deep, 1.5f);
    // Variant 1 adds a crack, 2 a gold meander between two gold rules, and 3 a gold-ringed light;
    // any other variant leaves the plain block.
    if (variant == 1)
        PaintCrack(p, cell, Roughened(Crack(seed, 1.1f, 0.9f), 0.3f, 2.0f, seed), c, 0.2f);
    if (variant == 2) {
        std::vector<Point> meander;
        for (int i = 0; i <= 8; ++i)
            meander.push_back({-22.0f + 5.5f * static_cast<float>(i), i % 2 == 0 ? 3.5f : -3.5f});
        const Shape inlay = Union(Path(meander, 1.3f, 1.3f),
                                  Union(Capsule({-23, -8}, {23, -8}, 0.8f), Capsule({-23, 8}, {23, 8}, 0.8f)));
        // The inlay grown by 1.2 px is painted dark first, so the gold sits in a dark groove.
        Paint(p, cell, Inset(inlay, -1.2f), {c.deep, c.deep, 1.0f});
        Paint(p, cell, inlay, Gold(c, seed));
    }
    if (variant == 3) {
        Paint(p, cell, Circle(10.0f), {c.deep, c.deep, 1.0f});
        Paint(p, cell, Ring(8.0f, 1.3f), Gold(c, seed));
        Paint(p, cell, Circle(4.5f), Lamp(c, 5.0f));
    }
}

void ArsenalWall(Canvas& p, const Cell& cell, const style::AreaPalette& c, unsigned seed, int variant)
{
    const Shape plate = RoundBox(28.5f, 28.5f, 5.0f);
    PaintLit(p, cell, plate, Steel(c, seed), c.light, c.deep, 1.5f);
    // The two rounded boxes differ by 1 px, so cutting one from the other leaves a thin seam
    // frame. The rivets at 24 px lie outside it.
    Paint(p, cell, Cut(RoundBox(21.0f, 21.0f, 3.0f), RoundBox(20.0f, 20.0f, 2.5f)), {WithAlpha(c.deep, 0.8f), WithAlpha(c.deep, 0.8f), 1.0f});
    Rivets(p, cell, c, 24.0f);
    if (variant == 1)
        PaintCrack(p, cell, Crack(seed, 0.8f, 0.5f), c, 0.0f);
    if (variant == 2) {
        Paint(p, cell, RoundBox(24.0f, 7.0f, 1.5f), {c.deep, c.deep, 1.0f, style::kInk, 1.0f});
        // The stripes are clipped to a box 1 px smaller than the dark bar beneath them, so a dark
        // border frames the hazard band.
        Paint(p, cell, Intersect(RoundBox(23.0f, 6.0f, 1.0f), Stripes(9.0f)), {c.accent, Mix(c.accent, c.deep, 0.3f), 1.5f});
    }
    if (variant == 3) {
        Paint(p, cell, RoundBox(11.0f, 11.0f, 3.0f), {c.deep, Mix(c.deep, c.light, 0.4f), 2.0f, style::kInk, 1.0f});
        Paint(p, cell, Circle(6.5f), Lamp(c, 4.0f));
        Paint(p, cell, Union(Capsule({-8, 0}, {8, 0}, 0.7f), Capsule({0, -8}, {0, 8}, 0.7f)), {c.deep, c.deep, 1.0f});
    }
}

void EschataWall(Canvas& p, const Cell& cell, const style::AreaPalette& c, unsigned seed, int variant)
{
    const Shape block = Roughened(Roughened(RoundBox(24.0f, 24.0f, 8.0f), 5.0f, 12.0f, seed), 1.2f, 3.0f, seed + 5u);
    Paint(p, cell, block, Sandstone(c, seed));
    // The strata and the variant-2 band are clipped to the block shrunk by 3 px, so they stop
    // short of its soft edge.
    const Shape inner = Inset(block, 3.0f);
    // k = -1, 0 and 1 give strata at y = -10, 0 and 10, with seeds running from seed to seed + 2.
    for (int k = -1; k <= 1; ++k)
        Paint(p, cell, Intersect(Wavy(seed + static_cast<unsigned>(k + 1), static_cast<float>(k) * 10.0f, 2.5f, 30.0f, 0.7f), inner),
              {WithAlpha(c.light, 0.4f), WithAlpha(c.light, 0.1f), 1.0f});
    if (variant == 1)
        PaintCrack(p, cell, Roughened(Crack(seed, 1.6f, 1.1f), 0.6f, 3.0f, seed), c, 0.6f);
    if (variant == 2)
        Paint(p, cell, Intersect(Roughened(Wavy(seed + 9u, 3.0f, 3.0f, 30.0f, 3.5f), 1.0f, 3.0f, seed), inner),
              {WithAlpha(c.accent, 0.85f), WithAlpha(c.accent, 0.0f), 2.0f, {}, 0.0f, {}, 0.0f, {0.0f, 0.3f, 1.5f, seed}});
    if (variant == 3) {
        // Sea glass is the light colour mixed half-way towards a fixed colour. It is capped
        // because the mix can pass the background limit.
        const Rgba glass = Capped(Mix(c.light, {0.3f, 0.9f, 0.85f, 1.0f}, 0.5f), kBrightest);
        Paint(p, cell, Roughened(Circle(6.0f), 1.0f, 4.0f, seed),
              {Capped(Mix(glass, style::kWhite, 0.4f), kBrightest), glass, 4.0f, {}, 0.0f, WithAlpha(glass, 0.3f), 6.0f});
    }
}

void RelictWall(Canvas& p, const Cell& cell, const style::AreaPalette& c, unsigned seed, int variant)
{
    // The two torn sides can coincide. Relict's variant 0 has seed 1788, and both 1788 % 4 and
    // (447 + 1) % 4 are 0, so only the top is torn.
    const unsigned torn = (1u << (seed % 4u)) | (1u << ((seed / 4u + 1u) % 4u));
    const Shape hull = Roughened(TornPlate(seed, 27.5f, torn), 0.5f, 2.5f, seed);
    PaintLit(p, cell, hull, Hull(c, seed), c.light, c.deep, 1.5f);
    // The ribs are clipped to the hull shrunk by 2.5 px, so they end before the torn edges.
    const Shape inside = Inset(hull, 2.5f);
    const Look rib = {Mix(c.light, c.accent, 0.15f), Mix(c.deep, c.light, 0.5f), 1.2f, WithAlpha(c.deep, 0.8f), 0.8f};
    for (const float y : {-13.0f, 13.0f})
        Paint(p, cell, Intersect(Capsule({-30, y}, {30, y}, 1.6f), inside), rib);
    Paint(p, cell, Intersect(Capsule({0, -30}, {0, 30}, 1.2f), inside), rib);
    if (variant == 1)
        PaintCrack(p, cell, Roughened(Crack(seed, 1.5f, 1.3f), 0.5f, 1.5f, seed), c, 0.0f);
    if (variant == 2) {
        std::vector<Point> upper, lower;
        for (int i = 0; i <= 12; ++i) {
            const float x = -24.0f + 4.0f * static_cast<float>(i);
            // The two sine paths mirror each other and cross where the sine is zero, at x = -24,
            // -12, 0, 12 and 24.
            upper.push_back({x, 4.5f * std::sin(x * kPi / 12.0f)});
            lower.push_back({x, -4.5f * std::sin(x * kPi / 12.0f)});
        }
        Shape girder = Union(Path(upper, 1.5f, 1.5f), Path(lower, 1.5f, 1.5f));
        // The cross bars at x = ±6 and ±18 stand where |sin| = 1, which are the widest gaps, and
        // they span the full ±4.5.
        for (const float x : {-18.0f, -6.0f, 6.0f, 18.0f})
            girder = Union(girder, Capsule({x, -4.5f}, {x, 4.5f}, 0.9f));
        Paint(p, cell, girder, rib);
    }
    if (variant == 3) {
        Paint(p, cell, Moved(RoundBox(9.0f, 6.0f, 2.0f), 0.0f, 0.0f), {c.deep, Mix(c.deep, c.light, 0.4f), 2.0f, style::kInk, 1.0f});
        Paint(p, cell, Circle(3.0f), Lamp(c, 6.0f));
    }
}

void AncientDecoration(Canvas& p, const Cell& cell, const style::AreaPalette& c, unsigned seed, int index)
{
    if (index == 0) {
        // Cutting a tilted slab from the column's top at y = -27 leaves a slanted, broken top.
        const Shape column = Roughened(Cut(RoundBox(11.0f, 27.0f, 2.0f), Moved(Rotated(RoundBox(16.0f, 5.0f, 0.0f), 18.0f), 0.0f, -27.0f)),
                                       0.6f, 4.0f, seed);
        PaintLit(p, cell, column, Stone(c, seed), c.light, c.deep, 1.5f);
        // The flutes at x = -5, 0 and 5 are clipped 2 px inside the column, so they stay off its
        // edge.
        for (const float x : {-5.0f, 0.0f, 5.0f})
            Paint(p, cell, Intersect(Capsule({x, -24}, {x, 22}, 1.1f), Inset(column, 2.0f)), {WithAlpha(c.deep, 0.8f), WithAlpha(c.deep, 0.5f), 1.0f});
        PaintLit(p, cell, Moved(RoundBox(14.0f, 3.0f, 1.0f), 0.0f, 25.0f), Stone(c, seed + 1u), c.light, c.deep, 1.0f);
    } else if (index == 1) {
        Paint(p, cell, Roughened(Moved(Ellipse(6.0f, 11.0f), 0.0f, -9.0f), 1.5f, 4.0f, seed),
              {Capped(Mix(c.accent, style::kWhite, 0.5f), kBrightest), WithAlpha(c.accent, 0.0f), 6.0f, {}, 0.0f,
               WithAlpha(c.accent, 0.25f), 5.0f});
        // The ellipse centred at y = 3 spans y from -5 to 11. The box covering y from 3 to 14
        // keeps only its lower half, which forms the bowl.
        const Shape bowl = Intersect(Moved(Ellipse(13.0f, 8.0f), 0.0f, 3.0f), Moved(RoundBox(14.0f, 5.5f, 0.0f), 0.0f, 8.5f));
        const Shape stand = Union(bowl, Union(Moved(RoundBox(2.5f, 8.0f, 1.0f), 0.0f, 18.0f), Moved(RoundBox(9.0f, 2.5f, 1.0f), 0.0f, 26.0f)));
        PaintLit(p, cell, stand, Stone(c, seed), c.light, c.deep, 1.0f);
        Paint(p, cell, Intersect(Capsule({-12, 6}, {12, 6}, 0.9f), Inset(bowl, 0.5f)), Gold(c, seed));
    } else if (index == 2) {
        Paint(p, cell, Roughened(Star(8, 24.0f, 14.0f), 0.5f, 4.0f, seed), {c.accent, Mix(c.accent, c.deep, 0.5f), 6.0f, style::kInk, 1.0f, {}, 0.0f, {0.0f, 0.3f, 4.0f, seed}});
        Paint(p, cell, Circle(8.0f), {c.deep, Mix(c.deep, c.base, 0.5f), 2.0f});
        Paint(p, cell, Ring(5.0f, 1.0f), Gold(c, seed));
    } else {
        // The pieces shrink with i, with radii 11, 8.5 and 6, and the smallest is painted last.
        const Point places[3] = {{-12, 15}, {10, 17}, {-1, 2}};
        for (unsigned i = 0; i < 3; ++i)
            PaintLit(p, cell, Roughened(Chunk(seed + i, places[i], 11.0f - 2.5f * static_cast<float>(i), 6, 0.4f), 0.6f, 3.0f, seed + i),
                     Stone(c, seed + i), c.light, c.deep, 1.2f);
    }
}

void ArsenalDecoration(Canvas& p, const Cell& cell, const style::AreaPalette& c, unsigned seed, int index)
{
    const Look pipe = {c.light, c.deep, 7.0f, style::kInk, 1.0f, {}, 0.0f, {0.0f, 0.1f, 3.0f, seed}};
    if (index == 0) {
        Paint(p, cell, Union(Capsule({6, -6}, {23, -6}, 4.0f), Capsule({23, -6}, {23, 24}, 4.0f)), pipe);
        Paint(p, cell, RoundBox(8.0f, 29.0f, 2.0f), pipe);
        for (const float y : {-20.0f, 14.0f}) {
            Paint(p, cell, Moved(RoundBox(11.0f, 2.5f, 1.0f), 0.0f, y), Steel(c, seed));
            for (const float x : {-8.0f, 8.0f})
                PaintAt(p, cell, x, y, Circle(1.2f), {c.light, c.deep, 1.0f});
        }
    } else if (index == 1) {
        Paint(p, cell, Union(Moved(RoundBox(12.0f, 3.0f, 1.0f), 0.0f, 22.0f), Moved(RoundBox(2.5f, 8.0f, 1.0f), 0.0f, 13.0f)), Steel(c, seed));
        PaintAt(p, cell, 0.0f, -2.0f, Circle(8.0f), Lamp(c, 5.0f));
        PaintAt(p, cell, 0.0f, -2.0f, Union(Ring(10.0f, 1.0f), Union(Capsule({-10, 0}, {10, 0}, 0.8f), Capsule({0, -10}, {0, 10}, 0.8f))),
                {Mix(c.deep, c.light, 0.5f), c.deep, 1.0f, style::kInk, 0.6f});
    } else if (index == 2) {
        // A 10-point star reaching 25 px over a 19 px disc forms the teeth, and the 7 px hole is
        // the hub.
        const Shape gear = Cut(Union(Circle(19.0f), Star(10, 25.0f, 19.0f)), Circle(7.0f));
        PaintLit(p, cell, gear, Steel(c, seed), c.light, c.deep, 1.5f);
        Paint(p, cell, Intersect(Ring(13.0f, 3.0f), Stripes(6.0f)), {c.accent, Mix(c.accent, c.deep, 0.3f), 1.5f});
    } else {
        const Point places[3] = {{-11, 14}, {11, 16}, {0, -2}};
        const float turns[3] = {-20.0f, 35.0f, 8.0f};
        for (int i = 0; i < 3; ++i) {
            // The scrap plates have halves of 10, 8 and 6, and each is turned by its own fixed
            // angle with a bolt at its centre.
            const float half = 10.0f - 2.0f * static_cast<float>(i);
            const Shape scrap = Moved(Rotated(RoundBox(half, half * 0.45f, 1.5f), turns[i]), places[i].x, places[i].y);
            PaintLit(p, cell, Roughened(scrap, 0.4f, 2.0f, seed + static_cast<unsigned>(i)), Steel(c, seed), c.light, c.deep, 1.0f);
            PaintAt(p, cell, places[i].x, places[i].y, Circle(1.4f), {c.light, c.deep, 1.0f, style::kInk, 0.6f});
        }
    }
}

void EschataDecoration(Canvas& p, const Cell& cell, const style::AreaPalette& c, unsigned seed, int index)
{
    if (index == 0) {
        const Shape spire = Roughened(Polygon({{-11, 26}, {-7, -8}, {-1, -23}, {5, -10}, {12, 26}}), 4.0f, 7.0f, seed);
        Paint(p, cell, spire, Sandstone(c, seed));
        for (int k = 0; k < 4; ++k)
            Paint(p, cell, Intersect(Wavy(seed + static_cast<unsigned>(k), -6.0f + 9.0f * static_cast<float>(k), 1.5f, 14.0f, 0.6f), Inset(spire, 2.0f)),
                  {WithAlpha(c.light, 0.45f), WithAlpha(c.light, 0.1f), 1.0f});
    } else if (index == 1) {
        Paint(p, cell, Roughened(Capsule({0, 4}, {0, 27}, 2.2f), 0.5f, 3.0f, seed), Sandstone(c, seed));
        const Rgba glass = Capped(Mix(c.light, {0.3f, 0.9f, 0.85f, 1.0f}, 0.5f), kBrightest);
        PaintAt(p, cell, 0.0f, -8.0f, Roughened(Circle(8.0f), 1.0f, 5.0f, seed),
                {Capped(Mix(glass, style::kWhite, 0.4f), kBrightest), WithAlpha(glass, 0.5f), 5.0f, {}, 0.0f, WithAlpha(glass, 0.3f), 8.0f});
    } else if (index == 2) {
        std::vector<Point> spiral;
        // The 41 points turn 0.45 rad apiece, 18 rad in all, while the reach grows from 2 to 21.8
        // px.
        for (int i = 0; i <= 40; ++i) {
            const float turn = static_cast<float>(i) * 0.45f;
            const float reach = 2.0f + turn * 1.1f;
            spiral.push_back({reach * std::cos(turn), reach * std::sin(turn)});
        }
        Paint(p, cell, Roughened(Path(spiral, 0.8f, 3.2f), 0.5f, 2.0f, seed),
              {c.accent, WithAlpha(Mix(c.accent, c.deep, 0.4f), 0.3f), 2.5f, {}, 0.0f, {}, 0.0f, {0.0f, 0.3f, 1.5f, seed}});
    } else {
        const Point places[3] = {{-10, 14}, {12, 17}, {1, -1}};
        for (unsigned i = 0; i < 3; ++i) {
            // Rocks of radius 13, 10 and 7 each get a stratum at their own centre height, clipped
            // 2 px inside the rock.
            const Shape rock = Roughened(Chunk(seed + i, places[i], 13.0f - 3.0f * static_cast<float>(i), 7, 0.35f), 2.5f, 6.0f, seed + i);
            Paint(p, cell, rock, Sandstone(c, seed + i));
            Paint(p, cell, Intersect(Wavy(seed + i, places[i].y, 1.0f, 30.0f, 0.6f), Inset(rock, 2.0f)),
                  {WithAlpha(c.light, 0.45f), WithAlpha(c.light, 0.1f), 1.0f});
        }
    }
}

void RelictDecoration(Canvas& p, const Cell& cell, const style::AreaPalette& c, unsigned seed, int index)
{
    const Look rib = {Mix(c.light, c.accent, 0.15f), Mix(c.deep, c.light, 0.5f), 1.2f, style::kInk, 1.0f};
    if (index == 0) {
        std::vector<Point> left, right;
        for (int i = 0; i <= 13; ++i) {
            const float y = -26.0f + 4.0f * static_cast<float>(i);
            // y runs from -26 to 26 in 4 px steps. sin(y*pi/16) is zero at y = -16, 0 and 16, and
            // the bars at ±8 and ±24 fall where it is ±1.
            left.push_back({6.0f * std::sin(y * kPi / 16.0f), y});
            right.push_back({-6.0f * std::sin(y * kPi / 16.0f), y});
        }
        Shape girder = Union(Path(left, 1.8f, 1.8f), Path(right, 1.8f, 1.8f));
        for (const float y : {-24.0f, -8.0f, 8.0f, 24.0f})
            girder = Union(girder, Capsule({-6, y}, {6, y}, 1.0f));
        Paint(p, cell, Roughened(girder, 0.3f, 2.0f, seed), rib);
    } else if (index == 1) {
        Paint(p, cell, Union(Moved(RoundBox(6.0f, 7.0f, 2.0f), 0.0f, 19.0f), Capsule({0, 12}, {0, -6}, 1.5f)), Hull(c, seed));
        PaintAt(p, cell, 0.0f, -11.0f, Circle(4.0f), Lamp(c, 9.0f));
    } else if (index == 2) {
        // A rotated box centred at (13, -13) breaks the outer ring, and a box at (-10, 4) breaks
        // the inner one.
        const Shape broken = Cut(Ring(19.0f, 3.5f), Moved(Rotated(RoundBox(4.0f, 12.0f, 0.0f), 30.0f), 13.0f, -13.0f));
        Paint(p, cell, Roughened(broken, 0.6f, 2.5f, seed), Hull(c, seed));
        Paint(p, cell, Cut(Ring(11.0f, 1.2f), Moved(RoundBox(3.0f, 8.0f, 0.0f), -10.0f, 4.0f)), rib);
        Paint(p, cell, Circle(3.0f), Lamp(c, 4.0f));
    } else {
        const Point places[3] = {{-11, 14}, {12, 15}, {1, -3}};
        // Nine corners with a spread of 0.7 make these shards more jagged than the stone rubble,
        // which uses six corners at 0.4.
        for (unsigned i = 0; i < 3; ++i)
            PaintLit(p, cell, Roughened(Chunk(seed + i, places[i], 12.0f - 2.5f * static_cast<float>(i), 9, 0.7f), 0.4f, 2.0f, seed + i),
                     Hull(c, seed + i), c.light, c.deep, 1.0f);
    }
}

}  // namespace

void PaintWall(Canvas& canvas, const Cell& cell, int area, int variant)
{
    // Scenery indexes the palette table before the switch, so area must be a valid index. Any area
    // past Eschata is painted as Relict.
    const style::AreaPalette c = Scenery(area);
    const unsigned seed = SeedOf(area, variant);
    switch (area) {
    case kAncient: AncientWall(canvas, cell, c, seed, variant); break;
    case kArsenal: ArsenalWall(canvas, cell, c, seed, variant); break;
    case kEschata: EschataWall(canvas, cell, c, seed, variant); break;
    default: RelictWall(canvas, cell, c, seed, variant); break;
    }
}

void PaintDecoration(Canvas& canvas, const Cell& cell, int area, int index)
{
    const style::AreaPalette c = Scenery(area);
    // Decorations take piece 8 + index, so their seeds stay apart from those of wall variants 0 to
    // 3. Any index other than 0, 1 or 2 draws the rubble.
    const unsigned seed = SeedOf(area, 8 + index);
    switch (area) {
    case kAncient: AncientDecoration(canvas, cell, c, seed, index); break;
    case kArsenal: ArsenalDecoration(canvas, cell, c, seed, index); break;
    case kEschata: EschataDecoration(canvas, cell, c, seed, index); break;
    default: RelictDecoration(canvas, cell, c, seed, index); break;
    }
}
