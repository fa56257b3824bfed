/*
 * Turns a shape and a Look into pixels. PaintAt measures the shape's distance at each pixel centre
 * of the cell and lays glow, then outline, then body with Canvas::Over. The body is shaded from
 * rim to core by depth and dimmed by FillShade when the look has grain. Shade instead asks a
 * function for each pixel's colour.
 */
#include "tools/atlas_maker/painter.h"

#include <algorithm>

void Paint(Canvas& canvas, const Cell& cell, const Shape& shape, const Look& look)
{
    PaintAt(canvas, cell, 0.0f, 0.0f, shape, look);
}

namespace {

// The body's brightness at a point, 1 where the grain takes nothing away.
float FillShade(const Grain& grain, float x, float y)
{
    if (grain.fill <= 0.0f)
        return 1.0f;
    // The seed is offset so the body's blotches are sampled apart from the outline's roughening.
    // Example: fill 0.3 with blotch 1 dims the body to 0.7.
    const float blotch = 0.5f + 0.5f * Fractal(x / grain.size, y / grain.size, 4, grain.seed + 1013u);
    return 1.0f - grain.fill * blotch;
}

}  // namespace

void PaintAt(Canvas& canvas, const Cell& cell, float dx, float dy, const Shape& shape, const Look& look)
{
    const float cx = cell.CentreX() + dx, cy = cell.CentreY() + dy;
    const Grain& grain = look.grain;
    // The roughened outline is built once for the whole cell.
    const Shape outline = grain.edge > 0.0f ? Roughened(shape, grain.edge, grain.size, grain.seed) : shape;
    for (int y = cell.y; y < cell.y + cell.h; ++y) {
        for (int x = cell.x; x < cell.x + cell.w; ++x) {
            const float sx = static_cast<float>(x) + 0.5f - cx, sy = static_cast<float>(y) + 0.5f - cy;
            const float d = outline(sx, sy);
            // d is negative inside the shape; beyond is the distance past the outline's outer
            // edge.
            const float beyond = d - look.outline_width;
            if (look.glow.a > 0.0f && look.glow_radius > 0.0f && beyond > -0.5f) {
                // Coverage falls as the square of t. With glow_radius 6, a pixel 3 past the
                // outline gets t = 0.5 and coverage 0.25.
                const float t = std::clamp(1.0f - std::max(beyond, 0.0f) / look.glow_radius, 0.0f, 1.0f);
                canvas.Over(x, y, look.glow, t * t);
            }
            if (look.outline.a > 0.0f && look.outline_width > 0.0f)
                canvas.Over(x, y, look.outline, std::clamp(0.5f - beyond, 0.0f, 1.0f));
            const float inside = std::clamp(0.5f - d, 0.0f, 1.0f);
            if (inside > 0.0f) {
                // The 0.01 floor avoids dividing by zero. With depth 4.5, a pixel 2.25 inside is
                // half way from rim to core.
                const float t = std::clamp(-d / std::max(look.depth, 0.01f), 0.0f, 1.0f);
                canvas.Over(x, y, Scaled(Mix(look.rim, look.core, t), FillShade(grain, sx, sy)), inside);
            }
        }
    }
}

void Shade(Canvas& canvas, const Cell& cell, const std::function<Rgba(float u, float v)>& shade)
{
    // u and v are taken at pixel centres, so an 8-wide cell gives u from 0.0625 to 0.9375, never 0
    // or 1. Coverage is 1, so alpha comes from shade alone.
    for (int y = cell.y; y < cell.y + cell.h; ++y)
        for (int x = cell.x; x < cell.x + cell.w; ++x)
            canvas.Over(x, y,
                        shade((static_cast<float>(x - cell.x) + 0.5f) / static_cast<float>(cell.w),
                              (static_cast<float>(y - cell.y) + 0.5f) / static_cast<float>(cell.h)),
                        1.0f);
}
