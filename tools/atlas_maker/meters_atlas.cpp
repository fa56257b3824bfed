/*
 * Paints the HUD gauges: frames drawn with FrameLook, coloured fills shaded by FillAcross, a ring
 * gauge with its band, a score plate, icons, and the white pieces from AddFighterHudPieces. Each
 * fill is shaded to its cell's border and added as Edge::kFilled. Frames, icons and marks keep the
 * default clear edge.
 */
#include <algorithm>
#include <cmath>

#include "tools/atlas_maker/atlas_kinds.h"
#include "tools/atlas_maker/painter.h"
#include "tools/atlas_maker/style.h"

namespace {

// This order must match kFillOrder, which the piece notes give as the meaning of each index.
constexpr Rgba kFills[4] = {style::kShield, style::kBlade, style::kOverdrive, style::kEnemyLife};
const char* const kFillOrder = "; index: 0 shield, 1 blade, 2 overdrive, 3 enemy life";

Look FrameLook()
{
    return {style::kPanel, style::kPanel, 1.0f, style::kPanelEdge, 1.0f, WithAlpha(style::kPanelEdge, 0.25f), 1.5f};
}

// Lit from above: brighter at the top edge, a white gleam a third of the way down.
Rgba FillAcross(Rgba colour, float v)
{
    // gleam is 1 at v = 0.3 and falls to 0 a sixth away, so it covers about a third of the height.
    const float gleam = std::max(0.0f, 1.0f - std::abs(v - 0.3f) * 6.0f);
    // The base runs from 1.1 times the colour at the top to 0.65 at the bottom, and channels past
    // 1 are clamped when the PNG is written. Example: at v = 0.3 the colour is scaled by 0.965,
    // then mixed half way toward white.
    return Mix(Scaled(colour, 1.1f - 0.45f * v), style::kWhite, 0.5f * gleam);
}

// White pieces that a bone's colour tints: the fighter's bars and the rings around it.
void AddFighterHudPieces(Atlas& atlas)
{
    Canvas& p = atlas.Picture();
    // The fill is white so that one texture can be tinted to any colour.
    Shade(p, {64, 144, 120, 8}, [](float, float v) { return FillAcross(style::kWhite, v); });
    atlas.AddRect("GWhite", {64, 144, 120, 8}, "horizontal gauge fill to tint, the inside of a half-length frame, 120x8",
                  Edge::kFilled);
    // The marks share one look: a white core, a slightly grey rim and a thin ink outline.
    const Look mark = {style::kWhite, Scaled(style::kWhite, 0.8f), 2.0f, style::kInk, 1.0f};
    Paint(p, {192, 64, 8, 16}, RoundBox(1.0f, 6.0f, 1.0f), mark);
    atlas.AddRect("Tick", {192, 64, 8, 16}, "limit tick across a gauge, white to tint, 8x16");
    Paint(p, {200, 64, 8, 8}, Circle(2.0f), mark);
    atlas.AddRect("Pip", {200, 64, 8, 8}, "one pip of a count around a ring, white to tint, 8x8");
    Paint(p, {208, 64, 16, 16}, Polygon({{-4, -3.5f}, {4, -3.5f}, {0, 3.5f}}), mark);
    atlas.AddRect("Notch", {208, 64, 16, 16}, "notch pointing down, white to tint, 16x16");
    Paint(p, {224, 64, 8, 32}, Capsule({0, -12}, {0, 12}, 1.5f), mark);
    atlas.AddRect("Hand", {224, 64, 8, 32}, "clock hand of the ruler's dial, white to tint, 8x32");
}

}  // namespace

Atlas MakeMetersAtlas()
{
    Atlas atlas("Meters", 256, 256, "HUD gauges: frames with the fills that go inside them, ring gauges and icons.");
    Canvas& p = atlas.Picture();
    Paint(p, {0, 0, 256, 16}, RoundBox(125.0f, 5.0f, 3.0f), FrameLook());
    atlas.AddRect("GFrame", {0, 0, 256, 16}, "horizontal gauge frame, 256x16; its fill sits 4 pixels in");
    for (int i = 0; i < 4; ++i) {
        const Rgba colour = kFills[i];
        // Horizontal fills stack in rows 16 to 48 and are shaded along v. Vertical fills sit side
        // by side in columns 16 to 48 and are shaded along u, so they are lit from the left
        // instead of from above.
        Shade(p, {0, 16 + i * 8, 248, 8}, [colour](float, float v) { return FillAcross(colour, v); });
        Shade(p, {16 + i * 8, 48, 8, 120}, [colour](float u, float) { return FillAcross(colour, u); });
    }
    atlas.AddPage("GFill", {0, 16, 248, 8}, 4, 1, std::string("horizontal gauge fill, 248x8") + kFillOrder, Edge::kFilled);
    Paint(p, {0, 48, 16, 128}, RoundBox(5.0f, 61.0f, 3.0f), FrameLook());
    atlas.AddRect("VFrame", {0, 48, 16, 128}, "vertical gauge frame, 16x128; its fill sits 4 pixels in");
    // VFill's 8 by 120 inside VFrame's 16 by 128 leaves 4 pixels on each side, just as GFill's 248
    // by 8 does inside GFrame's 256 by 16.
    atlas.AddPage("VFill", {16, 48, 8, 120}, 4, 4, std::string("vertical gauge fill, 8x120") + kFillOrder, Edge::kFilled);
    Paint(p, {64, 48, 64, 64}, Ring(25.0f, 4.0f), FrameLook());
    atlas.AddRect("GRing", {64, 48, 64, 64}, "round gauge frame, the track between radius 21 and 29, 64x64");
    Shade(p, {128, 48, 16, 32}, [](float u, float) {
        // edge is 0 at both sides and 1 at the middle, and its square root brightens the band
        // quickly, from 0.7 white at the sides to full white at the centre.
        const float edge = std::min(u, 1.0f - u) * 2.0f;
        return Mix(Scaled(style::kWhite, 0.7f), style::kWhite, std::sqrt(edge));
    });
    atlas.AddRect("GBand", {128, 48, 16, 32}, "fill band of a round gauge drawn as a ring sprite, white to tint, 16x32",
                  Edge::kFilled);
    Paint(p, {64, 112, 128, 32}, RoundBox(61.0f, 13.0f, 6.0f), FrameLook());
    atlas.AddRect("Plate", {64, 112, 128, 32}, "plate behind a number such as the score, 128x32");
    // The icons share the fighter's body and glow colours, with an ink outline.
    const Look icon = {style::kFighterBody, style::kFighterGlow, 3.0f, style::kInk, 1.0f};
    Paint(p, {192, 48, 16, 16}, Polygon({{0, -6}, {4, 5}, {0, 3}, {-4, 5}}), icon);
    atlas.AddRect("Life", {192, 48, 16, 16}, "one life in stock, the fighter's arrowhead, 16x16");
    Paint(p, {208, 48, 16, 16}, Polygon({{0, -6}, {2, 3}, {0, 6}, {-2, 3}}), {style::kWhite, style::kOverdrive, 2.0f, style::kInk, 1.0f});
    atlas.AddRect("Spear", {208, 48, 16, 16}, "spear icon, 16x16");
    Paint(p, {224, 48, 16, 16}, RoundBox(6.0f, 2.0f, 1.0f), {style::kWhite, style::kOverdrive, 2.0f, style::kInk, 1.0f});
    atlas.AddRect("Ruler", {224, 48, 16, 16}, "ruler icon, 16x16");
    AddFighterHudPieces(atlas);
    return atlas;
}
