#pragma once

#include "engine/input/menu_queries.h"
#include "gameplay/replay/controller.h"

class ReplayRecorder;

// Player 0 at the keyboard and pad 0. Each frame's byte is built from what is held at that
// frame's sample (a press shorter than a frame is not seen) and appended to the recording.
// Directions: the keys and the pad's axes. Blade, Reload and Dash: the keys and the pad
// buttons. Then every held concurrent key or button sets its target bits (only 0-6 count).
// Bit 7: any player pressed a menu key this frame.
class ManualController final : public Controller {
public:
    explicit ManualController(ReplayRecorder* recorder, InputDevices devices = InputDevices::Engine())
        : recorder_(recorder), devices_(devices)
    {
    }

    std::uint8_t Update(int frame) override;

private:
    std::uint8_t ReadBits() const;

    ReplayRecorder* recorder_;
    InputDevices devices_;
};
