/*
 * Paints the fourteen practice-stage pictures into one atlas, four to a row, each 256x192 cell
 * getting, in order, a sky shaded over the whole cell, a subject drawn in flat silhouettes or in a
 * lit, outlined and glowing look, and a thin frame, before the cells are registered as one page.
 * Colours come from the area palette that kAreaOf picks for each picture, and noise seeds depend
 * on the picture index, so pictures differ from one another yet come out the same on every run.
 */
#include <algorithm>
#include <cmath>

#include "tools/atlas_maker/atlas_kinds.h"
#include "tools/atlas_maker/painter.h"
#include "tools/atlas_maker/style.h"

namespace {

constexpr int kWidth = 256;
constexpr int kHeight = 192;
constexpr int kPictures = 14;

// The area of each picture, in the order of the practice rows.
constexpr int kAreaOf[kPictures] = {0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 3, 3, 3, 3};

// Sky from the area's deep colour at the top to its ground colour at the horizon, with haze
// and, where it is night, stars.
Rgba Sky(const style::AreaPalette& c, int picture, float u, float v)
{
    // Tileable haze seeded per picture; it tints the sky towards the accent by at most 0.18,
    // scaled by v so it gathers near the horizon.
    const float haze = TileFractal(u * 3.0f, v * 2.0f, 6, 500u + static_cast<unsigned>(picture));
    // The clamp makes the sky reach its ground colour at v of about 0.91 (1 / 1.1) and hold it
    // below that.
    Rgba sky = Mix(c.deep, Mix(c.base, c.light, 0.4f), std::clamp(v * 1.1f, 0.0f, 1.0f));
    sky = Mix(sky, c.accent, 0.18f * haze * v);
    const float star = TileNoise(u * 96.0f, v * 72.0f, 96, 600u + static_cast<unsigned>(picture));
    // Only noise peaks above 0.95 in the upper 60% become stars, brighter the higher the peak and
    // fading downwards: a peak of 0.975 at v = 0.1 mixes in 0.5 x 0.5 = 0.25 of white. No picture
    // is exempt.
    if (v < 0.6f && star > 0.95f)
        sky = Mix(sky, style::kWhite, (star - 0.95f) / 0.05f * (0.6f - v));
    return sky;
}

// Background look: a body running from the deep colour at the rim-lit edge inwards over 3 pixels,
// with no outline or glow.
Look Silhouette(const style::AreaPalette& c)
{
    return {c.deep, Mix(c.deep, c.light, 0.6f), 3.0f};
}

// Foreground look for the main figure: an accent outline 1.5 pixels wide and a translucent accent
// glow reaching 14 pixels out.
Look Presence(const style::AreaPalette& c)
{
    return {Mix(c.deep, c.base, 0.5f), c.light, 6.0f, c.accent, 1.5f, WithAlpha(c.accent, 0.45f), 14.0f};
}

void Ground(Canvas& p, const Cell& cell, const style::AreaPalette& c, float height)
{
    // Centred on the cell's bottom edge (dy = 96) and 280 wide against a 256-wide cell, so
    // clipping leaves a full-width band `height` pixels tall along the bottom.
    PaintAt(p, cell, 0.0f, static_cast<float>(kHeight) / 2.0f, RoundBox(140.0f, height, 0.0f), Silhouette(c));
}

void PaintSubject(Canvas& p, const Cell& cell, int picture, const style::AreaPalette& c)
{
    const Look dark = Silhouette(c);
    const Look boss = Presence(c);
    switch (picture) {
    case 0:  // ruins: broken columns
        Ground(p, cell, c, 24.0f);
        // Each column's half height grows by the same amount its centre rises, so every base sits
        // 70 below the centre, just into the ground that starts at 72; i = 1 gives 37, a half
        // height of 67 centred at 3.
        for (int i = 0; i < 5; ++i)
            PaintAt(p, cell, -96.0f + 48.0f * static_cast<float>(i), 40.0f - static_cast<float>((i * 37) % 50),
                    RoundBox(9.0f, 30.0f + static_cast<float>((i * 37) % 50), 2.0f), dark);
        break;
    case 1:  // a knight: a tall shield crossed by a sword
        PaintAt(p, cell, 0, 0, Polygon({{-34, -50}, {34, -50}, {34, 10}, {0, 60}, {-34, 10}}), boss);
        PaintAt(p, cell, 0, 0, Rotated(RoundBox(4.0f, 80.0f, 2.0f), 35.0f), {style::kWhite, c.light, 3.0f, style::kInk, 1.0f});
        break;
    case 2:  // a quiet street between towers
        Ground(p, cell, c, 16.0f);
        // (i * 53) % 60 varies the tower heights; all share the centre 40, so taller towers reach
        // both higher and lower, their lower ends clipped by the cell.
        for (int i = 0; i < 7; ++i)
            PaintAt(p, cell, -108.0f + 36.0f * static_cast<float>(i), 40.0f, RoundBox(15.0f, 20.0f + static_cast<float>((i * 53) % 60), 1.0f), dark);
        break;
    case 3:  // the empress: a crown
        PaintAt(p, cell, 0, 10, Polygon({{-60, 40}, {-60, -20}, {-30, 10}, {0, -45}, {30, 10}, {60, -20}, {60, 40}}), boss);
        PaintAt(p, cell, 0, -30, Circle(8.0f), {style::kWhite, c.accent, 6.0f, style::kInk, 1.0f, WithAlpha(c.accent, 0.5f), 12.0f});
        break;
    case 4:  // an arsenal: chimneys and halls
        Ground(p, cell, c, 30.0f);
        for (int i = 0; i < 4; ++i)
            PaintAt(p, cell, -90.0f + 60.0f * static_cast<float>(i), 10.0f, RoundBox(6.0f, 60.0f, 1.0f), dark);
        PaintAt(p, cell, 0, 50, RoundBox(110.0f, 24.0f, 2.0f), dark);
        break;
    case 5:  // a giant wall with gun ports
        PaintAt(p, cell, 0, 20, RoundBox(120.0f, 55.0f, 3.0f), boss);
        for (int i = 0; i < 5; ++i)
            PaintAt(p, cell, -80.0f + 40.0f * static_cast<float>(i), 10.0f, Circle(7.0f), {style::kWhite, c.accent, 5.0f, style::kInk, 1.0f});
        break;
    case 6:  // a corridor in perspective
        for (int i = 0; i < 5; ++i) {
            // Scales 1, 0.82, 0.64, 0.46 and 0.28, each frame 8 x s pixels thick, nest towards the
            // middle.
            const float s = 1.0f - static_cast<float>(i) * 0.18f;
            PaintAt(p, cell, 0, 0, Cut(RoundBox(120.0f * s, 90.0f * s, 2.0f), RoundBox(112.0f * s, 82.0f * s, 2.0f)), dark);
        }
        break;
    case 7:  // an integrated system: an eye inside a hexagon
        // A six-tip star whose inner radius is close to its outer one, turned 30 degrees, reads
        // almost as a hexagon.
        PaintAt(p, cell, 0, 0, Rotated(Star(6, 60.0f, 52.0f), 30.0f), boss);
        PaintAt(p, cell, 0, 0, Ellipse(30.0f, 14.0f), {style::kWhite, c.accent, 8.0f, style::kInk, 1.5f});
        PaintAt(p, cell, 0, 0, Circle(7.0f), {c.deep, c.deep, 1.0f});
        break;
    case 8:  // a dusty ocean under a low sun
        // Painted before the ground, whose top is 56 below centre, so the ground covers the lower
        // part of the sun's glow, which reaches 66.
        PaintAt(p, cell, 40, 20, Circle(22.0f), {Mix(c.accent, style::kWhite, 0.5f), c.accent, 10.0f, {}, 0, WithAlpha(c.accent, 0.4f), 24.0f});
        Ground(p, cell, c, 40.0f);
        break;
    case 9:  // an ark: a long hull over the sea
        Ground(p, cell, c, 30.0f);
        PaintAt(p, cell, 0, 0, Union(Ellipse(100.0f, 22.0f), Moved(RoundBox(30.0f, 26.0f, 4.0f), 10.0f, -24.0f)), boss);
        break;
    case 10:  // wreckage among the stars
        // Fragments spread along x and pseudo-randomly in y, for i = 3 at (20, -12), each turned a
        // further 50 degrees.
        for (int i = 0; i < 6; ++i)
            PaintAt(p, cell, -100.0f + 40.0f * static_cast<float>(i), static_cast<float>((i * 41) % 90) - 45.0f,
                    Rotated(Polygon({{-14, 8}, {-4, -12}, {16, -4}, {8, 12}}), static_cast<float>(i * 50)), dark);
        break;
    case 11:  // a keeper: a figure with a halo
        PaintAt(p, cell, 0, -40, Ring(26.0f, 2.5f), {style::kWhite, c.accent, 2.0f, {}, 0, WithAlpha(c.accent, 0.5f), 10.0f});
        PaintAt(p, cell, 0, 20, Polygon({{0, -50}, {40, 60}, {-40, 60}}), boss);
        break;
    case 12:  // a mausoleum: rows of monoliths
        Ground(p, cell, c, 20.0f);
        for (int i = 0; i < 3; ++i)
            PaintAt(p, cell, -80.0f + 80.0f * static_cast<float>(i), 30.0f, RoundBox(20.0f, 45.0f, 10.0f), dark);
        break;
    // Picture 13 lands here.
    default:  // a sword standing point down
        // The blade runs from the guard 40 above centre to its tip 85 below.
        PaintAt(p, cell, 0, 0, Polygon({{0, 85}, {10, -40}, {-10, -40}}), boss);
        PaintAt(p, cell, 0, -40, RoundBox(34.0f, 5.0f, 2.0f), boss);
        PaintAt(p, cell, 0, -60, RoundBox(4.0f, 18.0f, 2.0f), boss);
        break;
    }
}

}  // namespace

Atlas MakePictureAtlas()
{
    // Four columns of 256 and four rows of 192 fill 1024x768; fourteen pictures take three rows
    // and half the fourth.
    Atlas atlas("Picture", 1024, 768,
                "The fourteen pictures of the practice stages, in the order of the stage-select rows.");
    Canvas& p = atlas.Picture();
    for (int i = 0; i < kPictures; ++i) {
        // Column i % 4, row i / 4: picture 9 sits at (256, 384).
        const Cell cell = {(i % 4) * kWidth, (i / 4) * kHeight, kWidth, kHeight};
        const style::AreaPalette& c = style::kAreas[kAreaOf[i]];
        Shade(p, cell, [&c, i](float u, float v) { return Sky(c, i, u, v); });
        PaintSubject(p, cell, i, c);
        // The half sizes equal half the cell, so cutting the box 2 pixels smaller leaves a frame
        // on the cell's outermost 2 pixels, painted last over sky and subject.
        Paint(p, cell, Cut(RoundBox(128.0f, 96.0f, 0.0f), RoundBox(126.0f, 94.0f, 0.0f)), {style::kPanelEdge, style::kPanelEdge, 1.0f});
    }
    // Fourteen cells of the first rect's size, four per row, matching the grid painted above.
    atlas.AddPage("Pict", {0, 0, kWidth, kHeight}, kPictures, 4,
                  "practice pictures, 256x192: 0-3 the first area, 4-7 the second, 8-9 the third, 10-13 the fourth",
                  Edge::kFilled);
    return atlas;
}
