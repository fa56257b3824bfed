/*
 * The system and each device it opens share one ScriptedPad record, so a test that changes a pad's
 * state or detaches it after opening is seen by the next Read. Poll and Acquire only count their
 * calls, and needs_polling decides what NeedsPolling reports.
 */
#pragma once

#include "platform/pad_device.h"

#include <memory>
#include <vector>

// Pads whose state the test writes. A null entry in the list is a pad that fails to open.
struct ScriptedPad {
    platform::PadState state;
    bool attached = true;
    bool needs_polling = false;
    int polls = 0;
    int acquires = 0;
};

class ScriptedPadDevice final : public platform::PadDevice {
public:
    explicit ScriptedPadDevice(std::shared_ptr<ScriptedPad> pad) : pad_(std::move(pad)) {}

    bool NeedsPolling() const override { return pad_->needs_polling; }
    void Poll() override { ++pad_->polls; }
    bool Read(platform::PadState& state) override
    {
        // A detached pad fails the read and leaves the caller's state untouched.
        if (!pad_->attached)
            return false;
        state = pad_->state;
        return true;
    }
    void Acquire() override { ++pad_->acquires; }

private:
    std::shared_ptr<ScriptedPad> pad_;
};

class ScriptedPadSystem final : public platform::PadSystem {
public:
    std::vector<std::shared_ptr<ScriptedPad>> pads;
    bool starts = true;
    bool lists = true;  // false: the pads cannot be listed

    std::shared_ptr<ScriptedPad> Add()
    {
        pads.push_back(std::make_shared<ScriptedPad>());
        return pads.back();
    }

    bool Start() override { return starts; }
    // Null entries count too, so a list with one failing pad still reports it as attached; -1 when
    // listing is refused.
    int CountAttached() override { return lists ? static_cast<int>(pads.size()) : -1; }
    std::unique_ptr<platform::PadDevice> Open(int index) override
    {
        // An index out of range or a null entry gives no device.
        if (index < 0 || index >= static_cast<int>(pads.size()) || !pads[index])
            return nullptr;
        return std::make_unique<ScriptedPadDevice>(pads[index]);
    }
};
