/*
 * Owns the play's single controller, built as a replay or manual one on the shared recorder. On
 * take-over it swaps a playback controller for a manual one.
 */
#include "gameplay/replay/controller_holder.h"

#include "engine/core/fatal_error.h"
#include "gameplay/replay/manual_controller.h"
#include "gameplay/replay/replay_controller.h"

void ControllerHolder::Create(bool replay)
{
    replay_ = replay;
    if (replay)
        controller_ = NewOrFatal<ReplayController>(recorder_);
    else
        controller_ = NewOrFatal<ManualController>(recorder_, devices_);
}

std::uint8_t ControllerHolder::Update(int frame)
{
    return controller_ ? controller_->Update(frame) : 0;
}

void ControllerHolder::TakeOver()
{
    if (!replay_)
        return;
    std::unique_ptr<Controller> manual = NewOrFatal<ManualController>(recorder_, devices_);
    // If allocation fails, the replay controller stays in place.
    if (!manual)
        return;
    if (controller_)
        manual->TakeBytesFrom(*controller_);
    controller_ = std::move(manual);
}
