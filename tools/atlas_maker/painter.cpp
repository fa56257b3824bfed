#include "tools/atlas_maker/painter.h"

#include <algorithm>

void Paint(Canvas& canvas, const Cell& cell, const Shape& shape, const Look& look)
{
    PaintAt(canvas, cell, 0.0f, 0.0f, shape, look);
}

void PaintAt(Canvas& canvas, const Cell& cell, float dx, float dy, const Shape& shape, const Look& look)
{
    const float cx = cell.CentreX() + dx, cy = cell.CentreY() + dy;
    for (int y = cell.y; y < cell.y + cell.h; ++y) {
        for (int x = cell.x; x < cell.x + cell.w; ++x) {
            const float d = shape(static_cast<float>(x) + 0.5f - cx, static_cast<float>(y) + 0.5f - cy);
            const float beyond = d - look.outline_width;
            if (look.glow.a > 0.0f && look.glow_radius > 0.0f && beyond > -0.5f) {
                const float t = std::clamp(1.0f - std::max(beyond, 0.0f) / look.glow_radius, 0.0f, 1.0f);
                canvas.Over(x, y, look.glow, t * t);
            }
            if (look.outline.a > 0.0f && look.outline_width > 0.0f)
                canvas.Over(x, y, look.outline, std::clamp(0.5f - beyond, 0.0f, 1.0f));
            const float inside = std::clamp(0.5f - d, 0.0f, 1.0f);
            if (inside > 0.0f) {
                const float t = std::clamp(-d / std::max(look.depth, 0.01f), 0.0f, 1.0f);
                canvas.Over(x, y, Mix(look.rim, look.core, t), inside);
            }
        }
    }
}

void Shade(Canvas& canvas, const Cell& cell, const std::function<Rgba(float u, float v)>& shade)
{
    for (int y = cell.y; y < cell.y + cell.h; ++y)
        for (int x = cell.x; x < cell.x + cell.w; ++x)
            canvas.Over(x, y,
                        shade((static_cast<float>(x - cell.x) + 0.5f) / static_cast<float>(cell.w),
                              (static_cast<float>(y - cell.y) + 0.5f) / static_cast<float>(cell.h)),
                        1.0f);
}
