#pragma once

namespace platform {

// The process-wide "quit posted" flag. It works before any window exists, so a fatal
// error during start-up still ends the program at the next message pump.
void PostQuit();
bool IsQuitPosted();
void ClearQuit();

}  // namespace platform
