#pragma once

#include "engine/input/menu_queries.h"
#include "gameplay/replay/controller.h"

#include <cstdint>
#include <memory>

class ReplayRecorder;

// The play's controller: a replay controller for a replay playback, else a manual one, both
// on the play's recorder. A take-over of a playback puts a manual controller in its place
// that starts from the replay controller's two bytes, so the first frame the player drives
// sees the replayed byte as its previous one.
class ControllerHolder {
public:
    explicit ControllerHolder(ReplayRecorder* recorder, InputDevices devices = InputDevices::Engine())
        : recorder_(recorder), devices_(devices)
    {
    }

    void Create(bool replay);
    // The controller's Update; 0 without a controller.
    std::uint8_t Update(int frame);
    void Release() { controller_.reset(); }
    // Only for a holder made for a playback.
    void TakeOver();

    Controller* Get() const { return controller_.get(); }
    bool IsReplay() const { return replay_; }

private:
    ReplayRecorder* recorder_;
    InputDevices devices_;
    std::unique_ptr<Controller> controller_;
    bool replay_ = false;
};
