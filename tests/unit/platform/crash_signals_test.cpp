/*
 * Death tests for the crash handlers. In each test, EXPECT_EXIT runs the body in a child process
 * that installs a report callback and then brings on a signal. The test checks stderr to see that
 * the report ran once, and checks the exit status to see which signal ended the child. The
 * callbacks here print, fault again or hang.
 */
#include "platform/crash_signals.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <stdexcept>
#include <thread>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The tests' patterns match this exact line by the signal's number, so SIGSEGV must print as
// "report of signal 11 with N frames".
void ReportToStderr(const platform::CrashInfo& crash)
{
    std::fprintf(stderr, "report of signal %u with %d frames\n", crash.code, crash.frame_count);
}

// A second signal inside the report. The anchored pattern allows only the first report's line, and
// the exit must come from SIGBUS itself.
void FaultInsideTheReport(const platform::CrashInfo& crash)
{
    ReportToStderr(crash);
    std::raise(SIGBUS);
}

// Never returns, so only something outside the report can end the process. The test expects the
// signal being reported, SIGILL.
void HangInsideTheReport(const platform::CrashInfo& crash)
{
    ReportToStderr(crash);
    for (;;)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

// An exception escaping a thread's function ends in std::terminate. The test expects that to be
// reported as signal 6 and then kill by SIGABRT.
void ThrowOnAnotherThread()
{
    std::thread([] { throw std::runtime_error("escaped"); }).join();
}

TEST(CrashSignalsDeathTest, ReportsOnceAndThenDiesOfTheSameSignal)
{
    EXPECT_EXIT(
        {
            platform::InstallCrashHandlers(ReportToStderr);
            std::raise(SIGSEGV);
        },
        ::testing::KilledBySignal(SIGSEGV), "report of signal 11 with [1-9][0-9]* frames");
}

TEST(CrashSignalsDeathTest, AFaultInsideTheReportEndsTheProcessInsteadOfReportingAgain)
{
    EXPECT_EXIT(
        {
            platform::InstallCrashHandlers(FaultInsideTheReport);
            std::raise(SIGFPE);
        },
        ::testing::KilledBySignal(SIGBUS), "^report of signal 8 with [0-9]+ frames\n$");
}

TEST(CrashSignalsDeathTest, AReportThatHangsIsEndedByTheWatchdogWithTheSignalItReported)
{
    EXPECT_EXIT(
        {
            platform::InstallCrashHandlers(HangInsideTheReport);
            std::raise(SIGILL);
        },
        ::testing::KilledBySignal(SIGILL), "report of signal 4");
}

TEST(CrashSignalsDeathTest, AnExceptionEscapingAnyThreadReachesTheReportAsAnAbort)
{
    EXPECT_EXIT(
        {
            platform::InstallCrashHandlers(ReportToStderr);
            ThrowOnAnotherThread();
        },
        ::testing::KilledBySignal(SIGABRT), "report of signal 6");
}

// A signal from another process, as `kill` sends it, delivered before this returns.
void KilledFromOutside(int signal_number)
{
    const pid_t target = getpid();
    const pid_t sender = fork();
    if (sender == 0) {
        kill(target, signal_number);
        _exit(0);
    }
    // Once the child is reaped, its kill has been sent. waitpid is retried for as long as it
    // fails, such as when a signal interrupts it.
    while (waitpid(sender, nullptr, 0) < 0) {
    }
}

// The report must wait for ReportPendingCrash, so "at the safe point" comes first. The anchored
// end shows that "went on" is never printed.
TEST(CrashSignalsDeathTest, ASignalFromOutsideIsReportedAtTheNextSafePoint)
{
    EXPECT_EXIT(
        {
            platform::InstallCrashHandlers(ReportToStderr);
            KilledFromOutside(SIGSEGV);
            std::fprintf(stderr, "at the safe point\n");
            platform::ReportPendingCrash();
            std::fprintf(stderr, "went on\n");
        },
        ::testing::KilledBySignal(SIGSEGV), "at the safe point\nreport of signal 11 with [1-9][0-9]* frames\n$");
}

// The 20 s sleep outlasts the two-second limit, so the report has to come without a safe point.
// The anchored pattern rules out "never reported".
TEST(CrashSignalsDeathTest, ASignalFromOutsideIsReportedWithinTwoSecondsWhenNoSafePointComes)
{
    EXPECT_EXIT(
        {
            platform::InstallCrashHandlers(ReportToStderr);
            KilledFromOutside(SIGBUS);
            std::this_thread::sleep_for(std::chrono::seconds(20));
            std::fprintf(stderr, "never reported\n");
            std::exit(0);
        },
        ::testing::KilledBySignal(SIGBUS), "^report of signal 7 with [1-9][0-9]* frames\n$");
}

}  // namespace
