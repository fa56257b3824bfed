/*
 * Steps through the added stages with one instance at a time. Start picks the first index, and
 * Update runs the current instance and calls Next when it finishes. Next discards it, reseeds the
 * world and starts the following stage, or ends the sequence when in practice mode or past the
 * list.
 */
#include "gameplay/stage/stage_sequence.h"

#include "engine/core/fatal_error.h"
#include "gameplay/stage/stage_instance.h"
#include "gameplay/stage/stage_world.h"

StageSequence::StageSequence(StageWorld& world) : world_(world) {}

StageSequence::~StageSequence() = default;

void StageSequence::Add(const StageData* stage)
{
    stages_.push_back(stage);
}

void StageSequence::Start(int index, const ShortKey& start_state)
{
    index_ = index;
    // An empty list neither starts a stage nor finishes the sequence. An index outside the list
    // finishes the sequence at once.
    if (stages_.empty())
        return;
    if (index < 0 || static_cast<std::size_t>(index) >= stages_.size()) {
        finished_ = true;
        return;
    }
    StartInstance(start_state);
}

void StageSequence::Update()
{
    if (!current_)
        return;
    current_->Update();
    if (current_->IsFinished())
        Next();
}

void StageSequence::Next()
{
    current_.reset();
    ++index_;
    // In practice mode the sequence ends after its first stage, even when more stages follow.
    if (static_cast<std::size_t>(index_) < stages_.size() && world_.GetMode() != StageWorld::kPracticeMode) {
        world_.Reseed(index_);
        StartInstance(ShortKey());
    } else {
        finished_ = true;
    }
}

void StageSequence::Draw()
{
    if (current_)
        current_->Draw();
}

void StageSequence::Notify(const ShortKey& key)
{
    if (current_)
        current_->Notify(key);
}

void StageSequence::StartInstance(const ShortKey& start_state)
{
    const StageData* stage = stages_[static_cast<std::size_t>(index_)];
    // A null entry in the list finishes the sequence.
    if (!stage) {
        finished_ = true;
        return;
    }
    current_ = NewOrFatal<StageInstance>(world_);
    if (current_)
        current_->Start(*stage, start_state);
}
