#pragma once

#include "platform/crash_signals.h"

#include <functional>
#include <string>

// Writes the report of a crash: the exception lines and stack trace into the log, then a
// folder "Crash/<local time>" that receives whatever the game saves through the crash hook
// (its running replay), "Snapshot.bmp" when a graphics device exists, and a copy of the
// log. Failures on the way are not reported; the report goes on. Returns 0: the fault
// goes on to the system's own handling.
int CrashReport(const platform::CrashInfo& crash);

// Called with the crash folder's path while the report runs.
void SetCrashHook(std::function<void(const std::string& folder)> hook);
