#pragma once

#include "engine/core/short_key.h"
#include "engine/core/vec2.h"

// What an enemy needs of the interpreter of its behaviour script, which the enemy owns and
// steps once per frame while no ruler holds it.
class EnemyScript {
public:
    virtual ~EnemyScript() = default;

    // Enters the Root state and picks the Resident state.
    virtual void Start() = 0;
    virtual void Update() = 0;
    // An event ("Damage", "Dead", ... or any notification) turned into a state request
    // through the file's aliases.
    virtual void Notify(const ShortKey& event) = 0;
    // The target point of the first running Move or Rot action; null without one.
    virtual const Vec2* MoveTarget() const = 0;
    virtual const Vec2* RotTarget() const = 0;
};
