/*
 * Owns the play's enemies as a list in spawn order and serves as both their host and their
 * scripts' world, mostly by passing calls on to the EnemyWorld. Each frame, Update resets the
 * shared script-step budget, updates every enemy and deletes the erased ones. It then updates the
 * life gauge and tells the world when no counted enemy is left undefeated. The gauge is fed bosses
 * at spawn and other enemies through ShowLifeGauge, and it tracks enemies that this list owns.
 */
#include "gameplay/enemy/enemy_manager.h"

#include <algorithm>

#include "engine/core/fatal_error.h"
#include "engine/core/log.h"
#include "gameplay/enemy/enemy.h"
#include "gameplay/enemy/enemy_action_manager.h"
#include "gameplay/enemy/enemy_data.h"
#include "gameplay/enemy/enemy_life_gauge.h"
#include "gameplay/enemy/enemy_world.h"

EnemyManager::EnemyManager(EnemyWorld& world) : world_(world), gauge_(NewOrFatal<EnemyLifeGauge>(world))
{
    // Seed 0 makes every play begin on the same sequence.
    rand_.Seed(0);
}

EnemyManager::~EnemyManager()
{
    // The gauge goes first, then each enemy in spawn order.
    gauge_.reset();
    for (std::unique_ptr<Enemy>& enemy : enemies_)
        enemy.reset();
    enemies_.clear();
}

Enemy* EnemyManager::Spawn(const EnemyData& data, const Matrix& placement, const ShortKey& name)
{
    if (enemies_.size() >= kMaxEnemies) {
        // Logged once for the manager's lifetime; later refusals are silent.
        if (!spawns_refused_)
            Log::Write("▽ more than %zu enemies at once; the spawns beyond are refused", kMaxEnemies);
        spawns_refused_ = true;
        return nullptr;
    }
    std::unique_ptr<Enemy> enemy = NewOrFatal<Enemy>(*this);
    if (!enemy)
        return nullptr;
    Enemy* spawned = enemy.get();
    // The enemy is initialised before it joins the list, so Find cannot see it during Init. The
    // returned pointer stays valid when the list grows, because the vector holds unique_ptrs.
    spawned->Init(data, placement, name);
    enemies_.push_back(std::move(enemy));
    if (data.boss && gauge_)
        gauge_->Add(spawned);
    return spawned;
}

void EnemyManager::Update()
{
    script_steps_ = 0;
    for (std::size_t i = 0; i < enemies_.size();) {
        // Indexing is used rather than iterators, because a spawn during this update appends to
        // the vector and may reallocate it.
        enemies_[i]->Update();
        if (enemies_[i]->IsErased())
            enemies_.erase(enemies_.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
    }
    if (gauge_)
        gauge_->Update();
    // This is also true on an empty list, so the world is told every frame while no enemy lives.
    if (AllCountedDefeated())
        world_.ResetEnemyExist();
}

void EnemyManager::Draw()
{
    for (const std::unique_ptr<Enemy>& enemy : enemies_)
        enemy->Draw();
}

Enemy* EnemyManager::Find(const ShortKey& name) const
{
    for (const std::unique_ptr<Enemy>& enemy : enemies_)
        if (enemy->GetName() == name)
            return enemy.get();
    return nullptr;
}

void EnemyManager::Erase(const ShortKey& name)
{
    if (Enemy* enemy = Find(name))
        enemy->Erase();
}

void EnemyManager::EraseAll()
{
    for (const std::unique_ptr<Enemy>& enemy : enemies_)
        enemy->Erase();
}

void EnemyManager::DestroyAll()
{
    // One already erased has left the play: it is not destroyed a second time.
    for (const std::unique_ptr<Enemy>& enemy : enemies_)
        if (!enemy->IsNoCount() && !enemy->IsDead() && !enemy->IsErased())
            enemy->Destroy();
}

bool EnemyManager::IsDefeated(const ShortKey& name) const
{
    const Enemy* enemy = Find(name);
    return !enemy || enemy->IsDead() || enemy->IsNoCount();
}

bool EnemyManager::AllCountedDefeated() const
{
    return std::all_of(enemies_.begin(), enemies_.end(), [](const std::unique_ptr<Enemy>& enemy) {
        return enemy->IsNoCount() || enemy->IsDead();
    });
}

bool EnemyManager::NoCountedEnemy() const
{
    return std::all_of(enemies_.begin(), enemies_.end(),
                       [](const std::unique_ptr<Enemy>& enemy) { return enemy->IsNoCount(); });
}

Enemy* EnemyManager::BestTarget() const
{
    Enemy* best = nullptr;
    for (const std::unique_ptr<Enemy>& enemy : enemies_) {
        // An enemy held at a life of 0 or below still counts as in the fight.
        const bool in_fight = enemy->GetLife() > 0 || enemy->IsHeld();
        if (!in_fight || enemy->IsErased() || !enemy->IsCollidable() || enemy->IsNoCount())
            continue;
        // The >= comparison lets the later of equal Lives win: maximums of 500, 800 and 800 pick
        // the third.
        if (!best || enemy->GetMaxLife() >= best->GetMaxLife())
            best = enemy.get();
    }
    return best;
}

// The host and script calls from here on pass straight to the world.
const Rect& EnemyManager::GetFieldRect() const
{
    return world_.GetFieldRect();
}

EffectManager* EnemyManager::GetEffectManager()
{
    return world_.GetEffectManager();
}

SoundManager* EnemyManager::GetSoundManager()
{
    return world_.GetSoundManager();
}

SpriteFrameServices EnemyManager::GetSpriteServices() const
{
    return world_.GetSpriteServices();
}

void EnemyManager::DropItems(int count, const Vec2& at, float speed)
{
    world_.DropItems(count, at, speed);
}

void EnemyManager::ScoreEvent(SCORE_EVENT event, float factor)
{
    world_.ScoreEvent(event, factor);
}

void EnemyManager::ShowLifeGauge(Enemy& enemy)
{
    if (gauge_)
        gauge_->Add(&enemy);
}

bool EnemyManager::IsPlayerHyperAttack() const
{
    return world_.IsPlayerHyperAttack();
}

bool EnemyManager::IsPlayerInvincible(const CollideInfo& player) const
{
    return world_.IsPlayerInvincible(player);
}

std::unique_ptr<EnemyScript> EnemyManager::CreateScript(Enemy& enemy)
{
    // Every enemy's script is an EnemyActionManager that works against this manager.
    return NewOrFatal<EnemyActionManager>(enemy, *this);
}

const EnemyPlayerView* EnemyManager::FirstPlayer() const
{
    return world_.FirstPlayer();
}

std::vector<Attack*> EnemyManager::FireAttack(const AttackData& data, const Matrix& transform)
{
    return world_.FireAttack(data, transform);
}

void EnemyManager::StageNotify(const ShortKey& name)
{
    world_.StageNotify(name);
}

void EnemyManager::LockScore(int frames)
{
    world_.LockScore(frames);
}

bool EnemyManager::TakeScriptStep()
{
    if (script_steps_ < kMaxScriptSteps) {
        ++script_steps_;
        return true;
    }
    // Like the spawn refusal, this is logged only once.
    if (!steps_refused_)
        Log::Write("▽ enemy scripts ask for more than %d steps in one frame; the rest wait for the next frame",
                   kMaxScriptSteps);
    steps_refused_ = true;
    return false;
}
