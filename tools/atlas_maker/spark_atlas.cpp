/*
 * Builds a 256x128 atlas of white particle pieces. Each piece is drawn into the atlas's canvas,
 * either with Shade (a colour worked out per pixel from the cell's u and v) or with Paint (a shape
 * and a style). It is then named with AddRect or AddPage, using the same cell literal that was
 * drawn into. The top row holds the single pieces and a four-frame strip of 16-pixel shards, and
 * the row at y 64 holds four 32-pixel twinkle frames. Moving a piece means changing both its
 * drawing call and its naming call.
 */
#include <algorithm>
#include <cmath>

#include "tools/atlas_maker/atlas_kinds.h"
#include "tools/atlas_maker/painter.h"
#include "tools/atlas_maker/style.h"

namespace {

// Fully transparent white, passed as the second colour of the Paint styles below.
const Rgba kHalo = WithAlpha(style::kWhite, 0.0f);

// A dot that fades out at `reach` of the way from the middle to the cell's edge.
Rgba SoftDot(float u, float v, float power, float reach)
{
    // Distance from the centre, scaled so that `reach` of the half-width maps to 1 and clamped
    // there, so pixels beyond it get alpha 0 rather than a power of a negative number. With reach
    // 0.875 the dot ends at 0.4375 of the cell, which is 7 of a 16-pixel cell's 8 half-width
    // pixels.
    const float d = std::min(1.0f, std::hypot(u - 0.5f, v - 0.5f) * 2.0f / reach);
    // Alpha is (1 - d)^power, so a higher power pulls the light toward the middle. For example, d
    // = 0.5 with power 2.2 gives about 0.22.
    return WithAlpha(style::kWhite, std::pow(1.0f - d, power));
}

}  // namespace

Atlas MakeSparkAtlas()
{
    Atlas atlas("Sparks", 256, 128,
                "Sparks and glow particles, white so that an effect's colour tints them; every edge fades "
                "to transparent. Long shapes lie along the vertical.");
    Canvas& p = atlas.Picture();
    Shade(p, {0, 0, 64, 64}, [](float u, float v) { return SoftDot(u, v, 2.2f, 1.0f); });
    atlas.AddRect("Glow", {0, 0, 64, 64}, "soft round glow, 64x64");
    Paint(p, {64, 0, 64, 64}, Star(4, 30.0f, 2.5f), {style::kWhite, kHalo, 14.0f});
    Paint(p, {64, 0, 64, 64}, Circle(5.0f), {style::kWhite, style::kWhite, 1.0f, {}, 0, WithAlpha(style::kWhite, 0.6f), 10.0f});
    atlas.AddRect("Flare", {64, 0, 64, 64}, "four-pointed flare with a bright centre, 64x64");
    Paint(p, {128, 0, 16, 64}, Polygon({{0, -30}, {4, 0}, {0, 30}, {-4, 0}}), {style::kWhite, kHalo, 4.0f});
    atlas.AddRect("Spark", {128, 0, 16, 64}, "streak of a flying spark, 16x64");
    Paint(p, {144, 0, 32, 32}, Circle(6.0f), {style::kWhite, style::kWhite, 1.0f, {}, 0, WithAlpha(style::kWhite, 0.7f), 9.0f});
    atlas.AddRect("Dot", {144, 0, 32, 32}, "hard dot with a short glow, 32x32");
    // Small as it is, the mote still fades out a pixel short of its cell's edge.
    Shade(p, {176, 0, 16, 16}, [](float u, float v) { return SoftDot(u, v, 1.2f, 0.875f); });
    atlas.AddRect("Mote", {176, 0, 16, 16}, "tiny soft mote, 16x16");
    for (int i = 0; i < 4; ++i) {
        // The four frames turn by 20, 110, 200 and 290 degrees.
        const float turn = static_cast<float>(i) * 90.0f;
        Paint(p, {192 + i * 16, 0, 16, 16}, Rotated(Polygon({{0, -6}, {5, 4}, {-4, 5}}), turn + 20.0f),
              {style::kWhite, Scaled(style::kWhite, 0.7f), 2.0f});
    }
    // The frames sit at x 192, 208, 224 and 240, the cells the loop above painted.
    atlas.AddPage("Shard", {192, 0, 16, 16}, 4, 4, "debris shard turned a quarter further each frame, 16x16");
    for (int i = 0; i < 4; ++i) {
        // The size runs 6 + 8·sin(kπ/5) for k = 1..4, which gives about 10.7, 13.6, 13.6 and 10.7:
        // it grows and then shrinks symmetrically.
        const float size = 6.0f + 8.0f * std::sin(static_cast<float>(i + 1) * 3.14159265f / 5.0f);
        // The star's other measure and the glow both scale with size, so every frame keeps one
        // shape.
        Paint(p, {i * 32, 64, 32, 32}, Star(4, size, size * 0.18f), {style::kWhite, kHalo, size * 0.6f});
    }
    atlas.AddPage("Twinkle", {0, 64, 32, 32}, 4, 4, "twinkle growing and shrinking over four frames, 32x32");
    return atlas;
}
