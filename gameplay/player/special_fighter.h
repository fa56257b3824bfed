#pragma once

#include <string>

#include "engine/core/matrix.h"
#include "engine/core/short_key.h"
#include "engine/core/vec2.h"
#include "gameplay/score/score_event.h"

class BladeTarget;
class EffectInstance;
struct CollideHit;

// What the fighter's dash and specials share in asking of the fighter and of the play it
// reaches through it.
class SpecialFighter {
public:
    virtual ~SpecialFighter() = default;

    virtual Vec2 Position() const = 0;
    // The fighter's probe touches a ruler body.
    virtual bool IsInsideRuler() const = 0;
    // The value of the sprite's notification of that name in this frame; null without one.
    virtual const std::string* SpriteNotify(const ShortKey& name) const = 0;
    // The enemy a hit names; null when the hit names none.
    virtual BladeTarget* TargetOf(const CollideHit& hit) = 0;

    virtual void DropItems(int count, const Vec2& at, float speed_factor) = 0;
    virtual void ScoreEvent(SCORE_EVENT event, float factor) = 0;
    // The fighter file's effect of that key at the transform; null when the key has no file.
    virtual EffectInstance* CreateEffect(const ShortKey& key, const Matrix& at) = 0;
};
