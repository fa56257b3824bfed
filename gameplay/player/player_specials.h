#pragma once

#include "engine/core/vec2.h"

// What the fighter's core asks of its dash and of its overdrive. The moves read the sprite's
// notifications themselves (Player::SpriteNotify) during their Update, which runs after the
// sprite has stepped.

// The dash and splash: a warp in the held direction, its invincibility window and the
// cooldown that runs only while no dash is active.
class PlayerDashMove {
public:
    virtual ~PlayerDashMove() = default;

    virtual void Update() = 0;
    virtual void Start(const Vec2& direction) = 0;
    virtual void StartSplash(const Vec2& direction) = 0;
    // The cooldown keeps running.
    virtual void Stop() = 0;
    virtual void Reset() = 0;

    virtual bool IsActive() const = 0;
    virtual int Cooldown() const = 0;
    // The "Invincible" span of the animation, or frames won by a splash hit.
    virtual bool IsInvincible() const = 0;
    // The animation raised "End" after the warp: the fighter may charge out of the dash.
    virtual bool AllowsFollowUp() const = 0;
};

// The overdrive gauge and its two specials, the spear and the ruler.
class PlayerOverdriveMove {
public:
    virtual ~PlayerOverdriveMove() = default;

    virtual void Update() = 0;
    // Both return the energy left over.
    virtual float Regen(float x) = 0;
    virtual float ItemRegen(float x) = 0;
    virtual void StartSpear() = 0;
    virtual void StartRuler() = 0;
    // The fighter left the Overdrive state: a special still winding up is dropped.
    virtual void Stop() = 0;
    virtual void Reset() = 0;
    // Every live spear and ruler ends.
    virtual void EndAll() = 0;

    virtual bool CanSpear() const = 0;
    virtual bool CanRuler() const = 0;
    // Between the start of a special and its "Exec": items feed the special alone.
    virtual bool IsWindingUp() const = 0;
    virtual bool IsInvincible() const = 0;
};
