#pragma once

#include <vector>

#include "tools/ship_painter/ship.h"

// The animations the fighter's states play, as poses of its parts: walking, charging and
// swinging in three directions, reload and cancel, dashes and splashes, the two specials,
// knock-back, death and revival, with the notifications that time the moves ("Blade", "End",
// "Invincible", "Warp", "Exec").
std::vector<ShipAnime> FighterAnimes();
