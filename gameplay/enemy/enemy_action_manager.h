#pragma once

#include <memory>
#include <vector>

#include "engine/core/short_key.h"
#include "gameplay/enemy/enemy_action.h"
#include "gameplay/enemy/enemy_data.h"
#include "gameplay/enemy/enemy_script.h"

class Enemy;
class EnemyPlayerView;
class EnemyScriptWorld;

// The interpreter of an enemy's behaviour script: the current state's actions, then the
// resident state's, evaluated once per step, and the running actions they start.
//
// A step: the current list is evaluated and the state's frame counter rises; the resident
// list is evaluated; the running actions are stepped in start order (finished ones deleted
// first); a pending state is entered. An action fires when its conditions all hold (tested
// in file order, stopping at the first false one, so a later Random draws nothing) and it
// has not fired in this entry of its state, or its Once is false. A state change asked for
// while the lists run waits for the end of the step. Entering a state resets its frame
// counter and fired marks and finishes the running actions without Continue; the resident
// marks are never reset. A request for the current state, or for a state the file lacks, is
// ignored; an event replaces a pending request, and so does a forced State action.
// At most kMaxRunning running actions live at once; starts beyond are refused with one log
// line, so an endless action started every frame cannot grow without end.
class EnemyActionManager final : public EnemyScript {
public:
    static constexpr std::size_t kMaxRunning = 256;

    EnemyActionManager(Enemy& enemy, EnemyScriptWorld& world);
    ~EnemyActionManager() override;

    EnemyActionManager(const EnemyActionManager&) = delete;
    EnemyActionManager& operator=(const EnemyActionManager&) = delete;

    void Start() override;
    void Update() override;
    void Notify(const ShortKey& event) override;
    const Vec2* MoveTarget() const override { return FirstTarget(ENEMY_RUNNING_MOVE); }
    const Vec2* RotTarget() const override { return FirstTarget(ENEMY_RUNNING_ROT); }

    void RequestState(const ShortKey& name);
    void ChangeState(const ShortKey& name);
    void EndRunning(int kind);
    void EndAllRunning();
    // No running action of the kind is still going (neither finished nor done).
    bool NoRunning(int kind) const;

    const ShortKey& CurrentState() const { return current_state_; }
    const ShortKey& PendingState() const { return pending_state_; }
    int Frame() const { return frame_; }
    const std::vector<std::unique_ptr<EnemyAction>>& Running() const { return running_; }

private:
    void Evaluate(const EnemyState& list, std::vector<bool>& fired);
    bool Holds(const EnemyActionData& action);
    bool Test(const EnemyCondition& condition);
    bool TestPlayer(const EnemyCondition& condition, const EnemyPlayerView& player) const;
    void Execute(const EnemyActionData& action);
    bool ExecuteFlag(const EnemyActionData& action);
    bool ExecuteNotice(const EnemyActionData& action);
    void Warp(const EnemyActionData& action);
    template <typename Kind>
    void Run(const EnemyActionData& action);
    void StepRunning();
    // Steps from the update's shared budget; false once it is spent.
    bool TakeSteps(std::size_t count);
    const Vec2* FirstTarget(int kind) const;

    Enemy& enemy_;
    EnemyScriptWorld& world_;
    const EnemyData* data_;
    const EnemyState* current_ = nullptr;
    const EnemyState* resident_ = nullptr;
    ShortKey current_state_;
    ShortKey pending_state_;
    int frame_ = 0;
    std::vector<std::unique_ptr<EnemyAction>> running_;
    std::vector<bool> current_fired_;
    std::vector<bool> resident_fired_;
    bool running_refused_ = false;
};
