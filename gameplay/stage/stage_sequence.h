#pragma once

#include <memory>
#include <vector>

#include "engine/core/short_key.h"

class StageData;
class StageInstance;
class StageWorld;

// The stages of a play in their list order and the one that runs. When a stage finishes the
// next one starts in the same update, after the play has been reseeded for it; a practice
// play ends with the stage it started with. A start outside the list finishes the sequence.
class StageSequence {
public:
    explicit StageSequence(StageWorld& world);
    ~StageSequence();

    StageSequence(const StageSequence&) = delete;
    StageSequence& operator=(const StageSequence&) = delete;

    // The stage files are not owned; they must outlive the sequence.
    void Add(const StageData* stage);
    // An empty start state starts at the stage's Root.
    void Start(int index, const ShortKey& start_state);
    void Update();
    void Next();
    // The running stage's telops.
    void Draw();

    bool IsFinished() const { return finished_; }
    int GetIndex() const { return index_; }
    StageInstance* GetCurrent() const { return current_.get(); }
    StageWorld& GetWorld() const { return world_; }
    // Told to the running stage's script, when a stage runs.
    void Notify(const ShortKey& key);

private:
    void StartInstance(const ShortKey& start_state);

    StageWorld& world_;
    std::vector<const StageData*> stages_;
    int index_ = 0;
    std::unique_ptr<StageInstance> current_;
    bool finished_ = false;
};
