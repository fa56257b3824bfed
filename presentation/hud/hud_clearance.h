#pragma once

#include <map>
#include <vector>

#include "engine/core/rect.h"
#include "engine/core/short_key.h"
#include "engine/core/vec2.h"

class IndicateManager;
class SpriteFrame;

// Keeps the HUD's panels off what the player must watch. Each frame the owner names the
// circles on the field to keep clear (the fighter, the bosses); a panel that one of them
// overlaps fades, a step a frame, to kFadedAlpha, and comes back the same way once none
// does. A panel's area is the union of its bones' origins and its pictures' corners as its
// last update placed them. Only the panels named at construction are touched, and only
// their instance colour: the fade is drawing alone and changes nothing in the play.
class HudClearance {
public:
    struct Circle {
        Vec2 centre;
        float radius = 0;
    };

    static constexpr int kFadedAlpha = 72;
    static constexpr int kStep = 24;

    explicit HudClearance(std::vector<ShortKey> panels);

    // Before the indicators' update, so the colour shows in this frame's picture.
    void Update(IndicateManager& indicators, const std::vector<Circle>& clear);
    // 255 for a panel that has never faded or is not one of ours.
    int GetAlpha(const ShortKey& panel) const;

private:
    std::vector<ShortKey> panels_;
    std::map<ShortKey, int> alpha_;
};

// The screen rectangle a sprite frame covers, as above; an empty rectangle at the root for a
// sprite frame without bones.
Rect DrawnArea(const SpriteFrame& sprite);
// The circle overlaps the rectangle (touching counts).
bool Overlaps(const Rect& area, const HudClearance::Circle& circle);
