#pragma once

#include <initializer_list>

#include "tools/ship_painter/ship.h"
#include "tools/ship_painter/ship_palette.h"

// The game's ships, each a pure function of the code.

// The fighter: body, wings, engines and blade, each a Page of its five looks.
ShipAtlas MakeFighterAtlas();
// The four enemy designs of an area (index into style::kAreas): fodder, gunship, turret and
// carrier, with their debris.
ShipAtlas MakeEnemyAtlas(int area);
// The bosses in the order they are fought: 1-1, 1-2, 2-1, 2-2, 3, 4-1, 4-2.
constexpr int kBossCount = 7;
ShipAtlas MakeBossAtlas(int boss);
// A second enemy atlas of an area: the designs painted in the area's palette, with the words
// after "More enemies of <area>: " for its comment.
using ShipDesign = Ship (*)(const ShipPalette&);
ShipAtlas MakeGarrisonAtlas(const char* name, int area, const char* kinds, std::initializer_list<ShipDesign> designs);
// The rest of the first area's enemies, beside its four: diver, swordsman, shield-bearer,
// snarer, beam tower and pod turret.
ShipAtlas MakeAncientGarrisonAtlas();
// Area 2 (Arsenal): the rest of its enemies, beside its four: rail turret, walker, gun pod,
// warhead, cutter and the fortress's bastion.
ShipAtlas MakeArsenalGarrisonAtlas();
// The rest of the last area's enemies, beside its four: swordsman, winged shield-bearer,
// ring layer and halo tower.
ShipAtlas MakeRelictGarrisonAtlas();
// The third area's: the fry a skate splits into, a diver, a mine and a skiff.
ShipAtlas MakeEschataSwarmAtlas();
