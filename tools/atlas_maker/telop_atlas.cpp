/*
 * Builds a 512x256 atlas of translucent plates that texts sit on, plus a tiling hazard stripe.
 * Each plate is shaded inside its cell by PlateAt, which fades alpha toward both ends and lays
 * solid lines of the edge colour along the top and bottom. The warning plate adds diagonal Stripe
 * bands between those lines and its middle, keeping the plate's alpha so that the end fade still
 * applies. The Stripe piece alone is shaded opaque over its whole cell and named with
 * Edge::kFilled.
 */
#include <algorithm>
#include <cmath>

#include "tools/atlas_maker/atlas_kinds.h"
#include "tools/atlas_maker/painter.h"
#include "tools/atlas_maker/style.h"

namespace {

// A plate that fades out toward its left and right ends, with a bright line along top and
// bottom: text sits on it across the playfield.
Rgba PlateAt(Rgba glass, Rgba edge, float u, float v)
{
    // The alpha ramp climbs from 0 to 1 over the outer sixth of the width on each side. For
    // example, u = 0.05 gives 0.3, and everything from u = 1/6 to 5/6 gives 1.
    const float ends = std::clamp(std::min(u, 1.0f - u) * 6.0f, 0.0f, 1.0f);
    // The top and bottom 6% of the height form the edge lines.
    const float line = (v < 0.06f || v > 0.94f) ? 1.0f : 0.0f;
    // Line pixels are fully opaque in the edge colour, other pixels keep the glass's alpha, and
    // both are scaled by the end fade.
    return WithAlpha(Mix(glass, edge, line), (line > 0.0f ? 1.0f : glass.a) * ends);
}

bool Stripe(float u, float v, float width, float height)
{
    // With u and v spanning the cell, this is the pixel x plus the pixel y. Passing the cell's
    // pixel size keeps bands 16 pixels wide whatever the cell's size.
    const float diagonal = u * width + v * height;
    // Bands are 16 on and 16 off along x + y, so they run at 45 degrees. Because 64 is a multiple
    // of 32, the 64x16 Stripe piece's left and right edges meet when it tiles.
    return std::fmod(diagonal, 32.0f) < 16.0f;
}

}  // namespace

Atlas MakeTelopAtlas()
{
    Atlas atlas("Telop", 512, 256, "Plates behind the texts shown across the playfield: area names, warnings, captions.");
    Canvas& p = atlas.Picture();
    Shade(p, Cell{0, 0, 512, 64}.Inset(1), [](float u, float v) { return PlateAt(style::kPanel, style::kPanelEdge, u, v); });
    atlas.AddRect("Plate", {0, 0, 512, 64}, "wide plate for an area's name, 512x64");
    const Rgba red_glass = {0.25f, 0.02f, 0.03f, 0.85f};
    Shade(p, Cell{0, 64, 512, 64}.Inset(1), [red_glass](float u, float v) {
        Rgba plate = PlateAt(red_glass, style::kWarning, u, v);
        // The stripes appear only in the outer 22% bands, skipping the edge lines themselves.
        if ((v < 0.22f || v > 0.78f) && v > 0.06f && v < 0.94f && Stripe(u, v, 512.0f, 64.0f))
            plate = WithAlpha(style::kWarning, plate.a);
        return plate;
    });
    atlas.AddRect("Warn", {0, 64, 512, 64}, "warning plate with hazard stripes along both edges, 512x64");
    Shade(p, Cell{0, 128, 256, 32}.Inset(1), [](float u, float v) { return PlateAt(style::kPanel, style::kPanelEdge, u, v); });
    atlas.AddRect("Caption", {0, 128, 256, 32}, "small plate for a caption line, 256x32");
    const Rgba boss_glass = {0.18f, 0.03f, 0.14f, 0.85f};
    Shade(p, Cell{256, 128, 256, 32}.Inset(1), [boss_glass](float u, float v) { return PlateAt(boss_glass, style::kEnemyLight, u, v); });
    atlas.AddRect("Banner", {256, 128, 256, 32}, "plate for a boss's name, 256x32");
    // The stripe is shaded over the whole cell and opaque everywhere, so tiled copies leave no
    // gaps.
    Shade(p, {0, 160, 64, 16}, [](float u, float v) {
        return Stripe(u, v, 64.0f, 16.0f) ? style::kWarning : Rgba{0.1f, 0.02f, 0.02f, 1.0f};
    });
    atlas.AddRect("Stripe", {0, 160, 64, 16}, "hazard stripes that tile left to right, 64x16", Edge::kFilled);
    return atlas;
}
