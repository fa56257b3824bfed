#include <algorithm>
#include <cmath>

#include "tools/atlas_maker/atlas_kinds.h"
#include "tools/atlas_maker/painter.h"
#include "tools/atlas_maker/style.h"

namespace {

enum Area { kAncient, kArsenal, kEschata, kRelict };

float Fract(float v)
{
    return v - std::floor(v);
}

// Distance to the nearest joint of a brick course: rows of `h`, every other row shifted by
// half a brick, in units of the tile (0 to 1).
float BrickJoint(float u, float v, float w, float h)
{
    const float row = std::floor(v / h);
    const float shifted = u + (static_cast<int>(row) % 2 == 0 ? 0.0f : w / 2.0f);
    return std::min(std::min(Fract(shifted / w), 1.0f - Fract(shifted / w)) * w,
                    std::min(Fract(v / h), 1.0f - Fract(v / h)) * h);
}

// The ground tile, seamless at its edges: every pattern repeats a whole number of times.
Rgba Ground(int area, const style::AreaPalette& c, float u, float v)
{
    const float grain = TileFractal(u * 8.0f, v * 8.0f, 8, 100u + static_cast<unsigned>(area));
    Rgba ground = Mix(c.deep, c.base, 0.35f + 0.65f * grain);
    switch (area) {
    case kAncient: {
        const float joint = BrickJoint(u, v, 0.25f, 0.125f);
        if (joint < 0.006f)
            ground = Mix(c.deep, c.accent, 0.25f * grain);
        else if (joint < 0.012f)
            ground = Mix(ground, c.light, 0.35f);
        break;
    }
    case kArsenal: {
        const float joint = std::min(std::min(Fract(u * 4.0f), 1.0f - Fract(u * 4.0f)), std::min(Fract(v * 4.0f), 1.0f - Fract(v * 4.0f)));
        const float rivet = std::hypot(Fract(u * 8.0f) - 0.5f, Fract(v * 8.0f) - 0.5f);
        if (joint < 0.02f)
            ground = c.deep;
        else if (joint < 0.04f)
            ground = Mix(ground, c.light, 0.4f);
        else if (rivet < 0.07f && Fract(u * 4.0f) < 0.25f && Fract(v * 4.0f) < 0.25f)
            ground = c.light;
        if (v > 0.46f && v < 0.54f && std::fmod(u * 16.0f + v * 16.0f, 2.0f) < 1.0f)
            ground = Mix(ground, c.accent, 0.5f);
        break;
    }
    case kEschata: {
        const float swell = std::sin((v * 6.0f + TileFractal(u * 4.0f, v * 4.0f, 4, 7u) * 1.5f) * 6.2831853f);
        ground = Mix(ground, c.light, std::max(0.0f, swell) * 0.35f);
        ground = Mix(ground, c.accent, 0.25f * TileNoise(u * 3.0f, v * 3.0f, 3, 9u));
        break;
    }
    default: {
        const float nebula = TileFractal(u * 3.0f, v * 3.0f, 3, 31u);
        ground = Mix(c.deep, c.base, nebula * nebula * 1.4f);
        const float star = TileNoise(u * 64.0f, v * 64.0f, 64, 57u);
        if (star > 0.93f)
            ground = Mix(ground, c.accent, (star - 0.93f) / 0.07f);
        break;
    }
    }
    return ground;
}

// The far layer: mist, dust or starlight that drifts over the ground, mostly clear.
Rgba Far(int area, const style::AreaPalette& c, float u, float v)
{
    const float cloud = TileFractal(u * 4.0f, v * 4.0f, 4, 200u + static_cast<unsigned>(area));
    const float alpha = std::clamp((cloud - 0.5f) * 1.2f, 0.0f, 0.45f);
    if (area == kRelict) {
        const float star = TileNoise(u * 48.0f, v * 48.0f, 48, 77u);
        if (star > 0.96f)
            return WithAlpha(style::kWhite, (star - 0.96f) / 0.04f);
    }
    return WithAlpha(area == kEschata ? c.accent : c.light, alpha);
}

// A wall block with a bevel: lit along the top and left, shaded along the bottom and right.
void PaintWall(Canvas& p, const Cell& cell, const style::AreaPalette& c, int variant, int area)
{
    const unsigned seed = 300u + static_cast<unsigned>(area * 8 + variant);
    Shade(p, cell, [&c, variant, seed](float u, float v) {
        const float grain = TileFractal(u * 4.0f, v * 4.0f, 4, seed);
        Rgba block = Mix(c.deep, c.light, 0.25f + 0.35f * grain);
        const float bevel = 0.08f;
        if (u < bevel || v < bevel)
            block = Mix(block, c.light, 0.6f);
        else if (u > 1.0f - bevel || v > 1.0f - bevel)
            block = Mix(block, c.deep, 0.7f);
        if (variant == 1 && std::abs(u - v * 0.6f - 0.3f) < 0.02f && v > 0.15f && v < 0.8f)
            block = c.deep;
        if (variant == 2 && std::abs(v - 0.5f) < 0.05f && u > bevel && u < 1.0f - bevel)
            block = c.accent;
        if (variant == 3 && std::hypot(u - 0.5f, v - 0.5f) < 0.16f)
            block = Mix(c.accent, style::kWhite, 0.2f);
        return block;
    });
}

void PaintDecorations(Canvas& p, int top, const style::AreaPalette& c)
{
    const Look lit = {c.light, c.base, 6.0f, style::kInk, 1.0f};
    Paint(p, {0, top, 64, 64}, RoundBox(12.0f, 30.0f, 3.0f), lit);
    Paint(p, {64, top, 64, 64}, Circle(8.0f), {style::kWhite, c.accent, 6.0f, style::kInk, 1.0f, WithAlpha(c.accent, 0.4f), 16.0f});
    Paint(p, {128, top, 64, 64}, Star(8, 24.0f, 14.0f), {c.accent, c.base, 8.0f, style::kInk, 1.0f});
    Paint(p, {128, top, 64, 64}, Circle(8.0f), {c.deep, c.deep, 1.0f});
    Paint(p, {192, top, 64, 64}, Polygon({{-24, 20}, {-14, -6}, {2, 2}, {10, -18}, {26, 20}}), lit);
}

}  // namespace

Atlas MakeAreaAtlas(int area)
{
    const style::AreaPalette& c = style::kAreas[area];
    Atlas atlas(c.name, 512, 384,
                std::string("Tiles of the area ") + c.name +
                    ": ground and far layers that repeat seamlessly, wall blocks and decorations.");
    Canvas& p = atlas.Picture();
    Shade(p, {0, 0, 256, 256}, [area, &c](float u, float v) { return Ground(area, c, u, v); });
    atlas.AddRect("Ground", {0, 0, 256, 256}, "ground, seamless both ways, 256x256");
    Shade(p, {256, 0, 256, 256}, [area, &c](float u, float v) { return Far(area, c, u, v); });
    atlas.AddRect("Far", {256, 0, 256, 256}, "far layer over the ground, mostly clear, seamless both ways, 256x256");
    for (int i = 0; i < 4; ++i)
        PaintWall(p, {i * 64, 256, 64, 64}, c, i, area);
    atlas.AddPage("Wall", {0, 256, 64, 64}, 4, 4, "wall blocks, 64x64: 0 plain, 1 cracked, 2 banded, 3 with a light");
    PaintDecorations(p, 320, c);
    atlas.AddPage("Deco", {0, 320, 64, 64}, 4, 4, "decorations, 64x64: 0 pillar, 1 lamp, 2 emblem, 3 rubble");
    return atlas;
}
