#pragma once

#include <initializer_list>
#include <string>

#include "tools/ship_painter/ship.h"

struct ShipPalette;

// The game's ships, each a pure function of the code.

// The fighter: body, wings, engines and blade, each a Page of its five looks.
ShipAtlas MakeFighterAtlas();
// The four enemy designs of an area (index into style::kAreas): fodder, gunship, turret and
// carrier, with their debris.
ShipAtlas MakeEnemyAtlas(int area);
// The bosses in the order they are fought: 1-1, 1-2, 2-1, 2-2, 3, 4-1, 4-2.
constexpr int kBossCount = 7;
ShipAtlas MakeBossAtlas(int boss);
// The rest of the first area's enemies, beside its four: diver, swordsman, shield-bearer,
// snarer, beam tower and pod turret.
ShipAtlas MakeAncientGarrisonAtlas();
// The third area's: the fry a skate splits into, a diver, a mine and a skiff.
ShipAtlas MakeEschataSwarmAtlas();
// An atlas of 256 pixels across of more of an area's enemies, `kinds` naming them for its
// comment.
ShipAtlas MoreEnemiesAtlas(const std::string& name, int area, const std::string& kinds,
                           std::initializer_list<Ship (*)(const ShipPalette&)> designs);
