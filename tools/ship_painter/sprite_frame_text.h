#pragma once

#include <string>

#include "tools/ship_painter/packed_atlas.h"

// The sprite-frame file of a ship: its atlas's texture, the pieces of its own parts, a Root
// bone with one bone per placement (back to front, each centred on its cell), and for each
// look an animation that shows that frame of every Page, then the ship's authored animations
// (their notifications on the Root bone's track). The file names its texture as
// "Data/Texture/<atlas>.png".
std::string SpriteFrameText(const Ship& ship, const PackedAtlas& atlas);
