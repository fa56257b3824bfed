// Plays a recorded normal play through the real game's screens, for a look at what the play
// leads to: the title's Start, the play with the recording's bytes pressed on the keyboard
// (the game's own controller reads them, frame counter by frame counter), every area's result
// page answered, the game-over screen, the play result, the title again, and the records.
// Screenshots of each screen are kept, and of every second of the play's end once it has
// arrived at the last stage's clear. Run by hand on a display (xvfb-run under a test
// machine), from the project root:
//
//   build/rel/bench/end_screens [--replay=tests/fixtures/bot/Game.rep]
//       [--config=tests/fixtures/bot/Config.xml] [--out=/tmp/end_screens] [--skip=32]
//
// The play runs in the folder --out (made afresh, with a link to Data/), whose "SaveData.xml",
// "Replay/Save" and "Snapshot/" are the game's own. While nothing is looked at only one frame
// in --skip is drawn, and no frame waits for the clock. The log names each screen, each
// picture kept and the figures of the play's record.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/graphics_device.h"
#include "engine/input/config.h"
#include "engine/input/input_manager.h"
#include "engine/sound/sound_manager.h"
#include "engine/system/system.h"
#include "engine/system/window.h"
#include "frontend/save/save_data.h"
#include "frontend/scene/game.h"
#include "gameplay/replay/replay_data.h"
#include "platform/gl_context.h"
#include "tests/support/scripted_frame_clock.h"
#include "tests/support/scripted_pads.h"
#include "tests/unit/frontend/scene/whole_play_driver.h"

namespace {

namespace fs = std::filesystem;

// Far more frames than a whole game and its screens take.
constexpr long kMostFrames = 400000;

struct Options {
    std::string replay = "tests/fixtures/bot/Game.rep";
    std::string config = "tests/fixtures/bot/Config.xml";
    std::string out = "/tmp/end_screens";
    int skip = 32;
};

bool ReadOption(const std::string& arg, const char* name, std::string& value)
{
    const std::string prefix = std::string("--") + name + "=";
    if (arg.rfind(prefix, 0) != 0)
        return false;
    value = arg.substr(prefix.size());
    return true;
}

// The keys the driver holds for the next frame; the input manager samples them.
const WholePlayDriver* driver = nullptr;

System::Parts FastParts()
{
    System::Parts parts;
    parts.window = [] { return std::make_unique<Window>(); };
    parts.graphics = [] {
        return std::make_unique<Graphics>(
            [](platform::NativeWindow* window) -> std::unique_ptr<platform::DrawDevice> {
                return window ? platform::GlContext::Create(*window) : nullptr;
            },
            std::make_unique<ScriptedFrameClock>());
    };
    parts.sound_manager = [] { return std::make_unique<SoundManager>(); };
    parts.input_manager = [] {
        InputSources sources;
        sources.read_keys = [](platform::VirtualKeyStates& states) {
            if (driver)
                states = driver->Keys();
        };
        sources.read_cursor = [] { return Vec2(); };
        sources.pads = std::make_unique<ScriptedPadSystem>();
        return std::make_unique<InputManager>(std::move(sources));
    };
    return parts;
}

// The picture of the frame about to be presented, under Snapshot/.
void KeepPicture(const std::string& name)
{
    fs::create_directories("Snapshot");
    const std::string path = "Snapshot/" + name + ".bmp";
    System::GetGraphics()->GetDevice()->SnapshotPresented(path.c_str());
    Log::Write("▽ end screens: kept %s", path.c_str());
}

void DescribeSave()
{
    SaveData save;
    if (!save.Load("SaveData.xml")) {
        std::printf("no SaveData.xml\n");
        return;
    }
    std::printf("save: arrival %d, plays %d, clears %d, total score %d, records %zu\n", save.arrival, save.play_num,
                save.clear_num, save.total_score, save.records.size());
    for (const PlayRecord& record : save.records)
        std::printf("  record: PlayID %d, arrival %d, score %d, items %d, destroyed %d, frames %d, damage %d, break %d, "
                    "continue %d\n",
                    record.play_id, record.arrival, record.score, record.item_count, record.destroy_count,
                    record.frame_count, record.damage, record.break_count, record.continue_count);
}

}  // namespace

int main(int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        std::string skip;
        if (!ReadOption(arg, "replay", options.replay) && !ReadOption(arg, "config", options.config) &&
            !ReadOption(arg, "out", options.out) && !ReadOption(arg, "skip", skip)) {
            std::fprintf(stderr, "unknown argument %s\n", arg.c_str());
            return 2;
        }
        if (!skip.empty())
            options.skip = std::stoi(skip);
    }
    ReplayData replay;
    if (!replay.Read(options.replay)) {
        std::fprintf(stderr, "cannot read the replay %s\n", options.replay.c_str());
        return 1;
    }
    const fs::path root = fs::current_path();
    fs::remove_all(options.out);
    fs::create_directories(options.out);
    fs::create_directory_symlink(root / "Data", fs::path(options.out) / "Data");
    fs::copy_file(root / options.config, fs::path(options.out) / "Config.xml");
    fs::current_path(options.out);

    Log::Open("Log.txt");
    Config::Create();
    Config::Get()->Load("Config.xml");
    SystemConfig start;
    start.title = "Quillomant";
    start.width = 640.0f;
    start.height = 480.0f;
    if (!System::Init(start, FastParts())) {
        std::fprintf(stderr, "the engine did not start\n");
        return 1;
    }
    Config::Get()->Apply();
    CreateGame();
    WholePlayDriver player(replay.Inputs(), options.skip, KeepPicture);
    driver = &player;
    for (long frame = 0; !player.Done() && frame < kMostFrames && System::Frame(); ++frame) {
        Game* game = GetGame();
        game->Update();
        player.Step(*game);
    }
    driver = nullptr;
    DestroyGame();
    Config::Destroy();
    System::Shutdown();
    DescribeSave();
    std::printf("the log and the pictures: %s\n", options.out.c_str());
    return 0;
}
