#pragma once

#include <string>
#include <vector>

#include "tools/ship_painter/ship.h"

// A sprite frame of some of a ship's bones, drawn with the ship's own pieces: a boss's body
// without the parts that break off it, or one such part about its own centre. The bones named
// as mounts keep their place without a piece, so a part fitted there rides on them. Positions
// are taken from the bone `origin` (the ship's origin when empty); the bones keep their order.
struct ShipCutPlan {
    std::string name;  // the sprite-frame file's name, at most 7 characters
    std::vector<std::string> shown;
    std::vector<std::string> mounts;
    std::string origin;
    std::string about;  // the file's comment, lines after the first indented by five spaces
};

Ship CutShip(const Ship& ship, const ShipCutPlan& plan);
