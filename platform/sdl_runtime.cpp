#include "platform/sdl_runtime.h"

#include "platform/heap_settings.h"

#include <SDL.h>

namespace platform {

bool StartRuntime()
{
    KeepFreedMemoryForReuse();
    return SDL_Init(0) == 0;
}

void StopRuntime()
{
    SDL_Quit();
}

bool StartVideo()
{
    return SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
}

bool StartAudio()
{
    return SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
}

bool StartJoysticks()
{
    return SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0;
}

}  // namespace platform
