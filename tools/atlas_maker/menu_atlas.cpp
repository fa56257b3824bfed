/*
 * Paints the menu parts at fixed places. The two panels share PanelLook, the cursor bar and
 * divider are shaded pixel by pixel, and the pointer, scroll bar, slider and check box are painted
 * shapes. Every piece keeps the default clear edge, which is why the shaded ones are drawn one
 * pixel in from their cells.
 */
#include <algorithm>
#include <cmath>

#include "tools/atlas_maker/atlas_kinds.h"
#include "tools/atlas_maker/painter.h"
#include "tools/atlas_maker/style.h"

namespace {

Look PanelLook()
{
    // The rim is the panel colour moved 35% toward kPanelEdge, so the glass changes toward that
    // colour within 6 pixels of its edge.
    return {style::kPanel, Mix(style::kPanel, style::kPanelEdge, 0.35f), 6.0f, style::kPanelEdge, 1.5f,
            WithAlpha(style::kPanelEdge, 0.3f), 3.0f};
}

}  // namespace

Atlas MakeMenuAtlas()
{
    Atlas atlas("Menu", 512, 256, "Menu panels, cursors and the parts of scroll bars, sliders and check boxes.");
    Canvas& p = atlas.Picture();
    // The box leaves 6 pixels to the cell's half-size of 128 by 64, room for the 1.5 outline and
    // the 3 glow.
    Paint(p, {0, 0, 256, 128}, RoundBox(122.0f, 58.0f, 10.0f), PanelLook());
    atlas.AddRect("Panel", {0, 0, 256, 128}, "large panel of night-blue glass, 256x128");
    Paint(p, {256, 0, 128, 64}, RoundBox(59.0f, 27.0f, 8.0f), PanelLook());
    atlas.AddRect("PanelS", {256, 0, 128, 64}, "small panel, 128x64");
    for (int i = 0; i < 2; ++i) {
        const float strength = i == 0 ? 0.55f : 0.9f;
        // Inset(1) keeps the outermost ring of pixels clear, as a clear piece needs.
        Shade(p, Cell{0, 128 + i * 24, 256, 24}.Inset(1), [strength](float u, float v) {
            const float across = 1.0f - std::abs(v - 0.5f) * 2.0f;
            // Alpha rises over the first and last twelfth of the width, about 21 of the 254 shaded
            // pixels at each end.
            const float along = std::clamp(std::min(u, 1.0f - u) * 12.0f, 0.0f, 1.0f);
            // Across the bar, the colour moves up to 40% toward white at the middle line, and
            // alpha follows the square root of the distance from the edge.
            return WithAlpha(Mix(style::kPanelEdge, style::kWhite, across * 0.4f), strength * along * std::sqrt(across));
        });
    }
    atlas.AddPage("Cursor", {0, 128, 256, 24}, 2, 1, "bar under the chosen line, 256x24; index 0 dim, 1 bright");
    for (int i = 0; i < 4; ++i) {
        // push comes to 2 × sin of 0, π/2, π and 3π/2, which is 0, 2, about 0 and −2 pixels for
        // frames 0 to 3.
        const float push = 2.0f * std::sin(static_cast<float>(i) * 3.14159265f / 2.0f);
        PaintAt(p, {256, 64 + i * 16, 16, 16}, push, 0.0f, Polygon({{-4, -6}, {4, 0}, {-4, 6}}),
                {style::kWhite, style::kPanelEdge, 2.5f, style::kInk, 1.0f});
    }
    atlas.AddPage("Pointer", {256, 64, 16, 16}, 4, 1, "arrow pointing at the chosen line, nudging right and back over four frames, 16x16");
    Paint(p, {384, 0, 8, 128}, RoundBox(2.0f, 62.0f, 2.0f), {style::kPanel, style::kPanel, 1.0f, style::kPanelEdge, 1.0f});
    atlas.AddRect("Scroll", {384, 0, 8, 128}, "scroll bar track, 8x128");
    Paint(p, {392, 0, 8, 24}, RoundBox(2.5f, 10.0f, 2.5f), {style::kWhite, style::kPanelEdge, 2.0f});
    atlas.AddRect("Knob", {392, 0, 8, 24}, "scroll bar knob, 8x24");
    Paint(p, {272, 128, 128, 8}, RoundBox(62.0f, 1.5f, 1.5f), {style::kPanelEdge, style::kPanelEdge, 1.0f, style::kInk, 1.0f});
    atlas.AddRect("Slider", {272, 128, 128, 8}, "slider track, 128x8");
    Paint(p, {400, 128, 16, 16}, Circle(5.5f), {style::kWhite, style::kPanelEdge, 3.0f, style::kInk, 1.25f});
    atlas.AddRect("Handle", {400, 128, 16, 16}, "slider handle, 16x16");
    for (int i = 0; i < 2; ++i) {
        const Cell box = {400 + i * 16, 0, 16, 16};
        Paint(p, box, RoundBox(6.0f, 6.0f, 2.0f), {style::kPanel, style::kPanel, 1.0f, style::kPanelEdge, 1.0f});
        // Only index 1 gets the tick, drawn as two joined capsules.
        if (i == 1)
            Paint(p, box, Union(Capsule({-3, 0}, {-1, 3}, 1.2f), Capsule({-1, 3}, {4, -3}, 1.2f)), {style::kWhite, style::kWhite, 1.0f});
    }
    atlas.AddPage("Check", {400, 0, 16, 16}, 2, 2, "check box, 16x16; index 0 empty, 1 ticked");
    Shade(p, Cell{0, 176, 256, 8}.Inset(1), [](float u, float v) {
        // Only the middle half of the height has alpha, because across reaches 0 a quarter of the
        // height from each edge.
        const float across = std::clamp(1.0f - std::abs(v - 0.5f) * 4.0f, 0.0f, 1.0f);
        // Alpha also fades in over the outer quarter of the length at each end.
        return WithAlpha(style::kPanelEdge, across * std::clamp(std::min(u, 1.0f - u) * 4.0f, 0.0f, 1.0f));
    });
    atlas.AddRect("Divider", {0, 176, 256, 8}, "line between parts of a page, fading at both ends, 256x8");
    return atlas;
}
