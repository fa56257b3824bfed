/*
 * Supplies the pieces the area painters share: palettes capped under the scenery limit, a seed per
 * piece, shape builders and material looks. The builders return Shape closures and take every
 * random choice from Scatter or Noise with the caller's seed, each feature drawing from its own
 * range of indices, so a seed rebuilds the same lump, plate or crack on every run. PaintLit and
 * PaintCrack stack several Paint calls whose order decides what shows, and the looks pair palette
 * mixes with Grain settings that blotch the fill while leaving the edge where it is.
 */
#include "tools/atlas_maker/scenery_kit.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr float kPi = 3.14159265f;

}  // namespace

style::AreaPalette Scenery(int area)
{
    // A copy, so style::kAreas itself is untouched; the four colours below are capped.
    style::AreaPalette c = style::kAreas[area];
    c.deep = Capped(c.deep, kSceneryBrightest);
    c.base = Capped(c.base, kSceneryBrightest);
    c.light = Capped(c.light, kSceneryBrightest);
    c.accent = Capped(c.accent, kSceneryBrightest);
    return c;
}

unsigned SeedOf(int area, int piece)
{
    // Multiplying area by 16 keeps pieces 0 to 15 of one area apart from those of the next; area
    // 2, piece 5 gives 300 + 37 x 31 = 1447.
    return 300u + static_cast<unsigned>(area * 16 + piece) * 31u;
}

Shape Inset(Shape shape, float by)
{
    // Adding to the distance moves the zero line: Inset(Circle(10), 3) has its edge at radius 7.
    return [shape = std::move(shape), by](float x, float y) { return shape(x, y) + by; };
}

Shape Stripes(float period)
{
    return [period](float x, float y) {
        // Projects onto the diagonal, then folds s into its period: period 8 gives -2 (inside) at
        // s = 4 and +2 (outside) at s = 0; floor makes negative s wrap the same way.
        const float s = (x + y) * 0.70710678f;
        return std::abs(s - period * std::floor(s / period) - period / 2.0f) - period / 4.0f;
    };
}

Shape Chunk(unsigned seed, Point centre, float radius, int corners, float spread)
{
    std::vector<Point> points;
    for (int i = 0; i < corners; ++i) {
        // Each corner stays in the first 0.6 of its own slice of the turn, so corners keep their
        // order and the outline never crosses itself.
        const float angle = (static_cast<float>(i) + 0.6f * Scatter(seed, 2u * static_cast<unsigned>(i))) * 2.0f * kPi /
                            static_cast<float>(corners);
        // Reach runs from radius x (1 - spread) up to radius; indices 2i and 2i + 1 keep angle and
        // reach independent.
        const float reach = radius * (1.0f - spread * Scatter(seed, 2u * static_cast<unsigned>(i) + 1u));
        points.push_back({centre.x + reach * std::cos(angle), centre.y + reach * std::sin(angle)});
    }
    return Polygon(std::move(points));
}

Shape TornPlate(unsigned seed, float half, unsigned torn)
{
    const Point corners[4] = {{-half, -half}, {half, -half}, {half, half}, {-half, half}};
    // Each side's push into the plate, with y growing downwards: side 0 runs along the top from
    // left to right and is pushed down.
    const Point inward[4] = {{0, 1}, {-1, 0}, {0, -1}, {1, 0}};
    std::vector<Point> points;
    constexpr int kSteps = 9;
    for (unsigned side = 0; side < 4; ++side) {
        const Point from = corners[side], to = corners[(side + 1) % 4];
        // Nine points per side from t = 0 to 8/9; the next side's first point closes each corner,
        // 36 points in all.
        for (int i = 0; i < kSteps; ++i) {
            const float t = static_cast<float>(i) / kSteps;
            // The corner point (i = 0) never moves, so jags stay on their own side; torn = 5 rips
            // top and bottom, each point 1 to 8 pixels deep.
            const bool jagged = (torn >> side & 1u) != 0 && i > 0;
            const float depth = jagged ? 1.0f + 7.0f * Scatter(seed, side * 16u + static_cast<unsigned>(i)) : 0.0f;
            points.push_back({from.x + (to.x - from.x) * t + inward[side].x * depth,
                              from.y + (to.y - from.y) * t + inward[side].y * depth});
        }
    }
    return Polygon(std::move(points));
}

Shape Crack(unsigned seed, float width, float wander)
{
    const float start = Scatter(seed, 0) * 2.0f * kPi;
    // Starts on a circle of radius 24 and heads back through the middle, within 0.4 radians of the
    // opposite direction.
    std::vector<Point> trunk = {{std::cos(start) * 24.0f, std::sin(start) * 24.0f}};
    std::vector<float> headings;
    float heading = start + kPi + (Scatter(seed, 1) - 0.5f) * 0.8f;
    for (unsigned i = 0; i < 9; ++i) {
        heading += (Scatter(seed, 2 + i) - 0.5f) * wander;
        const Point& at = trunk.back();
        // Nine 5-pixel steps, clamped to a 48-pixel square, give ten trunk points; headings[k] is
        // the heading out of trunk[k].
        trunk.push_back({std::clamp(at.x + std::cos(heading) * 5.0f, -24.0f, 24.0f),
                         std::clamp(at.y + std::sin(heading) * 5.0f, -24.0f, 24.0f)});
        headings.push_back(heading);
    }
    Shape crack = Path(trunk, width, width * 0.3f);
    for (unsigned b = 0; b < 2; ++b) {
        // Forks leave trunk points 2 and 5, about 0.9 radians to opposite sides of the trunk's
        // heading there.
        const std::size_t fork = 2 + b * 3;
        float turn = headings[fork] + (b == 0 ? 0.9f : -0.9f) + (Scatter(seed, 20 + b) - 0.5f) * 0.6f;
        std::vector<Point> branch = {trunk[fork]};
        for (unsigned i = 0; i < 3; ++i) {
            // Indices 0 to 10, 20 to 21 and 30 to 36 never overlap, so trunk and branches draw
            // independent numbers.
            turn += (Scatter(seed, 30 + b * 4 + i) - 0.5f) * wander;
            const Point& at = branch.back();
            branch.push_back({std::clamp(at.x + std::cos(turn) * 4.0f, -25.0f, 25.0f),
                              std::clamp(at.y + std::sin(turn) * 4.0f, -25.0f, 25.0f)});
        }
        crack = Union(crack, Path(branch, width * 0.6f, width * 0.2f));
    }
    return crack;
}

Shape Wavy(unsigned seed, float y, float sway, float half_length, float radius)
{
    std::vector<Point> points;
    for (int i = 0; i <= 12; ++i) {
        const float x = -half_length + 2.0f * half_length * static_cast<float>(i) / 12.0f;
        // 13 evenly spaced points; when y is a multiple of 10, points whose x is a multiple of 10
        // sit exactly on the line, as Noise is 0 at whole coordinates.
        points.push_back({x, y + sway * Noise(x / 10.0f, y / 10.0f, seed)});
    }
    return Path(std::move(points), radius, radius);
}

Shape TwistedGirder(float half_length, float sway, float twist, float rail, const std::vector<float>& braces)
{
    std::vector<Point> upper, lower;
    // Samples every 4 pixels; the extra 0.01 lets accumulated float steps still reach the far end.
    for (float x = -half_length; x <= half_length + 0.01f; x += 4.0f) {
        upper.push_back({x, sway * std::sin(x * 2.0f * kPi / twist)});
        // The rails mirror each other and cross wherever the sine is 0, every twist / 2 pixels.
        lower.push_back({x, -sway * std::sin(x * 2.0f * kPi / twist)});
    }
    Shape girder = Union(Path(std::move(upper), rail, rail), Path(std::move(lower), rail, rail));
    for (const float x : braces) {
        // A brace spans the gap between the rails at x: sway 6 and twist 32 give, at x = 8, a
        // brace from -6 to 6; at a crossing it shrinks to a dot.
        const float reach = std::abs(sway * std::sin(x * 2.0f * kPi / twist));
        girder = Union(girder, Capsule({x, -reach}, {x, reach}, rail * 0.6f));
    }
    return girder;
}

void PaintLit(Canvas& p, const Cell& cell, const Shape& block, const Look& body, Rgba light, Rgba shade, float lip)
{
    Paint(p, cell, block, body);
    // The block minus itself moved down-right by lip is a band lip wide along its upper-left
    // edges; both lips go over the body, which must come first.
    Paint(p, cell, Cut(block, Moved(block, lip, lip)), {WithAlpha(light, 0.7f), WithAlpha(light, 0.35f), lip});
    Paint(p, cell, Cut(block, Moved(block, -lip, -lip)), {WithAlpha(shade, 0.7f), WithAlpha(shade, 0.35f), lip});
}

void PaintCrack(Canvas& p, const Cell& cell, const Shape& crack, const style::AreaPalette& c, float softness)
{
    // The highlight goes first and the crack over it, so only its lower-right sliver, 0.8 pixels
    // wide, shows.
    Paint(p, cell, Moved(crack, 0.8f, 0.8f), {WithAlpha(c.light, 0.6f), WithAlpha(c.light, 0.2f), 1.0f});
    // softness 0 keeps the rim solid; 1 makes it clear.
    Paint(p, cell, crack, {c.deep, WithAlpha(c.deep, 1.0f - softness), 1.0f});
}

Look Stone(const style::AreaPalette& c, unsigned seed)
{
    // Grain with no edge movement: only the fill is blotched, by up to 0.35 of its brightness.
    return {Mix(c.deep, c.light, 0.42f), Mix(c.deep, c.light, 0.3f), 6.0f, style::kInk, 1.0f, {}, 0.0f, {0.0f, 0.35f, 6.0f, seed}};
}

Look Gold(const style::AreaPalette& c, unsigned seed)
{
    // Mixing towards white can lift even a capped accent above the limit, so the core is capped
    // again; Lamp and SeaGlass do the same.
    return {Capped(Mix(c.accent, style::kWhite, 0.3f), kSceneryBrightest), Mix(c.accent, c.deep, 0.45f), 3.0f, {}, 0.0f, {}, 0.0f,
            {0.0f, 0.25f, 3.0f, seed}};
}

Look Steel(const style::AreaPalette& c, unsigned seed)
{
    return {Mix(c.deep, c.light, 0.55f), c.light, 2.5f, style::kInk, 1.0f, {}, 0.0f, {0.0f, 0.12f, 3.0f, seed}};
}

Look Sandstone(const style::AreaPalette& c, unsigned seed)
{
    return {Mix(c.deep, c.light, 0.62f), WithAlpha(Mix(c.deep, c.light, 0.35f), 0.35f), 3.0f, {}, 0.0f, {}, 0.0f,
            {0.0f, 0.4f, 2.0f, seed}};
}

Look Hull(const style::AreaPalette& c, unsigned seed)
{
    return {Mix(c.deep, c.light, 0.5f), Mix(c.deep, c.light, 0.3f), 3.0f, style::kInk, 1.0f, {}, 0.0f, {0.0f, 0.2f, 5.0f, seed}};
}

Look Lamp(const style::AreaPalette& c, float glow_radius)
{
    return {Capped(Mix(c.accent, style::kWhite, 0.5f), kSceneryBrightest), c.accent, 4.0f, style::kInk, 0.8f,
            WithAlpha(c.accent, 0.35f), glow_radius};
}

void PaintRivets(Canvas& p, const Cell& cell, const style::AreaPalette& c, float at)
{
    // i = 0 to 3 give top-left, top-right, bottom-left and bottom-right.
    for (int i = 0; i < 4; ++i)
        PaintAt(p, cell, i % 2 == 0 ? -at : at, i < 2 ? -at : at, Circle(2.0f),
                {c.light, Mix(c.deep, c.light, 0.4f), 1.5f, style::kInk, 0.8f});
}

Look Girder(const style::AreaPalette& c, Rgba outline, float outline_width)
{
    return {Mix(c.light, c.accent, 0.15f), Mix(c.deep, c.light, 0.5f), 1.2f, outline, outline_width};
}

Rgba SeaGlass(const style::AreaPalette& c)
{
    return Capped(Mix(c.light, {0.3f, 0.9f, 0.85f, 1.0f}, 0.5f), kSceneryBrightest);
}
