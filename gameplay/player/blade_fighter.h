#pragma once

#include <string>

#include "engine/core/matrix.h"
#include "engine/core/short_key.h"
#include "engine/core/vec2.h"
#include "gameplay/score/score_event.h"

class EffectInstance;
class PlayerBlade;
struct CollideHit;

// What the blade needs of the fighter that carries it: where it is, what it is doing, and the
// play's services it reaches through the fighter (items, score, effects, the random numbers
// of the player manager, the configuration switches).
class BladeFighter {
public:
    virtual ~BladeFighter() = default;

    virtual Vec2 Position() const = 0;
    virtual bool IsInsideRuler() const = 0;
    virtual bool IsOverdriving() const = 0;
    virtual bool IsDead() const = 0;
    // Frames in the fighter's current state: a charge is timed by it.
    virtual int StateCounter() const = 0;
    // The world transform of the sprite bone "Blade"; false without that bone.
    virtual bool FindBladeBone(Matrix& transform) const = 0;
    virtual bool IsBladeInfinite() const = 0;
    // The value of the sprite's notification of that name in this frame; null without one (and
    // for a fighter without a sprite).
    virtual const std::string* SpriteNotify(const ShortKey&) const { return nullptr; }
    // A hit of the swinging blade's probe, in distance order: the fighter hands the enemy it
    // names to PlayerBlade::HitEnemyBySwing, collects the item, or hands the ground to
    // PlayerBlade::HitGround.
    virtual void DeliverBladeHit(PlayerBlade& blade, const CollideHit& hit) = 0;

    virtual void DropItems(int count, const Vec2& at, float speed_factor) = 0;
    virtual void ScoreEvent(SCORE_EVENT event, float factor) = 0;
    // One draw from the player manager's generator.
    virtual float RandomRange(float min, float max) = 0;
    // The fighter file's effect of that key at the transform; null when the key has no file.
    virtual EffectInstance* CreateEffect(const ShortKey& key, const Matrix& at) = 0;
};

// What a blade hit needs of an enemy.
class BladeTarget {
public:
    virtual ~BladeTarget() = default;

    // The enemy's exhaust rate times the life taken, or a negative number when it refused.
    virtual float Damage(float amount, const Vec2& knock, int knock_time, bool repulse, bool ignore_protection) = 0;
    virtual bool IsDead() const = 0;
    // Repulsible and not held by a ruler.
    virtual bool IsRepulsible() const = 0;
    virtual bool IsKnockedBack() const = 0;
    virtual float ScoreRate() const = 0;
    // The enemy pauses the effect while a ruler holds it and forgets it when it ends.
    virtual void AddEffect(EffectInstance* effect) = 0;
};

// What a blade hit needs of a ground object.
class BladeGround {
public:
    virtual ~BladeGround() = default;

    virtual bool ShowsAttackHits() const = 0;
    virtual void PlayHitEffect(const Matrix& at) = 0;
};
