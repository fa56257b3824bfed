/*
 * Feeds each frame's recorded byte into SetBits; with no recorder, the byte is 0.
 */
#include "gameplay/replay/replay_controller.h"

#include "gameplay/replay/replay_recorder.h"

std::uint8_t ReplayController::Update(int frame)
{
    return SetBits(recorder_ != nullptr ? recorder_->ReadInput(frame) : 0);
}
