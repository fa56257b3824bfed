#include <algorithm>
#include <cmath>

#include "tools/atlas_maker/atlas_kinds.h"
#include "tools/atlas_maker/painter.h"
#include "tools/atlas_maker/style.h"

namespace {

// Across the beam (u) a white core, the colour, a thin dark edge and a fading glow; along it
// (v) nothing changes, so the body stretches to any length.
Rgba BeamAcross(Rgba colour, float u)
{
    const float d = std::abs(u - 0.5f) * 2.0f;
    if (d < 0.18f)
        return style::kWhite;
    if (d < 0.55f)
        return Mix(style::kWhite, colour, (d - 0.18f) / 0.37f);
    if (d < 0.68f)
        return colour;
    if (d < 0.76f)
        return style::kInk;
    const float fade = 1.0f - (d - 0.76f) / 0.24f;
    return WithAlpha(colour, 0.45f * fade * fade);
}

}  // namespace

Atlas MakeLaserAtlas()
{
    Atlas atlas("Laser", 512, 128,
                "Laser bodies and heads in the six bullet colours. A body runs along the texture's "
                "vertical, as a line ribbon maps it; a head is the flare at the muzzle or the tip.");
    for (int i = 0; i < style::kBulletColourCount; ++i) {
        const Rgba colour = style::kBulletColours[i];
        Shade(atlas.Picture(), {i * 32, 0, 32, 64}, [colour](float u, float) { return BeamAcross(colour, u); });
        const Cell head = {i * 64, 64, 64, 64};
        Paint(atlas.Picture(), head, Circle(12.0f), {style::kWhite, colour, 10.0f, style::kInk, 1.25f, WithAlpha(colour, 0.55f), 18.0f});
        Paint(atlas.Picture(), head, Star(4, 30.0f, 3.0f), {style::kWhite, WithAlpha(colour, 0.0f), 12.0f});
    }
    const char* colours = "; index = colour: 0 red, 1 amber, 2 green, 3 cyan, 4 blue, 5 violet";
    atlas.AddPage("LaserB", {0, 0, 32, 64}, style::kBulletColourCount, style::kBulletColourCount,
                  std::string("laser body, 32 across") + colours);
    atlas.AddPage("LaserH", {0, 64, 64, 64}, style::kBulletColourCount, style::kBulletColourCount,
                  std::string("laser head flare, 64x64") + colours);
    return atlas;
}
