#pragma once

#include "engine/core/tracking_ptr.h"
#include "engine/core/vec2.h"

// What an enemy ruler needs of the fighter it seizes.
class RulerPrey {
public:
    virtual TrackerList& Trackers() = 0;
    virtual Vec2 Position() const = 0;
    // While set the fighter counts as invincible to everything but a ruler's blow.
    virtual void SetHeldByRuler(bool held) = 0;
    // The ruler's blow; only the dash, the debug switch and the Dead and Revive states protect
    // the fighter from it. True when it was taken.
    virtual bool HitByRuler(float damage, const Vec2& push) = 0;

protected:
    ~RulerPrey() = default;
};
