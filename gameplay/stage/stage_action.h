#pragma once

#include "engine/core/vec2.h"

class StageInstance;
struct StageActionData;

// A stage action that runs over several frames. Its stage ticks it once per update from
// the update that began it, and deletes it once it has finished.
class StageAction {
public:
    explicit StageAction(StageInstance& instance) : instance_(instance) {}
    virtual ~StageAction() = default;

    StageAction(const StageAction&) = delete;
    StageAction& operator=(const StageAction&) = delete;

    // The action must outlive this.
    void Begin(const StageActionData& data);
    void Tick();

    bool IsFinished() const { return finished_; }
    int GetFrame() const { return frame_; }

protected:
    virtual void Start() {}
    virtual void Step() {}

    StageInstance& instance_;
    const StageActionData* data_ = nullptr;
    bool finished_ = false;
    int frame_ = 0;
};

// PlayerPos over Time frames: the fighter goes in a straight line from where it stood to the
// target, reaching it at frame Time and finishing one tick later.
class StagePlayerMoveAction final : public StageAction {
public:
    using StageAction::StageAction;

protected:
    void Start() override;
    void Step() override;

private:
    Vec2 start_;
};
