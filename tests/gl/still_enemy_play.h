/*
 * StillPlay hosts enemies on a fixed 640 by 480 field with no sound, no target and no scripts, so
 * an enemy stays where the test puts it; the play owns every enemy it spawns in `enemies`.
 * LitAround then counts how much of a square around a point differs from the flat background
 * colour.
 */
#pragma once

#include <list>
#include <memory>

#include "engine/core/rand.h"
#include "engine/core/rect.h"
#include "gameplay/enemy/enemy.h"
#include "gameplay/enemy/enemy_host.h"
#include "gameplay/enemy/enemy_script.h"
#include "presentation/effect/effect_manager.h"
#include "tests/gl/screen_capture.h"
#include "tests/support/quiet_attack_world.h"

// A play of the whole screen without a fighter and without scripts: the test moves the
// enemies itself.
class StillPlay final : public EnemyHost, public QuietAttackWorld {
public:
    explicit StillPlay(EffectManager& effects) : effects_(effects) {}

    const Rect& GetFieldRect() const override { return field_; }
    EffectManager* GetEffectManager() override { return &effects_; }
    SoundManager* GetSoundManager() override { return nullptr; }
    SpriteFrameServices GetSpriteServices() const override { return SpriteFrameServices(); }
    Tov::XORRand& GetRand() override { return rand_; }
    void DropItems(int, const Vec2&, float) override {}
    void ScoreEvent(SCORE_EVENT, float) override {}
    void ShowLifeGauge(Enemy&) override {}
    bool IsPlayerHyperAttack() const override { return false; }
    bool IsPlayerInvincible(const CollideInfo&) const override { return false; }
    // Each enemy gets this play as its host before Init, and the list keeps ownership, so the
    // returned pointer stays valid while the list holds it.
    Enemy* Spawn(const EnemyData& data, const Matrix& placement, const ShortKey& name) override
    {
        enemies.push_back(std::make_unique<Enemy>(*this));
        enemies.back()->Init(data, placement, name);
        return enemies.back().get();
    }
    // With no script an enemy has no behaviour of its own.
    std::unique_ptr<EnemyScript> CreateScript(Enemy&) override { return nullptr; }

    // No target is ever found, so anything aiming sees no fighter.
    bool FindTarget(Vec2&) const override { return false; }

    std::list<std::unique_ptr<Enemy>> enemies;

private:
    Rect field_{0, 0, 640, 480};
    Tov::XORRand rand_;
    EffectManager& effects_;
};

// Pixels are compared to this exactly, so any shade off it counts as lit.
constexpr std::uint32_t kBackground = 0x101828;

// The pixels within half of the point that show something over the background.
inline int LitAround(const platform::ImageArgb& screen, Vec2 at, int half)
{
    int count = 0;
    // The square is 2*half+1 wide: half 8 gives 17 by 17, at most 289 pixels, fewer where it
    // leaves the picture.
    for (int y = static_cast<int>(at.y) - half; y <= static_cast<int>(at.y) + half; ++y)
        for (int x = static_cast<int>(at.x) - half; x <= static_cast<int>(at.x) + half; ++x)
            if (x >= 0 && y >= 0 && x < screen.width && y < screen.height)
                count += PixelRgb(screen, x, y) != kBackground ? 1 : 0;
    return count;
}
