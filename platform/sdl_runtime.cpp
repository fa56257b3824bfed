#include "platform/sdl_runtime.h"

#include "platform/heap_settings.h"

#include <SDL.h>

#include <cstring>

namespace platform {
namespace {

// Video drivers that show nothing. SDL falls back to them when no display answers, and a
// game nobody can see would run until killed; they are taken only when asked for by name.
bool ShowsNothing(const char* driver)
{
    return std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0 ||
           std::strcmp(driver, "evdev") == 0;
}

}  // namespace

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
    SDL_ClearError();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        return false;
    // The hint reads the SDL_VIDEODRIVER environment variable as well.
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    const char* driver = SDL_GetCurrentVideoDriver();
    if ((!asked || !*asked) && driver && ShowsNothing(driver)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        SDL_SetError("no display answered, only the video driver \"%s\" that shows nothing", driver);
        return false;
    }
    return true;
}

bool StartAudio()
{
    return SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
}

bool StartJoysticks()
{
    return SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0;
}

std::string LastRuntimeError()
{
    return SDL_GetError();
}

}  // namespace platform
