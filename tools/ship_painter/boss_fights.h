#pragma once

#include <vector>

#include "tools/ship_painter/ship.h"

// The sprite frames the bosses' fights play, cut from their ships (ship_cut.h) with the
// animations their scripts name. The Knight of Jet (boss 0) loses its wings, each with its
// turret; AUTHA (boss 1) loses its four turrets; the Gigas Wall's core (boss 2) its two and
// A.T.I.S. (boss 3) its four; Esperanza (boss 4) its wings, each with two turrets; the Sacred Keeper (boss 5) its wings with their turrets and
// ERASE (boss 6) its six turrets. Other bosses have none.
std::vector<Ship> BossFightCuts(int boss, const Ship& ship);
