#pragma once

#include "engine/system/system_config.h"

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

bool Init(const SystemConfig& config);
bool Frame();
void Shutdown();

Window* GetWindow();
Graphics* GetGraphics();
SoundManager* GetSoundManager();
InputManager* GetInputManager();

}  // namespace System
