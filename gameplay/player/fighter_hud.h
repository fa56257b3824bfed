#pragma once

#include "engine/core/vec2.h"

class Indicate;
class IndicateManager;

// What the fighter's HUD code needs of the fighter: the play's indicators, where the rings
// go, how visible the ship is and whether the HUD is shown at all.
class FighterHud {
public:
    virtual ~FighterHud() = default;

    // The World's indicators: the bars it opened from World.xml and the rings the fighter
    // opened at its Init. Null while the play has none.
    virtual IndicateManager* Indicators() const = 0;
    virtual Vec2 Position() const = 0;
    // The alpha of the sprite bone "Body"'s colour, 255 without a sprite: the rings fade with it.
    virtual int BodyAlpha() const = 0;
    // Not inside or held by a ruler, not dead, reviving or overdriving, and the stage lets it show.
    virtual bool IsHudShown() const = 0;
};

// A ring around the fighter is open while the HUD is shown, and closed (not removed) otherwise.
void OpenWithHud(Indicate& ring, const FighterHud& hud);
