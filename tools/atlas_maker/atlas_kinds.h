#pragma once

#include "tools/atlas_maker/atlas.h"

// The atlases of the game, one maker each (its own source file).
Atlas MakeBulletAtlas();
Atlas MakeLaserAtlas();
Atlas MakeSparkAtlas();
Atlas MakeSmokeAtlas();
Atlas MakeItemAtlas();
Atlas MakeMetersAtlas();
Atlas MakeMenuAtlas();
Atlas MakeTelopAtlas();
Atlas MakeAreaAtlas(int area);
Atlas MakePictureAtlas();
