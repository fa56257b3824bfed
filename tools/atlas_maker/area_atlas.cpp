#include <algorithm>
#include <cmath>

#include "tools/atlas_maker/area_decorations.h"
#include "tools/atlas_maker/area_walls.h"
#include "tools/atlas_maker/atlas_kinds.h"
#include "tools/atlas_maker/background_check.h"
#include "tools/atlas_maker/scenery_kit.h"
#include "tools/atlas_maker/painter.h"
#include "tools/atlas_maker/style.h"

namespace {

float Fract(float v)
{
    return v - std::floor(v);
}

// How much of a pixel a band covers whose middle is `distance` pixels away: a one-pixel ramp
// at each side instead of a hard step.
float BandCover(float distance, float half_width)
{
    return std::clamp(half_width + 0.5f - distance, 0.0f, 1.0f);
}

// How much of a pixel lies on the filled half of a stripe pattern at `phase` (filled from 0 to
// 1, clear from 1 to 2), a phase unit being `pixels` long.
float StripeCover(float phase, float pixels)
{
    const float p = std::fmod(phase, 2.0f);
    const float inside = p < 1.0f ? std::min(p, 1.0f - p) : -std::min(p - 1.0f, 2.0f - p);
    return std::clamp(0.5f + inside * pixels, 0.0f, 1.0f);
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

// A number from 0 to 1 for the brick under (u, v), so that each stone has a tone of its own.
float BrickTone(float u, float v, float w, float h)
{
    const int row = static_cast<int>(std::floor(v / h));
    const float shifted = u + (row % 2 == 0 ? 0.0f : w / 2.0f);
    const int columns = static_cast<int>(std::lround(1.0f / w));
    const int column = static_cast<int>(std::floor(shifted / w)) % columns;
    return Scatter(123u, static_cast<unsigned>(row * columns + column));
}

// The ground tile, seamless at its edges: every pattern repeats a whole number of times.
Rgba Ground(int area, const style::AreaPalette& c, float u, float v)
{
    constexpr float kTile = 256.0f;
    const float grain = TileFractal(u * 8.0f, v * 8.0f, 8, 100u + static_cast<unsigned>(area));
    Rgba ground = Mix(c.deep, c.base, 0.35f + 0.65f * grain);
    switch (area) {
    case kAncient: {
        const float joint = BrickJoint(u, v, 0.25f, 0.125f) * kTile;
        ground = Scaled(ground, 0.8f + 0.2f * BrickTone(u, v, 0.25f, 0.125f));
        ground = Mix(ground, c.light, 0.35f * BandCover(joint, 2.6f));
        ground = Mix(ground, Mix(c.deep, c.accent, 0.25f * grain), BandCover(joint, 1.0f));
        break;
    }
    case kArsenal: {
        constexpr float kPlate = kTile / 4.0f;
        const float joint = std::min(std::min(Fract(u * 4.0f), 1.0f - Fract(u * 4.0f)), std::min(Fract(v * 4.0f), 1.0f - Fract(v * 4.0f))) * kPlate;
        ground = Mix(ground, c.light, 0.4f * BandCover(joint, 2.1f));
        ground = Mix(ground, c.deep, BandCover(joint, 0.8f));
        if (Fract(u * 4.0f) < 0.25f && Fract(v * 4.0f) < 0.25f) {
            const float rivet = std::hypot(Fract(u * 8.0f) - 0.5f, Fract(v * 8.0f) - 0.5f) * kPlate / 2.0f;
            ground = Mix(ground, c.light, BandCover(rivet, 1.8f));
        }
        const float band = BandCover(std::abs(v - 0.5f) * kTile, 9.7f);
        ground = Mix(ground, Capped(c.accent, kSceneryBrightest), 0.5f * band * StripeCover(u * 16.0f + v * 16.0f, kTile / 16.0f * 0.70710678f));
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
            ground = Mix(ground, Capped(c.accent, kSceneryBrightest), (star - 0.93f) / 0.07f);
        break;
    }
    }
    return ground;
}

// The far layer: mist, dust or faint starlight that drifts over the ground, mostly clear.
Rgba Far(int area, const style::AreaPalette& c, float u, float v)
{
    const float cloud = TileFractal(u * 4.0f, v * 4.0f, 4, 200u + static_cast<unsigned>(area));
    const float alpha = std::clamp((cloud - 0.5f) * 1.2f, 0.0f, 0.45f);
    if (area == kRelict) {
        const float star = TileNoise(u * 48.0f, v * 48.0f, 48, 77u);
        if (star > 0.96f)
            return WithAlpha(Capped(Mix(c.accent, style::kWhite, 0.3f), kSceneryBrightest), std::max(alpha, (star - 0.96f) / 0.04f));
    }
    return WithAlpha(area == kEschata ? c.accent : c.light, alpha);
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
    atlas.AddRect("Ground", {0, 0, 256, 256}, "ground, seamless both ways, 256x256", Edge::kFilled);
    Shade(p, {256, 0, 256, 256}, [area, &c](float u, float v) { return Far(area, c, u, v); });
    atlas.AddRect("Far", {256, 0, 256, 256}, "far layer over the ground, mostly clear, seamless both ways, 256x256",
                  Edge::kFilled);
    for (int i = 0; i < 4; ++i)
        PaintWall(p, {i * 64, 256, 64, 64}, area, i);
    atlas.AddPage("Wall", {0, 256, 64, 64}, 4, 4, "wall blocks, 64x64: 0 plain, 1 cracked, 2 banded, 3 with a light");
    for (int i = 0; i < 4; ++i)
        PaintDecoration(p, {i * 64, 320, 64, 64}, area, i);
    atlas.AddPage("Deco", {0, 320, 64, 64}, 4, 4, "decorations, 64x64: 0 pillar, 1 lamp, 2 emblem, 3 rubble");
    const std::string name = c.name;
    RequireDim(p, name + "/Ground", {0, 0, 256, 256}, 1, 1);
    RequireDim(p, name + "/Far", {256, 0, 256, 256}, 1, 1);
    RequireDim(p, name + "/Wall", {0, 256, 64, 64}, 4, 4);
    RequireDim(p, name + "/Deco", {0, 320, 64, 64}, 4, 4);
    return atlas;
}
