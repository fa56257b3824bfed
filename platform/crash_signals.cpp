#include "platform/crash_signals.h"

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <exception>
#include <execinfo.h>
#include <pthread.h>
#include <ucontext.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr unsigned kWatchdogSeconds = 10;

CrashHandler crash_handler = nullptr;
pthread_t handling_thread;
std::atomic<bool> reporting{false};
std::atomic<int> reported_signal{0};
std::terminate_handler previous_terminate = nullptr;
alignas(16) char alternate_stack[256 * 1024];

std::uintptr_t ProgramCounter(void* context)
{
    auto* ucontext = static_cast<ucontext_t*>(context);
#if defined(__x86_64__)
    return static_cast<std::uintptr_t>(ucontext->uc_mcontext.gregs[REG_RIP]);
#elif defined(__aarch64__)
    return static_cast<std::uintptr_t>(ucontext->uc_mcontext.pc);
#else
    (void)ucontext;
    return 0;
#endif
}

// kill() from another process; raise() and abort() inside this one report where they are.
bool SentFromOutside(const siginfo_t* info)
{
    return info->si_code <= 0 && info->si_pid != getpid();
}

bool SentBySoftware(const siginfo_t* info)
{
    return info->si_code <= 0;  // SI_USER, SI_TKILL, SI_QUEUE
}

void CollectFrames(CrashInfo& crash)
{
    void* frames[CrashInfo::kMaxFrames];
    int count = backtrace(frames, CrashInfo::kMaxFrames);
    // Start the trace at the faulting instruction when the walk crossed the signal frame.
    int first = 0;
    for (int i = 0; i < count; ++i) {
        if (reinterpret_cast<std::uintptr_t>(frames[i]) == crash.address) {
            first = i + 1;
            break;
        }
    }
    if (first == 0 && crash.address != 0)
        crash.frames[crash.frame_count++] = crash.address;
    for (int i = first; i < count && crash.frame_count < CrashInfo::kMaxFrames; ++i)
        crash.frames[crash.frame_count++] = reinterpret_cast<std::uintptr_t>(frames[i]);
}

CrashInfo Describe(int signal_number, const siginfo_t* info, void* context)
{
    CrashInfo crash;
    crash.code = static_cast<std::uint32_t>(signal_number);
    crash.flags = static_cast<std::uint32_t>(info->si_code);
    crash.address = ProgramCounter(context);
    if (signal_number != SIGABRT && !SentBySoftware(info))
        crash.parameters[crash.parameter_count++] = reinterpret_cast<std::uintptr_t>(info->si_addr);
    CollectFrames(crash);
    return crash;
}

void RestoreDefaults()
{
    for (int signal_number : kSignals)
        std::signal(signal_number, SIG_DFL);
}

void DieOf(int signal_number)
{
    std::signal(signal_number, SIG_DFL);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal_number);
    pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
    raise(signal_number);
}

// A signal sent from outside (kill) may land anywhere: inside malloc, inside the GL driver,
// with their locks held. Its report waits for the main loop's next safe point, where no lock
// is held, or this long at most, when the report runs from the alarm instead.
constexpr unsigned kSafePointSeconds = 2;

std::atomic<int> pending_signal{0};  // -1 while the pending crash is being filled in
CrashInfo pending_crash;

void RunReport(int signal_number, const CrashInfo& crash)
{
    reported_signal = signal_number;
    // A report that runs from the alarm's own handler still needs its watchdog.
    sigset_t alarm_only;
    sigemptyset(&alarm_only);
    sigaddset(&alarm_only, SIGALRM);
    pthread_sigmask(SIG_UNBLOCK, &alarm_only, nullptr);
    alarm(kWatchdogSeconds);
    if (crash_handler)
        crash_handler(crash);
    RestoreDefaults();
}

// The report of a pending signal, on the thread that installed the handlers, which ends the
// process by that signal.
void ReportPending()
{
    const int signal_number = pending_signal.load();
    if (reporting.exchange(true))
        return;
    CollectFrames(pending_crash);
    RunReport(signal_number, pending_crash);
    DieOf(signal_number);
}

// Two alarms: the watchdog of a report that got stuck (a lock held by the interrupted code),
// which still ends the process by the signal that started the report; and the deadline of a
// pending report that the main loop did not take in time.
void OnAlarm(int)
{
    if (reporting.load()) {
        DieOf(reported_signal.load());
        return;
    }
    if (pending_signal.load() <= 0)
        return;
    if (!pthread_equal(pthread_self(), handling_thread)) {
        pthread_kill(handling_thread, SIGALRM);
        return;
    }
    ReportPending();
}

void Defer(int signal_number, const siginfo_t* info, void* context)
{
    int none = 0;
    if (reporting.load() || !pending_signal.compare_exchange_strong(none, -1))
        return;  // one report per process
    pending_crash = CrashInfo();
    pending_crash.code = static_cast<std::uint32_t>(signal_number);
    pending_crash.flags = static_cast<std::uint32_t>(info->si_code);
    pending_crash.address = ProgramCounter(context);
    pending_signal = signal_number;
    std::signal(SIGALRM, OnAlarm);
    alarm(kSafePointSeconds);
}

void OnCrashSignal(int signal_number, siginfo_t* info, void* context)
{
    if (SentFromOutside(info)) {
        Defer(signal_number, info, context);
        return;
    }
    if (reporting.exchange(true)) {
        DieOf(signal_number);  // a fault inside the report itself
        return;
    }
    std::signal(SIGALRM, OnAlarm);
    RunReport(signal_number, Describe(signal_number, info, context));
    raise(signal_number);  // pending until this handler returns, then the default action
}

[[noreturn]] void OnTerminate()
{
    std::abort();
}

}  // namespace

void InstallCrashHandlers(CrashHandler handler)
{
    crash_handler = handler;
    handling_thread = pthread_self();

    // The first backtrace loads the unwinder; do it now rather than in a broken process.
    void* warm_up[1];
    backtrace(warm_up, 1);

    stack_t stack{};
    stack.ss_sp = alternate_stack;
    stack.ss_size = sizeof alternate_stack;
    sigaltstack(&stack, nullptr);

    struct sigaction action {};
    action.sa_sigaction = OnCrashSignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (int signal_number : kSignals)
        sigaction(signal_number, &action, nullptr);
    previous_terminate = std::set_terminate(OnTerminate);
}

void ReportPendingCrash()
{
    if (pending_signal.load() > 0 && pthread_equal(pthread_self(), handling_thread)) {
        alarm(0);
        ReportPending();
    }
}

void RestoreCrashHandlers()
{
    RestoreDefaults();
    if (previous_terminate)
        std::set_terminate(previous_terminate);
    previous_terminate = nullptr;
    crash_handler = nullptr;
}

}  // namespace platform
