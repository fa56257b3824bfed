#include "engine/system/crash_report.h"

#include "engine/graphics/graphics.h"
#include "engine/core/log.h"
#include "engine/system/system.h"
#include "engine/core/text_format.h"
#include "platform/file_system.h"
#include "platform/local_time.h"

#include <cinttypes>

namespace {

std::function<void(const std::string&)>& CrashHook()
{
    static std::function<void(const std::string&)> hook;
    return hook;
}

void WriteExceptionLines(const platform::CrashInfo& crash)
{
    Log::Write("--------Quillomant　システム例外--------");
    Log::Write("コード　：%08x", crash.code);
    Log::Write("フラグ　：%08x", crash.flags);
    Log::Write("アドレス：%016" PRIXPTR "x", crash.address);
    for (int i = 0; i < crash.parameter_count; ++i)
        Log::Write("パラメタ[%d]：%08" PRIxPTR, i, crash.parameters[i]);
    Log::Write("------------スタックトレース------------");
    for (int i = 0; i < crash.frame_count; ++i)
        Log::Write("　　%016" PRIx64, static_cast<std::uint64_t>(crash.frames[i]));
    Log::Write("----------------------------------------");
}

}  // namespace

void SetCrashHook(std::function<void(const std::string& folder)> hook)
{
    CrashHook() = std::move(hook);
}

int CrashReport(const platform::CrashInfo& crash)
{
    WriteExceptionLines(crash);

    platform::LocalTime now = platform::CurrentLocalTime();
    char folder[256];
    FormatTextCut(folder, sizeof folder, "Crash/%04d_%02d_%02d_%02d_%02d_%02d", now.year, now.month,
                  now.day, now.hour, now.minute, now.second);
    platform::MakeDirectory("Crash");
    platform::MakeDirectory(folder);

    // The log is copied first, without allocating, and again at the end with what the game
    // and the snapshot logged: the game's hook and reading the picture back allocate and may
    // hang in a broken process, and then the watchdog ends the report.
    char log_copy[512];
    FormatTextCut(log_copy, sizeof log_copy, "%s/%s", folder, "Log.txt");
    platform::CopyFile(Log::Path().c_str(), log_copy);

    if (CrashHook())
        CrashHook()(folder);
    Graphics* graphics = System::GetGraphics();
    if (graphics && graphics->HasDevice()) {
        char snapshot[512];
        FormatTextCut(snapshot, sizeof snapshot, "%s/Snapshot.bmp", folder);
        graphics->WriteSnapshot(snapshot);
    }
    platform::CopyFile(Log::Path().c_str(), log_copy);
    return 0;
}
