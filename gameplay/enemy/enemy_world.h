#pragma once

#include <vector>

#include "engine/core/matrix.h"
#include "engine/core/rect.h"
#include "engine/core/short_key.h"
#include "engine/core/vec2.h"
#include "gameplay/collision/collide_info.h"
#include "gameplay/score/score_event.h"
#include "presentation/sprite_frame/sprite_frame_services.h"

class Attack;
class AttackData;
class EffectManager;
class EnemyPlayerView;
class IndicateData;
class IndicateManager;
class SoundManager;

// What the enemy manager reaches of the play that owns it. Null services start nothing.
class EnemyWorld {
public:
    // The first fighter of the play; null without one.
    virtual const EnemyPlayerView* FirstPlayer() const = 0;
    // The attacks made, in creation order; none without an attack manager.
    virtual std::vector<Attack*> FireAttack(const AttackData& data, const Matrix& transform) = 0;
    // Told to the running stage, when there is one.
    virtual void StageNotify(const ShortKey& name) = 0;
    virtual void LockScore(int frames) = 0;
    virtual const Rect& GetFieldRect() const = 0;
    virtual EffectManager* GetEffectManager() = 0;
    virtual SoundManager* GetSoundManager() = 0;
    virtual SpriteFrameServices GetSpriteServices() const = 0;
    virtual void DropItems(int count, const Vec2& at, float speed) = 0;
    virtual void ScoreEvent(SCORE_EVENT event, float factor) = 0;
    // The score's EnemyExist timer starts again: no counted enemy is alive.
    virtual void ResetEnemyExist() = 0;
    virtual bool IsPlayerHyperAttack() const = 0;
    virtual bool IsPlayerInvincible(const CollideInfo& player) const = 0;
    virtual IndicateManager* GetIndicateManager() = 0;
    // The play's indicator file of the name ("Enemy", "Boss"); null without one.
    virtual const IndicateData* FindIndicate(const ShortKey& name) const = 0;

protected:
    ~EnemyWorld() = default;
};
