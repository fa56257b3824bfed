/*
 * Checks what CrashReport produces: the lines it adds to the open log for a crash record, the
 * folder it makes under Crash and hands to the hook set with SetCrashHook, and the log copies it
 * places in that folder before and after the hook runs. Each test opens Log.txt in a fresh scratch
 * directory. The death test installs the platform crash handlers inside the child process that
 * EXPECT_EXIT runs, makes an invalid write there, and then reads the log that child left behind.
 */
#include "engine/system/crash_report.h"

#include "engine/core/log.h"
#include "platform/crash_signals.h"
#include "tests/support/scratch_directory.h"

#include <gtest/gtest.h>

#include <csignal>

namespace {

// Lists every entry of Crash and returns it only when exactly one exists, so none or several give
// an empty path, which the callers' ASSERT_FALSE catches; directory_iterator throws if Crash is
// absent.
std::filesystem::path OnlyCrashFolder()
{
    std::vector<std::filesystem::path> folders;
    for (const auto& entry : std::filesystem::directory_iterator("Crash"))
        folders.push_back(entry.path());
    return folders.size() == 1 ? folders[0] : std::filesystem::path();
}

// A crash with two frames and no parameters set; the first test relies on this record giving no
// parameter line.
platform::CrashInfo SampleCrash()
{
    platform::CrashInfo crash;
    crash.code = 11;
    crash.flags = 1;
    crash.address = 0x401a2b;
    crash.frame_count = 2;
    crash.frames[0] = 0x401a2b;
    crash.frames[1] = 0x7f0011223344;
    return crash;
}

TEST(CrashReport, WritesTheExceptionAndTraceLinesWithoutParameterLinesWhenThereAreNone)
{
    ScratchDirectory scratch;
    Log::Open("Log.txt");
    CrashReport(SampleCrash());

    // Code 11 prints as eight hex digits, 0000000b; the address is padded to sixteen upper-case
    // digits, while the trace frames print in lower case.
    EXPECT_EQ(ScratchDirectory::Read("Log.txt"),
              "--------Quillomant　システム例外--------\n"
              "コード　：0000000b\n"
              "フラグ　：00000001\n"
              "アドレス：0000000000401A2Bx\n"
              "------------スタックトレース------------\n"
              "　　0000000000401a2b\n"
              "　　00007f0011223344\n"
              "----------------------------------------\n");
}

TEST(CrashReport, WritesOneLinePerParameter)
{
    ScratchDirectory scratch;
    Log::Open("Log.txt");
    platform::CrashInfo crash = SampleCrash();
    crash.parameter_count = 1;
    crash.parameters[0] = 0x10;
    CrashReport(crash);
    // The parameter line follows the address line directly, with 0x10 printed as 00000010.
    EXPECT_NE(ScratchDirectory::Read("Log.txt").find("アドレス：0000000000401A2Bx\nパラメタ[0]：00000010\n"),
              std::string::npos);
}

TEST(CrashReport, GivesTheGameTheFolderAndCopiesTheLogIntoItWithoutASnapshotWhenNoDeviceExists)
{
    ScratchDirectory scratch;
    Log::Open("Log.txt");
    Log::Write("before the crash");
    std::string hook_folder;
    SetCrashHook([&](const std::string& folder) { hook_folder = folder; });

    CrashReport(SampleCrash());
    // The lambda holds hook_folder by reference, so the hook is cleared before that local goes out
    // of scope.
    SetCrashHook(nullptr);

    std::filesystem::path folder = OnlyCrashFolder();
    ASSERT_FALSE(folder.empty());
    // The hook receives the path relative to the working folder: Crash/ followed by the new
    // folder's name.
    EXPECT_EQ(hook_folder, "Crash/" + folder.filename().string());
    EXPECT_EQ(ScratchDirectory::Read(folder / "Log.txt"), ScratchDirectory::Read("Log.txt"));
    EXPECT_FALSE(std::filesystem::exists(folder / "Snapshot.bmp"));
}

// The game's hook may hang in a broken process (it allocates, it writes a replay), so the log
// is in the folder before it runs; what the hook logs reaches the copy too.
TEST(CrashReport, CopiesTheLogBeforeTheGameIsCalledAndAgainWithWhatTheGameLogged)
{
    ScratchDirectory scratch;
    Log::Open("Log.txt");
    std::string copy_seen_by_the_game;
    SetCrashHook([&](const std::string& folder) {
        copy_seen_by_the_game = ScratchDirectory::Read(folder + "/Log.txt");
        Log::Write("the game's last line");
    });
    CrashReport(SampleCrash());
    SetCrashHook(nullptr);

    std::filesystem::path folder = OnlyCrashFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_NE(copy_seen_by_the_game.find("--------Quillomant　システム例外--------"), std::string::npos)
        << copy_seen_by_the_game;
    // The copy read inside the hook lacks the hook's own line, which shows the first copy was made
    // before the hook ran; the final copy checked below has that line.
    EXPECT_EQ(copy_seen_by_the_game.find("the game's last line"), std::string::npos);
    const std::string final_copy = ScratchDirectory::Read(folder / "Log.txt");
    EXPECT_NE(final_copy.find("the game's last line"), std::string::npos) << final_copy;
    EXPECT_EQ(final_copy, ScratchDirectory::Read("Log.txt"));
}

void ReportCrash(const platform::CrashInfo& crash)
{
    // Forwards to CrashReport so that InstallCrashHandlers receives a named function.
    CrashReport(crash);
}

TEST(CrashReportDeathTest, AnInvalidAccessWritesTheFaultAddressAsAParameterLine)
{
    ScratchDirectory scratch;
    EXPECT_EXIT(
        {
            Log::Open("Log.txt");
            platform::InstallCrashHandlers(ReportCrash);
            *reinterpret_cast<volatile int*>(0x10) = 1;
        },
        ::testing::KilledBySignal(SIGSEGV), "");
    EXPECT_NE(ScratchDirectory::Read("Log.txt").find("\nパラメタ[0]：00000010\n"), std::string::npos)
        << ScratchDirectory::Read("Log.txt");
}

}  // namespace
