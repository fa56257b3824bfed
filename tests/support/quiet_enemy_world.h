#pragma once

#include <vector>

#include "gameplay/enemy/enemy_world.h"

// A play around enemies that starts nothing: no effects, sounds, items, score, fighter,
// attacks, stage or HUD files. A test overrides what it needs.
class QuietEnemyWorld : public EnemyWorld {
public:
    const Rect& GetFieldRect() const override { return field_; }
    EffectManager* GetEffectManager() override { return nullptr; }
    SoundManager* GetSoundManager() override { return nullptr; }
    SpriteFrameServices GetSpriteServices() const override { return SpriteFrameServices(); }
    void DropItems(int, const Vec2&, float) override {}
    void ScoreEvent(SCORE_EVENT, float) override {}
    void ResetEnemyExist() override {}
    bool IsPlayerHyperAttack() const override { return false; }
    bool IsPlayerInvincible(const CollideInfo&) const override { return false; }
    IndicateManager* GetIndicateManager() override { return nullptr; }
    const IndicateData* FindIndicate(const ShortKey&) const override { return nullptr; }
    const EnemyPlayerView* FirstPlayer() const override { return nullptr; }
    std::vector<Attack*> FireAttack(const AttackData&, const Matrix&) override { return {}; }
    void StageNotify(const ShortKey&) override {}
    void LockScore(int) override {}

protected:
    ~QuietEnemyWorld() = default;

    Rect field_{0, 0, 640, 480};
};
