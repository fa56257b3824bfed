/*
 * Thin wrappers over SDL's millisecond tick counter and delay.
 */
#include "platform/clock.h"

#include <SDL.h>

namespace platform {

std::uint32_t Milliseconds()
{
    return SDL_GetTicks();
}

void SleepMilliseconds(std::uint32_t milliseconds)
{
    SDL_Delay(milliseconds);
}

}  // namespace platform
