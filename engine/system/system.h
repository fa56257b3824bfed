#pragma once

#include "engine/system/system_config.h"

#include <functional>
#include <memory>

class Window;
class Graphics;
class SoundManager;
class InputManager;

// The engine's lifecycle around its four singletons. Init creates them in the order
// window, graphics, (window shown), sound, input and stops at the first failure, leaving
// what it made to Shutdown; a sound manager that fails to start is kept and plays nothing.
// Frame steps them once; Shutdown deletes them in reverse order. The getters are null
// before Init and after Shutdown.
namespace System {

// What Init makes, one maker per singleton; a maker that gives null could not make it.
// The game runs on the real ones; tests give fakes.
struct Parts {
    std::function<std::unique_ptr<Window>()> window;
    std::function<std::unique_ptr<Graphics>()> graphics;
    std::function<std::unique_ptr<SoundManager>()> sound_manager;
    std::function<std::unique_ptr<InputManager>()> input_manager;
};

bool Init(const SystemConfig& config);
bool Init(const SystemConfig& config, const Parts& parts);
bool Frame();
void Shutdown();

Window* GetWindow();
Graphics* GetGraphics();
SoundManager* GetSoundManager();
InputManager* GetInputManager();

}  // namespace System
