#pragma once

#include <memory>

#include "engine/core/matrix.h"
#include "engine/core/rand.h"
#include "engine/core/rect.h"
#include "engine/core/short_key.h"
#include "gameplay/collision/collide_info.h"
#include "gameplay/score/score_event.h"
#include "presentation/sprite_frame/sprite_frame_services.h"

class EffectManager;
class Enemy;
class EnemyData;
class EnemyScript;
class SoundManager;

// What an enemy reaches of the manager that owns it and of the play around it. Null services
// start nothing.
class EnemyHost {
public:
    virtual const Rect& GetFieldRect() const = 0;
    virtual EffectManager* GetEffectManager() = 0;
    virtual SoundManager* GetSoundManager() = 0;
    virtual SpriteFrameServices GetSpriteServices() const = 0;
    // The generator every enemy script draws from.
    virtual Tov::XORRand& GetRand() = 0;

    virtual void DropItems(int count, const Vec2& at, float speed) = 0;
    virtual void ScoreEvent(SCORE_EVENT event, float factor) = 0;
    // The enemy's life gauge is opened unless it is shown already.
    virtual void ShowLifeGauge(Enemy& enemy) = 0;
    // The configuration switch PlayerHyperAttack: the fighter's hits count a hundredfold.
    virtual bool IsPlayerHyperAttack() const = 0;
    // Whether the fighter behind the body probe is invincible in any way (to every blow, not
    // only to those a dash stops): its body then passes through enemy bodies.
    virtual bool IsPlayerInvincible(const CollideInfo& player) const = 0;

    // A new enemy of the play, already initialised; null when it could not be made.
    virtual Enemy* Spawn(const EnemyData& data, const Matrix& placement, const ShortKey& name) = 0;
    // The interpreter of the enemy's script; null runs the enemy without one.
    virtual std::unique_ptr<EnemyScript> CreateScript(Enemy& enemy) = 0;

protected:
    ~EnemyHost() = default;
};
