/*
 * Builds a smaller ship out of a whole one. It keeps only the placements whose bones the plan
 * shows or mounts, and shifts them so the origin bone sits at (0, 0). Mount bones lose their
 * piece. Only the parts whose pieces a shown bone draws are copied.
 */
#include "tools/ship_painter/ship_cut.h"

#include <algorithm>

namespace {

bool Names(const std::vector<std::string>& names, const std::string& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

Ship CutShip(const Ship& ship, const ShipCutPlan& plan)
{
    Ship cut{plan.name, ship.area, false, {}, {}, {}, {}, {}, plan.about};
    float origin_x = 0, origin_y = 0;
    // If several placements carry the origin bone, the last one wins; if none does, the offsets
    // stay zero and positions are kept as they are.
    for (const Placement& placement : ship.placements)
        if (placement.bone == plan.origin)
            origin_x = placement.x, origin_y = placement.y;
    std::vector<std::string> pieces;
    for (const Placement& placement : ship.placements) {
        const bool shown = Names(plan.shown, placement.bone);
        if (!shown && !Names(plan.mounts, placement.bone))
            continue;
        Placement moved = placement;
        moved.x -= origin_x;
        moved.y -= origin_y;
        if (shown)
            pieces.push_back(placement.piece);
        else
            moved.piece.clear();
        cut.placements.push_back(moved);
    }
    for (const ShipPart& part : ship.parts)
        if (Names(pieces, part.piece))
            cut.parts.push_back(part);
    return cut;
}
