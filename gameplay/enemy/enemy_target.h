#pragma once

#include "engine/core/vec2.h"
#include "gameplay/enemy/enemy_action_data.h"

class Enemy;
class EnemyScriptWorld;

// A point of the field that a running action aims at, made from a Target element: fixed
// (from the middle of the field's top edge), by the fighter, by the enemy itself or by
// another enemy, plus a random spread, clamped into the field unless OutField.
//
// Rules:
// - The spread is drawn before the base is looked at, from the enemy manager's generator:
//   Rect draws y, then x; Poler draws the angle, then the radius. A zero range draws nothing.
// - A base that is not there (no fighter, no enemy of the name, an unknown type) keeps the
//   point as it was: the enemy's position when the action started.
// - Rel turns the offset with the base: the direction from this enemy to the fighter or the
//   other enemy, or the enemy's own transform for Self.
// - Interval 0 resolves once; otherwise again at every Interval-th update.
class EnemyTarget {
public:
    EnemyTarget(Enemy& enemy, EnemyScriptWorld& world) : enemy_(enemy), world_(world) {}

    void Init(const EnemyTargetData& data, const Vec2& start);
    void Update();
    void Resolve();

    const Vec2& Point() const { return point_; }
    const Vec2& RandomOffset() const { return random_offset_; }

private:
    Vec2 DrawOffset();
    void PlaceFrom(const Vec2& base);

    Enemy& enemy_;
    EnemyScriptWorld& world_;
    EnemyTargetData data_;
    Vec2 point_;
    Vec2 random_offset_;
    int counter_ = 0;
};
