#pragma once

#include <string>

namespace platform {

// SDL is started with no subsystem; each service starts the one it needs. The heap is
// set up for steady frames first (heap_settings.h).
bool StartRuntime();
void StopRuntime();

// The subsystems a service needs. Each returns false when it cannot start. Video refuses
// SDL's drivers that show nothing (offscreen, dummy) unless SDL_VIDEODRIVER names one.
bool StartVideo();
bool StartAudio();
bool StartJoysticks();

// Why the last of these failed, in SDL's words (empty when it did not say).
std::string LastRuntimeError();

}  // namespace platform
