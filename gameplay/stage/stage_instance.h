#pragma once

#include <list>
#include <memory>

#include "engine/core/matrix.h"
#include "engine/core/short_key.h"
#include "engine/core/vec2.h"

class StageAction;
class StageData;
class StageScript;
class StageWorld;
class Telop;
struct StageActionData;

// One running stage: its script, its long-running actions and its open telops. An update
// runs the script, ticks the actions (a finished one is deleted), updates the telops (a
// closed one is deleted in the update that closed it) and counts the stage frame; the stage
// finishes by an EndStage action or when its Time, when not 0, has passed. A script that
// enters its states again and again cannot pile up telops or moves: past kMaxTelops open
// telops and kMaxActions running moves new ones are refused, with one log line each.
class StageInstance {
public:
    static constexpr std::size_t kMaxTelops = 64;
    static constexpr std::size_t kMaxActions = 64;

    explicit StageInstance(StageWorld& world);
    ~StageInstance();

    StageInstance(const StageInstance&) = delete;
    StageInstance& operator=(const StageInstance&) = delete;

    // The stage file must outlive the instance.
    void Start(const StageData& data, const ShortKey& start_state);
    void Update();
    void Draw();
    // Kept for the script's Notify conditions for as long as the stage runs.
    void Notify(const ShortKey& key);
    // The first open telop of the name, or null.
    Telop* FindTelop(const ShortKey& name) const;
    // Nothing when the stage has no telop of the name or lacks its sprite-frame file.
    void OpenTelop(const ShortKey& name, const Matrix& transform);
    // A PlayerPos action with a Time moves the fighter over the frames; others start nothing.
    void StartAction(const StageActionData& action);
    void Finish() { finished_ = true; }

    // The middle of the field's top edge: every stage position is measured from it.
    Vec2 GetOrigin() const;
    Vec2 FromOrigin(const Vec2& position) const;
    StageWorld& GetWorld() const { return world_; }
    const StageData* GetData() const { return data_; }
    StageScript* GetScript() const { return script_.get(); }
    int GetFrame() const { return frame_; }
    bool IsFinished() const { return finished_; }
    const std::list<std::unique_ptr<Telop>>& Telops() const { return telops_; }
    std::size_t GetActionCount() const { return actions_.size(); }

private:
    // False past the limit; the first refusal of the kind is logged.
    bool Admit(std::size_t count, std::size_t limit, bool& refused, const char* what);

    StageWorld& world_;
    const StageData* data_ = nullptr;
    int frame_ = 0;
    bool finished_ = false;
    std::unique_ptr<StageScript> script_;
    std::list<std::unique_ptr<StageAction>> actions_;
    std::list<std::unique_ptr<Telop>> telops_;
    bool telops_refused_ = false;
    bool actions_refused_ = false;
};
