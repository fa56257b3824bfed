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

// The muzzle burst: a white-hot lens stretched along the beam, spikes that shoot ahead and
// behind it, and a short flash across, so that it reads as the beam's own flare and not as
// a round bullet.
void PaintHead(Canvas& p, const Cell& cell, Rgba colour)
{
    const Rgba clear = WithAlpha(colour, 0.0f);
    Paint(p, cell, Ellipse(16.0f, 3.0f), {WithAlpha(colour, 0.9f), WithAlpha(colour, 0.15f), 2.0f});
    Paint(p, cell, Ellipse(12.0f, 9.0f), {WithAlpha(colour, 0.3f), clear, 6.0f});
    Paint(p, cell, Polygon({{0, -29}, {4.0f, 0}, {0, 29}, {-4.0f, 0}}), {style::kWhite, WithAlpha(colour, 0.4f), 2.5f});
    Paint(p, cell, Ellipse(7.0f, 16.0f), {style::kWhite, colour, 5.0f, {}, 0.0f, WithAlpha(colour, 0.5f), 6.0f});
    Paint(p, cell, Ellipse(2.5f, 10.0f), {style::kWhite, style::kWhite, 1.0f});
}

// The beam across one pixel, from four samples inside it, so that each band's edge is
// smoothed instead of stepping.
Rgba BeamPixel(Rgba colour, float u, float pixel)
{
    Rgba sum{};
    for (int k = 0; k < 4; ++k) {
        const Rgba c = BeamAcross(colour, u + (static_cast<float>(k) - 1.5f) * pixel / 4.0f);
        sum = {sum.r + c.r * c.a, sum.g + c.g * c.a, sum.b + c.b * c.a, sum.a + c.a};
    }
    return sum.a > 0.0f ? Rgba{sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, sum.a / 4.0f} : Rgba{};
}

}  // namespace

Atlas MakeLaserAtlas()
{
    Atlas atlas("Laser", 512, 128,
                "Laser bodies and heads in the six bullet colours. A body runs along the texture's "
                "vertical, as a line ribbon maps it; a head is the flare at the muzzle or the tip.");
    for (int i = 0; i < style::kBulletColourCount; ++i) {
        const Rgba colour = style::kBulletColours[i];
        Shade(atlas.Picture(), {i * 32, 0, 32, 64}, [colour](float u, float) { return BeamPixel(colour, u, 1.0f / 32.0f); });
        const Cell head = {i * 64, 64, 64, 64};
        PaintHead(atlas.Picture(), head, colour);
    }
    const char* colours = "; index = colour: 0 red, 1 amber, 2 green, 3 cyan, 4 blue, 5 violet";
    atlas.AddPage("LaserB", {0, 0, 32, 64}, style::kBulletColourCount, style::kBulletColourCount,
                  std::string("laser body, 32 across") + colours, Edge::kFilled);
    atlas.AddPage("LaserH", {0, 64, 64, 64}, style::kBulletColourCount, style::kBulletColourCount,
                  std::string("laser head flare, stretched along the beam, 64x64") + colours);
    return atlas;
}
