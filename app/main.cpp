// The entry point: log banner, configuration, engine start, the game loop inside the crash
// handlers, and the orderly end. Start-up that fails exits with 1; a crash dies of its
// signal after the report; every other end exits with 0.
#include "engine/input/config.h"
#include "engine/system/crash_report.h"
#include "engine/core/log.h"
#include "engine/system/system.h"
#include "frontend/scene/game.h"
#include "platform/crash_signals.h"
#include "platform/file_system.h"
#include "platform/local_time.h"

namespace {

constexpr int kVersion = 1;

void WriteStartBanner()
{
    platform::LocalTime now = platform::CurrentLocalTime();
    Log::Write("--------Quillomant　システム起動--------");
    Log::Write("　　Version [%d], Build [%s %s]", kVersion, __DATE__, __TIME__);
    Log::Write("　　Time [%04d/%02d/%02d %02d:%02d:%02d]", now.year, now.month, now.day, now.hour,
               now.minute, now.second);
    Log::Write("----------------------------------------");
}

void ReportCrash(const platform::CrashInfo& crash)
{
    CrashReport(crash);
}

void SaveRunningReplay(const std::string& folder)
{
    if (Game* game = GetGame())
        game->OnCrash(folder);
}

// Everything from here to the end of the loop is covered by the crash report.
void RunGame()
{
    SetCrashHook(SaveRunningReplay);
    platform::InstallCrashHandlers(ReportCrash);
    Config::Get()->Apply();
    CreateGame();
    while (System::Frame()) {
        Game* game = GetGame();
        if (!game)
            continue;
        game->Update();
        if (game->IsQuitRequested())
            break;
    }
    DestroyGame();
    platform::RestoreCrashHandlers();
    SetCrashHook(nullptr);
}

}  // namespace

int main()
{
    platform::IgnoreFileSizeLimitSignal();
    Log::Open("Log.txt");
    WriteStartBanner();
    Config::Create();

    SystemConfig start;
    start.title = "Quillomant";
    start.width = 640.0f;
    start.height = 480.0f;
    start.full_screen = Config::Get()->IsFullScreen();
    start.icon_path = "Data/Icon.png";

    bool started = System::Init(start);
    if (started)
        RunGame();
    Config::Destroy();
    System::Shutdown();
    Log::Write("--------Quillomant　システム終了--------");
    return started ? 0 : 1;
}
