#include "platform/crash_signals.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <stdexcept>
#include <thread>

namespace {

void ReportToStderr(const platform::CrashInfo& crash)
{
    std::fprintf(stderr, "report of signal %u with %d frames\n", crash.code, crash.frame_count);
}

void FaultInsideTheReport(const platform::CrashInfo& crash)
{
    ReportToStderr(crash);
    std::raise(SIGBUS);
}

void HangInsideTheReport(const platform::CrashInfo& crash)
{
    ReportToStderr(crash);
    for (;;)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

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

}  // namespace
