#pragma once

#include "tools/atlas_maker/canvas.h"

// The colours one ship is painted in: a hull with a lit core and a saturated rim, armour
// plates, trim marks, and the lights and glows of its engines and core.
struct ShipPalette {
    Rgba hull;
    Rgba hull_rim;
    Rgba plate;
    Rgba trim;
    Rgba light;
};

// White and ice-cyan with a gold nib.
ShipPalette FighterPalette();
// Crimson and magenta hulls with amber lights, armoured and trimmed in the area's own colours.
ShipPalette EnemyPalette(int area);
