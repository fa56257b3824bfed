/*
 * Builds the stroke lists that ship pieces are drawn from, and paints them. Each builder returns
 * strokes whose look holds two colours, a depth, an outline colour and width, and an optional
 * glow. Callers combine these with Append, Shifted and Mirrored into the frames of a part.
 * PaintStrokes then paints a frame in two passes, so that every halo lies beneath the bodies.
 * Debris draws its randomness from a seed that it advances.
 */
#include "tools/ship_painter/ship_strokes.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "tools/atlas_maker/style.h"

namespace {

constexpr float kOutline = 1.5f;

Look WithoutGlow(Look look)
{
    look.glow = {};
    return look;
}

Look GlowOnly(const Look& look)
{
    // Blanks both body colours and the outline colour but keeps the depth, outline width and glow,
    // so the first pass paints only the halo.
    return {{}, {}, look.depth, {}, look.outline_width, look.glow, look.glow_radius};
}

Stroke RimLight(const Shape& shape, Rgba light, float x, float y)
{
    // The shape less a copy of itself moved by (1.5, 1.5) leaves a thin band along the upper left
    // edge, which is painted at 55% alpha.
    return {Cut(shape, Moved(shape, 1.5f, 1.5f)), {WithAlpha(light, 0.55f), WithAlpha(light, 0.55f), 1.0f}, x, y};
}

// A small deterministic generator, so every run paints the same fragments.
float Random(unsigned& state)
{
    // This is a linear congruential step that wraps modulo 2^32 through unsigned overflow. The top
    // 24 bits are then scaled into [0, 1).
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
}

}  // namespace

void PaintStrokes(Canvas& canvas, const Cell& cell, const Strokes& strokes)
{
    // Every visible glow is painted before any body, so a later stroke's halo never covers an
    // earlier stroke's body.
    for (const Stroke& stroke : strokes)
        if (stroke.look.glow.a > 0.0f)
            PaintAt(canvas, cell, stroke.x, stroke.y, stroke.shape, GlowOnly(stroke.look));
    for (const Stroke& stroke : strokes)
        PaintAt(canvas, cell, stroke.x, stroke.y, stroke.shape, WithoutGlow(stroke.look));
}

Shape Mirrored(Shape shape)
{
    // Negating x in the shape's own coordinates mirrors it about its centre. The Strokes overload
    // also negates each offset, so the twin lands on the other side.
    return [shape = std::move(shape)](float x, float y) { return shape(-x, y); };
}

Strokes Mirrored(const Strokes& strokes)
{
    Strokes mirrored;
    for (const Stroke& stroke : strokes)
        mirrored.push_back({Mirrored(stroke.shape), stroke.look, -stroke.x, stroke.y});
    return mirrored;
}

void Append(Strokes& to, const Strokes& more)
{
    to.insert(to.end(), more.begin(), more.end());
}

Strokes Shifted(Strokes strokes, float dx, float dy)
{
    for (Stroke& stroke : strokes) {
        stroke.x += dx;
        stroke.y += dy;
    }
    return strokes;
}

Strokes Hull(const Shape& shape, const ShipPalette& palette, float x, float y)
{
    return {{shape, {palette.hull, palette.hull_rim, 7.0f, style::kInk, kOutline}, x, y},
            RimLight(shape, Mix(palette.hull, style::kWhite, 0.5f), x, y)};
}

Strokes Plate(const Shape& shape, const ShipPalette& palette, float x, float y)
{
    return {{shape, {Mix(palette.plate, style::kWhite, 0.15f), Scaled(palette.plate, 0.7f), 4.0f, style::kInk, kOutline}, x, y},
            RimLight(shape, Mix(palette.plate, style::kWhite, 0.45f), x, y)};
}

Strokes Ribs(float radius_x, float radius_y, const std::vector<float>& heights, float reach, float half_height,
             const ShipPalette& palette)
{
    Strokes ribs;
    for (float y : heights) {
        // Computes the ellipse's half width at height y as sqrt(1 - y²/ry²)·rx, clamped to 0
        // beyond the hull and then scaled by reach. For example, rx 20, ry 10, y 6 and reach 0.8
        // give 0.8·20·0.8 = 12.8.
        const float half_width = std::sqrt(std::max(1.0f - y * y / (radius_y * radius_y), 0.0f)) * radius_x * reach;
        // The corner radius is the plate's half height, capped at 3.
        Append(ribs, Plate(RoundBox(half_width, half_height, std::min(half_height, 3.0f)), palette, 0, y));
    }
    return ribs;
}

Stroke Trim(const Shape& shape, const ShipPalette& palette, float x, float y)
{
    // No outline colour or width is given, so the mark draws without an outline.
    return {shape, {Mix(palette.trim, style::kWhite, 0.25f), palette.trim, 2.0f}, x, y};
}

Strokes Light(float radius, Rgba colour, float x, float y, float glow)
{
    return {{Circle(radius), {style::kWhite, colour, radius * 0.8f, style::kInk, 1.0f, WithAlpha(colour, 0.55f), glow}, x, y}};
}

Strokes Engine(float radius, const ShipPalette& palette, float x, float y, float direction)
{
    const Rgba metal = Mix(palette.plate, style::kInk, 0.35f);
    Strokes engine = {{RoundBox(radius, radius * 1.1f, radius * 0.4f), {metal, Scaled(metal, 0.6f), 2.0f, style::kInk, 1.0f}, x, y}};
    // The flame sits 1.4 radii past the nozzle centre on the exhaust side. For example, radius 4
    // with direction 1 puts it 5.6 below.
    const float flame_y = y + direction * radius * 1.4f;
    engine.push_back({Ellipse(radius * 0.7f, radius * 1.0f),
                      {style::kWhite, palette.light, radius * 0.6f, {}, 0.0f, WithAlpha(palette.light, 0.5f), radius * 1.6f},
                      x, flame_y});
    return engine;
}

Stroke Gun(Point from, Point to, float width, const ShipPalette& palette)
{
    const Rgba metal = Mix(palette.plate, style::kInk, 0.2f);
    return {Capsule(from, to, width), {Mix(metal, style::kWhite, 0.2f), Scaled(metal, 0.6f), 2.0f, style::kInk, 1.0f}};
}

Strokes Barrel(float width, float length, const ShipPalette& palette, float x, float y, float direction)
{
    // The barrel is built from the origin and then offset, so that it starts at (x, y).
    Stroke gun = Gun({0, 0}, {0, direction * length}, width, palette);
    gun.x = x;
    gun.y = y;
    // The muzzle light sits at the barrel's far end and has no outline.
    return {gun, {Circle(width * 0.6f), {style::kWhite, palette.light, width * 0.5f}, x, y + direction * length}};
}

ShipPart Debris(const std::string& piece, int size, int count, const ShipPalette& palette, unsigned seed)
{
    ShipPart part{piece, size, size, {}};
    // Fragments reach at most half the cell less 3 pixels, which leaves room for the outline. For
    // example, size 24 gives 9.
    const float reach = static_cast<float>(size) / 2.0f - 3.0f;
    for (int i = 0; i < count; ++i) {
        std::vector<Point> corners;
        // Fragments cycle through 4, 5 and 6 corners.
        const int sides = 4 + i % 3;
        for (int k = 0; k < sides; ++k) {
            // Each corner stays in its own equal slice of the circle, jittered by up to 0.6 of a
            // slice, so the corners stay in order around it. Its radius is between 45% and 100% of
            // reach. Both draws advance the same seed, so a given seed always repeats the same
            // fragments.
            const float angle = (static_cast<float>(k) + 0.6f * Random(seed)) * 6.2831853f / static_cast<float>(sides);
            const float radius = reach * (0.45f + 0.55f * Random(seed));
            corners.push_back({radius * std::cos(angle), radius * std::sin(angle)});
        }
        const Shape fragment = Polygon(corners);
        // Even fragments are painted as hull and odd ones as plate.
        Strokes strokes = i % 2 == 0 ? Hull(fragment, palette) : Plate(fragment, palette);
        // The broken edge still glows from the blast.
        const Rgba hot = WithAlpha(palette.light, 0.8f);
        // The band is cut against a copy moved the other way from the rim light, so it lies along
        // the opposite edge.
        strokes.push_back({Cut(fragment, Moved(fragment, -1.5f, -1.5f)), {hot, hot, 1.0f}});
        part.frames.push_back(std::move(strokes));
    }
    return part;
}

Shape RegularPolygon(int sides, float radius, float degrees)
{
    std::vector<Point> corners;
    for (int i = 0; i < sides; ++i) {
        // Using sin for x and cos for y puts angle 0 at (0, radius), and `degrees` turns every
        // corner from there.
        const float angle = (static_cast<float>(i) * 360.0f / static_cast<float>(sides) + degrees) * 3.14159265f / 180.0f;
        corners.push_back({radius * std::sin(angle), radius * std::cos(angle)});
    }
    return Polygon(std::move(corners));
}

ShipPart SinglePart(const std::string& piece, int width, int height, Strokes strokes)
{
    // The part has a single frame made of these strokes.
    return {piece, width, height, {std::move(strokes)}};
}
