#pragma once

#include "engine/core/rect.h"
#include "gameplay/player/special_fighter.h"

class BladeGround;
class IndicateData;
class IndicateManager;

// What the overdrive, the spear and the ruler need of the fighter beyond what every special
// does.
class OverdriveFighter : public SpecialFighter {
public:
    // False inside a ruler, held by one, or while dead, reviving or overdriving.
    virtual bool IsHudShown() const = 0;
    // The configuration switch OverdriveInfinite.
    virtual bool IsOverdriveInfinite() const = 0;
    // The world transform of the sprite bone "Blade"; false without that bone.
    virtual bool FindBladeBone(Matrix& transform) const = 0;
    // The position of the enemy manager's best target; false when there is none.
    virtual bool FindBestTarget(Vec2& position) = 0;
    // The ground object a hit names; null when the hit names none.
    virtual BladeGround* GroundOf(const CollideHit& hit) = 0;
    // The play's field rectangle.
    virtual Rect Field() const = 0;
    // The play's indicators and the fighter file's indicator of a name; null without them.
    virtual IndicateManager* Hud() = 0;
    virtual const IndicateData* FindIndicate(const ShortKey& name) const = 0;
    // The blade gauge breaks down at once (PlayerBlade::Crash).
    virtual void CrashBlade() = 0;
};
