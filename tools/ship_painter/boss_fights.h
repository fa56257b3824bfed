#pragma once

#include <vector>

#include "tools/ship_painter/ship.h"

// The sprite frames the fights of the first area's bosses play, cut from their ships
// (ship_cut.h) with the animations their scripts name. The Knight of Jet (boss 0) loses its
// wings, each with its turret; AUTHA (boss 1) loses its four turrets;
// Esperanza (boss 4) loses its wings, each with two turrets. Other bosses have none.
std::vector<Ship> BossFightCuts(int boss, const Ship& ship);
