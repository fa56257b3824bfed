/*
 * Fades HUD panels that overlap given circles. For each named panel, each Update measures the
 * panel's drawn area from its sprite frame's bones and tests it against every circle. It then
 * steps the panel's stored alpha down by kStep toward kFadedAlpha or up toward 255, and writes
 * that alpha into the panel's colour. The alpha is kept per panel name, so it survives the panel
 * being looked up again.
 */
#include "presentation/hud/hud_clearance.h"

#include <algorithm>
#include <utility>

#include "engine/core/color.h"
#include "engine/core/matrix.h"
#include "presentation/hud/indicate.h"
#include "presentation/hud/indicate_manager.h"
#include "presentation/sprite_frame/sprite_frame.h"
#include "presentation/sprite_frame/sprite_frame_bone.h"

namespace {

void Include(Rect& area, const Vec2& point)
{
    // Grows the rectangle just enough to hold the point.
    area.left = std::min(area.left, point.x);
    area.top = std::min(area.top, point.y);
    area.right = std::max(area.right, point.x);
    area.bottom = std::max(area.bottom, point.y);
}

}  // namespace

Rect DrawnArea(const SpriteFrame& sprite)
{
    const Matrix& root = sprite.GetRoot();
    // m[6] and m[7] are the root's translation, so the area starts as a zero-size rectangle there
    // and always contains it.
    Rect area(root.m[6], root.m[7], root.m[6], root.m[7]);
    for (int index = 0; index < sprite.GetBoneCount(); ++index) {
        const Matrix world = sprite.GetBoneWorldMatrixAt(index);
        Include(area, world.TransformPoint(Vec2()));
        const Rect bounds = sprite.GetBone(index)->GetBounds();
        // A bone with an empty bounds rectangle adds only its origin.
        if (bounds == Rect())
            continue;
        for (const Vec2& corner : {Vec2(bounds.left, bounds.top), Vec2(bounds.right, bounds.top),
                                   Vec2(bounds.left, bounds.bottom), Vec2(bounds.right, bounds.bottom)})
            Include(area, world.TransformPoint(corner));
    }
    return area;
}

bool Overlaps(const Rect& area, const HudClearance::Circle& circle)
{
    // Clamping the centre into the rectangle gives its nearest point, with distance 0 inside. For
    // example, a rectangle 0..10 and a circle at (13,4) with radius 3 give dx 3 and dy 0, so 9 <=
    // 9 overlaps.
    const float dx = circle.centre.x - std::clamp(circle.centre.x, area.left, area.right);
    const float dy = circle.centre.y - std::clamp(circle.centre.y, area.top, area.bottom);
    return dx * dx + dy * dy <= circle.radius * circle.radius;
}

HudClearance::HudClearance(std::vector<ShortKey> panels) : panels_(std::move(panels))
{
}

void HudClearance::Update(IndicateManager& indicators, const std::vector<Circle>& clear)
{
    for (const ShortKey& name : panels_) {
        Indicate* panel = indicators.Find(name);
        if (!panel || !panel->GetSprite())
            continue;
        const Rect area = DrawnArea(*panel->GetSprite());
        const bool covers =
            std::any_of(clear.begin(), clear.end(), [&](const Circle& circle) { return Overlaps(area, circle); });
        const int alpha = GetAlpha(name);
        // Covered from 255, the alpha goes 231, 207, and so on; the ninth step would give 39 and
        // is held at 72. Uncovered, it climbs back by 24 to at most 255.
        const int next = covers ? std::max(alpha - kStep, kFadedAlpha) : std::min(alpha + kStep, 255);
        alpha_[name] = next;
        // Set every frame: a panel opened again under the same name starts opaque.
        panel->SetColor(Color(255, 255, 255, next));
    }
}

int HudClearance::GetAlpha(const ShortKey& panel) const
{
    const auto found = alpha_.find(panel);
    // A name never stored reads as fully opaque.
    return found == alpha_.end() ? 255 : found->second;
}
