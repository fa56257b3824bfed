#pragma once

#include "gameplay/replay/controller.h"

class ReplayRecorder;

// Plays the recorded byte of each frame, 0 past the end of the recording.
class ReplayController final : public Controller {
public:
    explicit ReplayController(const ReplayRecorder* recorder) : recorder_(recorder) {}

    std::uint8_t Update(int frame) override;

private:
    const ReplayRecorder* recorder_;
};
