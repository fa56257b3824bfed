#pragma once

#include "engine/core/matrix.h"
#include "engine/core/short_key.h"
#include "engine/core/vec2.h"
#include "gameplay/score/score_event.h"

class EffectInstance;

// What the shield needs of the fighter that carries it and of the play it reaches through it.
class ShieldFighter {
public:
    virtual ~ShieldFighter() = default;

    virtual Vec2 Position() const = 0;
    // The configuration switches PlayerNodamage and ShieldInfinite.
    virtual bool IsNodamage() const = 0;
    virtual bool IsShieldInfinite() const = 0;

    virtual void DropItems(int count, const Vec2& at, float speed_factor) = 0;
    // Every item on the field is pulled toward the fighter.
    virtual void AttractAllItems() = 0;
    virtual void StartAutoCollect() = 0;
    virtual void ScoreEvent(SCORE_EVENT event, float factor) = 0;
    virtual void ResetNoDamageTime() = 0;
    // The fighter file's effect of that key at the transform; null when the key has no file.
    virtual EffectInstance* CreateEffect(const ShortKey& key, const Matrix& at) = 0;
};
