/*
 * Runs multi-frame stage actions: Begin resets the state and calls Start, and each Tick calls Step
 * before advancing the frame, so the first Step sees frame 0.
 */
#include "gameplay/stage/stage_action.h"

#include "engine/core/float_math.h"
#include "gameplay/stage/stage_action_data.h"
#include "gameplay/stage/stage_fighter.h"
#include "gameplay/stage/stage_instance.h"
#include "gameplay/stage/stage_world.h"

void StageAction::Begin(const StageActionData& data)
{
    data_ = &data;
    finished_ = false;
    frame_ = 0;
    Start();
}

void StageAction::Tick()
{
    Step();
    ++frame_;
}

void StagePlayerMoveAction::Start()
{
    if (const StageFighter* fighter = instance_.GetWorld().FirstFighter())
        start_ = fighter->GetPosition();
    else
        finished_ = true;
}

void StagePlayerMoveAction::Step()
{
    StageFighter* fighter = instance_.GetWorld().FirstFighter();
    const int time = SaturateToInt(data_->value);
    // With Time 2, steps at frames 0, 1 and 2 place the fighter at t = 0, 0.5 and 1, and frame 3
    // finishes.
    if (!fighter || frame_ > time) {
        finished_ = true;
        return;
    }
    const float t = static_cast<float>(frame_) / static_cast<float>(time);
    fighter->SetPosition(Vec2::Lerp(start_, instance_.FromOrigin(data_->pos), t));
}
