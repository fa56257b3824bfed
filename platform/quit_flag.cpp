/*
 * Keeps one atomic flag that PostQuit sets, ClearQuit resets and IsQuitPosted reads.
 */
#include "platform/quit_flag.h"

#include <atomic>

namespace platform {

namespace {
std::atomic<bool> quit_posted{false};
}

void PostQuit()
{
    quit_posted = true;
}

bool IsQuitPosted()
{
    return quit_posted;
}

void ClearQuit()
{
    quit_posted = false;
}

}  // namespace platform
