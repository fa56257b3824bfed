#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/atlas_maker/atlas_kinds.h"
#include "tools/atlas_maker/painter.h"
#include "tools/atlas_maker/style.h"

namespace {

float Radius(float u, float v)
{
    return std::hypot(u - 0.5f, v - 0.5f) * 2.0f;
}

struct Blob {
    Point centre;
    float radius;
};

// Blobs melted into one another, the way billows of smoke run together: a smooth minimum
// of their distances, rounding the joints over `melt` pixels.
Shape Billows(std::vector<Blob> blobs, float melt)
{
    return [blobs = std::move(blobs), melt](float x, float y) {
        float d = std::hypot(x - blobs[0].centre.x, y - blobs[0].centre.y) - blobs[0].radius;
        for (std::size_t i = 1; i < blobs.size(); ++i) {
            const float e = std::hypot(x - blobs[i].centre.x, y - blobs[i].centre.y) - blobs[i].radius;
            const float h = std::clamp(0.5f + 0.5f * (e - d) / melt, 0.0f, 1.0f);
            d = e + (d - e) * h - melt * h * (1.0f - h);
        }
        return d;
    };
}

// A puff of `count` billows spread `wide` by `tall` pixels about the middle, each of its own
// size and place.
Shape Puff(unsigned seed, int count, float wide, float tall, float size)
{
    std::vector<Blob> blobs;
    for (int i = 0; i < count; ++i) {
        const unsigned k = static_cast<unsigned>(i) * 3u;
        blobs.push_back({{(Scatter(seed, k) - 0.5f) * wide, (Scatter(seed, k + 1u) - 0.5f) * tall},
                         size * (0.6f + 0.4f * Scatter(seed, k + 2u))});
    }
    return Billows(std::move(blobs), 5.0f);
}

// A flame standing on a round base: tongues lick upwards from it, longer the higher they
// reach, and sway from side to side; `phase` moves the tongues up between frames.
Shape Flame(float base, float height, float phase, unsigned seed)
{
    const Shape body = Union(Moved(Circle(base), 0.0f, 8.0f), Path({{0.0f, 8.0f}, {0.0f, 8.0f - height}}, base * 0.8f, 1.0f));
    return [body, base, phase, seed](float x, float y) {
        const float sway = 3.0f * Noise(y / 14.0f + phase, 0.5f, seed);
        const float up = std::clamp((8.0f - y) / 26.0f, 0.0f, 1.0f);
        const float tongues = Noise(x / 4.0f, (y + phase * 9.0f) / 9.0f, seed + 1u) * 7.0f * up;
        const float flicker = Noise(x / 7.0f, (y + phase * 9.0f) / 7.0f, seed + 2u) * base * 0.25f;
        return body(x - sway * up, y) + tongues + flicker;
    };
}

}  // namespace

Atlas MakeSmokeAtlas()
{
    Atlas atlas("Smoke", 512, 256,
                "Smoke puffs, fireballs and shock-wave rings. Smoke and rings are white for the "
                "effect's colour to tint; fireballs carry their own heat colours.");
    Canvas& p = atlas.Picture();
    // Each puff billows its own way: round, wide, tall and a torn wisp.
    const Shape puffs[4] = {Puff(11u, 4, 14.0f, 12.0f, 16.0f), Puff(18u, 5, 26.0f, 10.0f, 12.5f),
                            Puff(25u, 4, 10.0f, 24.0f, 12.5f), Cut(Puff(32u, 6, 24.0f, 22.0f, 12.0f), Puff(39u, 2, 30.0f, 30.0f, 7.0f))};
    for (int i = 0; i < 4; ++i) {
        const unsigned seed = 11u + static_cast<unsigned>(i) * 7u;
        Paint(p, {i * 64, 0, 64, 64}, puffs[i],
              {WithAlpha(style::kWhite, 0.85f), WithAlpha(Scaled(style::kWhite, 0.8f), 0.0f), 11.0f, {}, 0.0f, {}, 0.0f,
               {3.5f, 0.3f, 9.0f, seed}});
    }
    atlas.AddPage("Smoke", {0, 0, 64, 64}, 4, 4, "four smoke puffs of different shapes, 64x64");
    for (int i = 0; i < 4; ++i) {
        const float age = static_cast<float>(i) / 3.0f;
        const Rgba smoke = {0.35f, 0.30f, 0.30f, 1.0f};
        // The core cools from white-yellow to orange before the whole flame turns to smoke.
        const Rgba core = Mix(Mix({1.0f, 0.95f, 0.7f, 1.0f}, {1.0f, 0.6f, 0.15f, 1.0f}, age), smoke, age * age * 0.7f);
        const Rgba rim = Mix({1.0f, 0.35f, 0.05f, 1.0f}, smoke, age * age * 0.8f);
        Paint(p, {i * 64, 64, 64, 64}, Flame(13.0f - 3.0f * age, 20.0f - 6.0f * age, static_cast<float>(i) * 0.8f, 40u + static_cast<unsigned>(i)),
              {WithAlpha(core, 1.0f - 0.45f * age), WithAlpha(rim, 0.55f - 0.25f * age), 9.0f - 3.0f * age, {}, 0.0f,
               WithAlpha(rim, 0.3f - 0.15f * age), 4.0f, {0.0f, 0.2f + 0.3f * age, 6.0f, 40u + static_cast<unsigned>(i)}});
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
                  "band of a shock-wave ring sprite: inner radius at the left, outer at the right, 32x64",
                  Edge::kFilled);
    return atlas;
}
