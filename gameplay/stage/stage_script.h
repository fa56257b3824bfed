#pragma once

#include <set>
#include <vector>

#include "engine/core/matrix.h"
#include "engine/core/short_key.h"

class EnemyManager;
class GroundList;
class StageData;
class StageFighter;
class Telop;
class StageInstance;
struct StageActionData;
struct StageCondition;
struct StageStateData;

// The interpreter of a stage's states. Each update fires, in order, every action of the
// current state that has not fired since the state was entered and whose Frame has come and
// whose conditions all hold; then a requested state change takes place, then the state
// frame counts on. So a state entered by ChangeState is first seen at state frame 1, the
// first state after Start at state frame 0. Loop clears the fired actions and sets the state
// frame, once per entry into the state. While no state is current (a name the file does not
// define) nothing runs and the requested change is tried again every update. The state
// frame stops at the largest int (a Loop may set it there). A state that enters itself fires
// its actions every update, so what they make is bounded: no ground is made while
// kMaxGrounds stand, and one drop throws at most kMaxDrop items. Each of these bounds logs
// one line when it first holds.
//
// The names the stage is told are kept until the stage ends, each name once, so a state
// entered later still sees a name told before it; past kMaxNotified names the new ones are
// not kept (one log line), so enemies that tell the stage many names cost no more per frame.
class StageScript {
public:
    static constexpr std::size_t kMaxGrounds = 64;
    static constexpr int kMaxDrop = 256;
    static constexpr std::size_t kMaxNotified = 1024;

    explicit StageScript(StageInstance& instance);

    StageScript(const StageScript&) = delete;
    StageScript& operator=(const StageScript&) = delete;

    // Enters the start state (empty: the file's Root), then runs every action of the
    // InitAction state once, whatever its Frame and conditions; that state never becomes
    // current.
    void Start(const StageData& data, const ShortKey& start_state);
    void Update();
    void ChangeState(const ShortKey& name);
    void Loop(int frame);
    void Notify(const ShortKey& key);

    bool TestConditions(const StageActionData& action) const;
    bool TestCondition(const StageCondition& condition) const;
    void Execute(const StageActionData& action);

    const StageStateData* GetState() const { return state_; }
    const ShortKey& GetPending() const { return pending_; }
    int GetStateFrame() const { return state_frame_; }
    const std::set<ShortKey>& Notified() const { return notified_; }

private:
    // The placement of an action: its Pos from the stage origin, turned by its Rot.
    Matrix PlacementOf(const StageActionData& action) const;
    EnemyManager* Enemies() const;
    GroundList* Grounds() const;
    StageFighter* Fighter() const;
    // The open telop the action names, or null.
    Telop* TelopOf(const StageActionData& action) const;
    void SpawnEnemy(const StageActionData& action);
    void AdoptChild(const StageActionData& action);
    void NotifyEnemy(const StageActionData& action);
    void CreateGround(const StageActionData& action);
    void AnimateGround(const StageActionData& action);
    void PlacePlayer(const StageActionData& action);
    void CreateEffect(const StageActionData& action);
    int DropCount(float value);

    StageInstance& instance_;
    const StageData* data_ = nullptr;
    const StageStateData* state_ = nullptr;
    ShortKey pending_;
    int state_frame_ = 0;
    std::vector<bool> fired_;
    std::set<ShortKey> notified_;
    bool grounds_refused_ = false;
    bool drop_clamped_ = false;
    bool notified_refused_ = false;
    bool frame_stopped_ = false;
};
