#pragma once

#include "gameplay/player/special_fighter.h"

class PlayerBlade;

// What the dash needs of the fighter beyond what every special does.
class DashFighter : public SpecialFighter {
public:
    // Moves the fighter, kept inside the field.
    virtual void SetPosition(const Vec2& position) = 0;
    virtual PlayerBlade& Blade() = 0;
    // Collects the item a hit names; nothing when it names none.
    virtual void CollectItem(const CollideHit& hit) = 0;
};
