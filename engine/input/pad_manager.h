#pragma once

#include "engine/input/pad.h"
#include "platform/pad_device.h"

#include <memory>
#include <vector>

// The pads plugged in at start-up, in the system's order: pad i is player i's. A pad
// plugged in later is not seen; one unplugged later reads as let go.
class PadManager {
public:
    explicit PadManager(std::unique_ptr<platform::PadSystem> system);

    // False only when the pad service cannot start; no pads, or pads that fail to open,
    // leave the game to the keyboard.
    bool Init();
    void Update();

    // Null for an index outside the list.
    Pad* GetPad(int index) const;
    int GetPadCount() const { return static_cast<int>(pads_.size()); }

private:
    std::unique_ptr<platform::PadSystem> system_;
    // Declared after the service, so the pads close before it stops.
    std::vector<std::unique_ptr<Pad>> pads_;
};
