#pragma once

#include <memory>
#include <vector>

#include "engine/core/rand.h"
#include "gameplay/enemy/enemy_host.h"
#include "gameplay/enemy/enemy_script_world.h"

class EnemyLifeGauge;
class EnemyWorld;

// The owner of every live enemy of a play, in spawn order, and of the generator that every
// enemy script draws from (seeded with 0 at construction; the play resets it at stage
// changes).
//
// Rules:
// - An update walks the list once: an enemy spawned during the walk (a summon) joins the
//   end and is updated in that same walk; an enemy erased by its own update is deleted at
//   once; one erased earlier in the frame is deleted without running its update.
// - Names need not be unique: Find, Erase and IsDefeated see the first enemy of a name, and
//   a name that was never spawned counts as defeated.
// - At most kMaxEnemies live at once; further spawns are refused with one log line, so
//   summons cannot multiply without end.
// - The scripts of one update share kMaxScriptSteps steps (each action and condition looked
//   at, each running action stepped, each child told by ChildNotify): once they are spent,
//   the scripts still to run in that update do nothing more until the next one (one log
//   line). Each script alone is bounded by its file, but a thousand of them are not.
class EnemyManager final : public EnemyHost, public EnemyScriptWorld {
public:
    static constexpr std::size_t kMaxEnemies = 1024;
    static constexpr int kMaxScriptSteps = 1 << 14;

    explicit EnemyManager(EnemyWorld& world);
    ~EnemyManager();

    EnemyManager(const EnemyManager&) = delete;
    EnemyManager& operator=(const EnemyManager&) = delete;

    Enemy* Spawn(const EnemyData& data, const Matrix& placement, const ShortKey& name) override;
    void Update();
    void Draw();
    Enemy* Find(const ShortKey& name) const;
    // Marked erased: no items, no score.
    void Erase(const ShortKey& name);
    void EraseAll();
    // Every counted enemy still in the fight is destroyed, with its items and score.
    void DestroyAll();
    bool IsDefeated(const ShortKey& name) const;
    bool AllCountedDefeated() const;
    bool NoCountedEnemy() const;
    // The counted, collidable enemy still in the fight with the largest Life; the later one
    // on a tie; null without one.
    Enemy* BestTarget() const;

    const std::vector<std::unique_ptr<Enemy>>& Enemies() const { return enemies_; }
    EnemyLifeGauge& Gauge() const { return *gauge_; }

    // The enemies' view of the play.
    const Rect& GetFieldRect() const override;
    EffectManager* GetEffectManager() override;
    SoundManager* GetSoundManager() override;
    SpriteFrameServices GetSpriteServices() const override;
    Tov::XORRand& GetRand() override { return rand_; }
    void DropItems(int count, const Vec2& at, float speed) override;
    void ScoreEvent(SCORE_EVENT event, float factor) override;
    void ShowLifeGauge(Enemy& enemy) override;
    bool IsPlayerHyperAttack() const override;
    bool IsPlayerInvincible(const CollideInfo& player) const override;
    std::unique_ptr<EnemyScript> CreateScript(Enemy& enemy) override;

    // The scripts' view of the play.
    const EnemyPlayerView* FirstPlayer() const override;
    Enemy* FindEnemy(const ShortKey& name) const override { return Find(name); }
    std::vector<Attack*> FireAttack(const AttackData& data, const Matrix& transform) override;
    void StageNotify(const ShortKey& name) override;
    void LockScore(int frames) override;
    bool TakeScriptStep() override;
    // The script steps taken in the last update.
    int GetScriptSteps() const { return script_steps_; }

private:
    EnemyWorld& world_;
    std::unique_ptr<EnemyLifeGauge> gauge_;
    std::vector<std::unique_ptr<Enemy>> enemies_;
    Tov::XORRand rand_;
    bool spawns_refused_ = false;
    int script_steps_ = 0;
    bool steps_refused_ = false;
};
