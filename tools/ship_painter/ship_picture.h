#pragma once

#include "tools/ship_painter/packed_atlas.h"

// A ship put together from its atlas's pieces as its sprite frame draws it, unturned: each
// placement's cell laid over the ones before it, centred where the placement says. Pages show
// the given frame, or their first when they have no such frame.
struct ShipPicture {
    Canvas picture{1, 1};
    int origin_x = 0;  // where the ship's origin falls in the picture
    int origin_y = 0;
};

ShipPicture AssembleShip(const Ship& ship, const PackedAtlas& atlas, int frame = 0);
// The width of the picture's mostly opaque columns, from the first to the last.
int OpaqueSpan(const Canvas& picture);
