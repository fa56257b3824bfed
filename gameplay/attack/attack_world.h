#pragma once

#include "engine/core/rect.h"
#include "engine/core/vec2.h"
#include "gameplay/collision/collide_info.h"

#include "gameplay/score/score_event.h"

class EffectManager;
class MeleeWorld;
class SoundManager;

// What attacks reach of the play around them: the field, the fighter they aim at and the
// calls a hit makes on the fighter's side. The bodies an attack touches arrive as their
// CollideInfo; only the play knows what stands behind them.
class AttackWorld {
public:
    virtual const Rect& GetFieldRect() const = 0;
    // The first fighter of the play, dead or alive; false without one.
    virtual bool FindTarget(Vec2& position) const = 0;
    virtual EffectManager* GetEffectManager() = 0;
    virtual SoundManager* GetSoundManager() = 0;
    virtual void ScoreEvent(SCORE_EVENT event, float factor) = 0;
    // The score's AttackExist timer starts again: no attack is live.
    virtual void ResetAttackExist() = 0;
    virtual void DropItems(int count, const Vec2& position, float speed) = 0;

    // Whether the fighter behind the body may not be hit now; dash_only counts only the
    // dash, the debug switch and the Dead and Revive states.
    virtual bool IsInvincible(const CollideInfo& player, bool dash_only) const = 0;
    // True when the fighter took the hit.
    virtual bool HitPlayer(const CollideInfo& player, float damage, const Vec2& push) = 0;
    virtual void HitBlade(const CollideInfo& blade, float exhaust, bool repulse, const Vec2& contact) = 0;
    // Whether the blade's current swing is a smash.
    virtual bool IsSmashing(const CollideInfo& blade) const = 0;
    virtual void HitSpear(const CollideInfo& spear, float exhaust, const Vec2& contact) = 0;
    // What the blade, shield and ruler attacks reach beyond these; null gives neutral answers.
    virtual MeleeWorld* GetMeleeWorld() { return nullptr; }

protected:
    ~AttackWorld() = default;
};
