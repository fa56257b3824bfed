#pragma once

#include <memory>

#include "engine/core/rect.h"
#include "engine/core/vec2.h"
#include "gameplay/collision/collide_info.h"
#include "gameplay/score/score_event.h"

class BladeGround;
class BladeTarget;
class Controller;
class EffectManager;
class IndicateManager;
class Player;
class PlayerDashMove;
class PlayerOverdriveMove;
struct DashBlock;
struct DebugSwitches;
struct OverdriveBlock;

// What a body blow of an enemy does to the fighter that touches it.
struct EnemyBodyBlow {
    float damage = 0;
    float push = 0;
};

// What the fighters reach of the play around them. The play that owns the player list
// provides it: the input byte, the field, the fade, the debug switches, the HUD, the items and
// the score, the enemies and grounds behind the bodies the fighter touches, and the dash and
// overdrive that each new fighter carries. Null managers start nothing.
class PlayerWorld {
public:
    virtual const Controller& GetController() const = 0;
    virtual const Rect& GetFieldRect() const = 0;
    // The screen fade is running.
    virtual bool IsFading() const = 0;
    virtual const DebugSwitches& GetDebug() const = 0;
    virtual IndicateManager* GetIndicateManager() = 0;
    virtual EffectManager* GetEffectManager() = 0;

    virtual void DropItems(int count, const Vec2& at, float speed_factor) = 0;
    // Every item on the field is pulled toward the fighter.
    virtual void AttractAllItems() = 0;
    virtual void StartAutoCollect() = 0;
    // What is left of the auto-collect window, 0 to 1.
    virtual float AutoCollectRate() const = 0;

    virtual void ScoreEvent(SCORE_EVENT event, float factor) = 0;
    virtual void AddHit() = 0;
    virtual void ResetNoDamageTime() = 0;

    // The dead fighter's animation has ended.
    virtual void PlayerDead() = 0;

    // The enemy behind a body the fighter touched; false when there is none.
    virtual bool FindEnemyBlow(const CollideInfo& enemy, EnemyBodyBlow& blow) = 0;
    // The enemy or ground behind a body the blade struck; null when there is none.
    virtual BladeTarget* FindBladeTarget(const CollideInfo& enemy) = 0;
    virtual BladeGround* FindBladeGround(const CollideInfo& ground) = 0;
    // The position of the enemies' best target for a spear; false when there is none.
    virtual bool FindBestTarget(Vec2& position) = 0;

    virtual std::unique_ptr<PlayerDashMove> CreateDash(Player& fighter, const DashBlock& data) = 0;
    virtual std::unique_ptr<PlayerOverdriveMove> CreateOverdrive(Player& fighter, const OverdriveBlock& data) = 0;

protected:
    ~PlayerWorld() = default;
};
