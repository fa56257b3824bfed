#include <algorithm>
#include <cmath>

#include "tools/atlas_maker/atlas_kinds.h"
#include "tools/atlas_maker/painter.h"
#include "tools/atlas_maker/style.h"

namespace {

float Radius(float u, float v)
{
    return std::hypot(u - 0.5f, v - 0.5f) * 2.0f;
}

// A cloud: a round falloff broken up by noise, so that its edge is ragged.
float Puff(float u, float v, unsigned seed)
{
    const float cloud = TileFractal(u * 4.0f, v * 4.0f, 4, seed);
    const float edge = std::clamp(1.0f - Radius(u, v) * (0.75f + 0.5f * cloud), 0.0f, 1.0f);
    return edge * edge * (0.55f + 0.45f * cloud);
}

}  // namespace

Atlas MakeSmokeAtlas()
{
    Atlas atlas("Smoke", 512, 256,
                "Smoke puffs, fireballs and shock-wave rings. Smoke and rings are white for the "
                "effect's colour to tint; fireballs carry their own heat colours.");
    Canvas& p = atlas.Picture();
    for (int i = 0; i < 4; ++i) {
        const unsigned seed = 11u + static_cast<unsigned>(i) * 7u;
        Shade(p, {i * 64, 0, 64, 64}, [seed](float u, float v) {
            const float shade = 0.75f + 0.25f * TileNoise(u * 6.0f, v * 6.0f, 6, seed + 3u);
            return Rgba{shade, shade, shade, Puff(u, v, seed)};
        });
    }
    atlas.AddPage("Smoke", {0, 0, 64, 64}, 4, 4, "four smoke puffs of different shapes, 64x64");
    for (int i = 0; i < 4; ++i) {
        const float age = static_cast<float>(i) / 3.0f;
        const unsigned seed = 40u + static_cast<unsigned>(i);
        Shade(p, {i * 64, 64, 64, 64}, [age, seed](float u, float v) {
            const float heat = Puff(u, v, seed) * (1.0f - 0.55f * age);
            const Rgba hot = Mix({1.0f, 0.35f, 0.05f, 1}, {1.0f, 0.95f, 0.7f, 1}, std::clamp(heat * 1.6f - 0.2f, 0.0f, 1.0f));
            return WithAlpha(Mix(hot, {0.35f, 0.30f, 0.30f, 1}, age * 0.6f), std::clamp(heat * 1.8f, 0.0f, 1.0f));
        });
    }
    atlas.AddPage("Fire", {0, 64, 64, 64}, 4, 4, "fireball from fresh to burnt out over four frames, 64x64");
    Shade(p, {256, 0, 128, 128}, [](float u, float v) {
        const float r = Radius(u, v);
        const float inner = std::clamp((r - 0.45f) / 0.47f, 0.0f, 1.0f);
        const float outer = std::clamp((0.98f - r) / 0.06f, 0.0f, 1.0f);
        return WithAlpha(style::kWhite, inner * inner * inner * outer);
    });
    atlas.AddRect("Wave", {256, 0, 128, 128}, "shock-wave ring, sharp outside and fading inward, 128x128");
    Shade(p, {384, 0, 32, 64}, [](float u, float) {
        const float outer = std::clamp((1.0f - u) / 0.12f, 0.0f, 1.0f);
        return WithAlpha(style::kWhite, u * u * u * outer);
    });
    atlas.AddRect("WaveBnd", {384, 0, 32, 64},
                  "band of a shock-wave ring sprite: inner radius at the left, outer at the right, 32x64");
    return atlas;
}
