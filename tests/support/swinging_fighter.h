#pragma once

#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/vec2.h"
#include "gameplay/enemy/enemy.h"
#include "gameplay/enemy/enemy_manager.h"
#include "gameplay/player/player.h"
#include "gameplay/world/world.h"
#include "tests/support/default_keys.h"

// The direction keys that walk from the point toward the goal, each axis held while it is
// more than the slack away.
inline void PushKeysToward(std::vector<int>& keys, const Vec2& at, const Vec2& goal, float slack)
{
    if (at.x < goal.x - slack)
        keys.push_back(kKeyRight);
    if (at.x > goal.x + slack)
        keys.push_back(kKeyLeft);
    if (at.y < goal.y - slack)
        keys.push_back(kKeyDown);
    if (at.y > goal.y + slack)
        keys.push_back(kKeyUp);
}

// The living enemy that counts toward the stage's defeat tests nearest to the point (by the
// sum of the distances across and down), or null.
inline const Enemy* NearestCountedEnemy(World& world, const Vec2& from)
{
    const Enemy* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (const auto& enemy : world.GetEnemyManager()->Enemies()) {
        if (enemy->IsNoCount() || enemy->IsDead())
            continue;
        const Vec2 at = enemy->GetPosition();
        const float distance = std::fabs(at.x - from.x) + std::fabs(at.y - from.y);
        if (distance < best) {
            best = distance;
            nearest = enemy.get();
        }
    }
    return nearest;
}

// The keys of frame f of a plain fighter: it keeps just below the nearest enemy, level with it
// across, and taps the blade; with nothing on the field it waits low in the middle.
inline std::vector<int> SwingAtWhatComes(World& world, int f)
{
    std::vector<int> keys;
    const Player* fighter = world.GetFirstPlayer();
    if (!fighter)
        return keys;
    const Vec2 at = fighter->Position();
    const Enemy* target = NearestCountedEnemy(world, at);
    const Vec2 goal = target ? Vec2{target->GetPosition().x, target->GetPosition().y + 44.0f} : Vec2{320.0f, 400.0f};
    PushKeysToward(keys, at, goal, 6);
    if (f % 12 < 3)
        keys.push_back(kKeyBlade);
    if (f % 211 == 100)
        keys.push_back(kKeyReload);
    return keys;
}
