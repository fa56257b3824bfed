#pragma once

#include "engine/input/input_manager.h"
#include "tests/support/scripted_pads.h"

#include <memory>
#include <vector>

// A real input manager fed from key states and pads that the test writes: set keys or a pad's
// state, then Step() samples them as one frame.
class ScriptedInput {
public:
    explicit ScriptedInput(int pad_count = 0)
    {
        auto system = std::make_unique<ScriptedPadSystem>();
        for (int i = 0; i < pad_count; ++i)
            pads.push_back(system->Add());
        InputSources sources;
        sources.read_keys = [this](platform::VirtualKeyStates& states) { states = keys; };
        sources.read_cursor = [] { return Vec2(); };
        sources.pads = std::move(system);
        manager = std::make_unique<InputManager>(std::move(sources));
        manager->Init();
    }

    void Step() { manager->Update(); }

    platform::VirtualKeyStates keys{};
    std::vector<std::shared_ptr<ScriptedPad>> pads;
    std::unique_ptr<InputManager> manager;
};
