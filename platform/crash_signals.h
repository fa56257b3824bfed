#pragma once

#include <cstdint>

namespace platform {

// What a crash handler learns about the fault. Fixed arrays: it is filled inside a signal
// handler, where nothing may allocate.
struct CrashInfo {
    static constexpr int kMaxParameters = 4;
    static constexpr int kMaxFrames = 64;

    std::uint32_t code = 0;     // the signal number
    std::uint32_t flags = 0;    // the signal's si_code
    std::uintptr_t address = 0; // the program counter at the fault
    int parameter_count = 0;    // 1 for a fault with an address (si_addr), else 0
    std::uintptr_t parameters[kMaxParameters] = {};
    int frame_count = 0;        // return addresses, innermost first
    std::uintptr_t frames[kMaxFrames] = {};
};

using CrashHandler = void (*)(const CrashInfo&);

// Installs handlers for SIGSEGV, SIGBUS, SIGFPE, SIGILL and SIGABRT on an alternate
// stack, and a terminate handler that aborts, so an escaping C++ exception reaches the
// same report. The report runs once per process, under a 10-second alarm; afterwards the
// default action is restored and the signal raised again, so the process still dies of it.
// A signal sent from outside (kill) interrupts whatever runs, maybe with a lock held that the
// report needs: its report waits for ReportPendingCrash on the thread that installed the
// handlers, or 2 seconds at most, when it runs on that thread from an alarm.
void InstallCrashHandlers(CrashHandler handler);
void RestoreCrashHandlers();
// The main loop's safe point: the report of a signal sent from outside, if one is pending,
// after which the process dies of that signal. Nothing otherwise.
void ReportPendingCrash();

}  // namespace platform
