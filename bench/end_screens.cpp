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
#include "frontend/scene/play_scene.h"
#include "frontend/scene/scene.h"
#include "frontend/scene/scene_manager.h"
#include "frontend/screen/gameover_scene.h"
#include "frontend/screen/play_result_scene.h"
#include "frontend/screen/record_scene.h"
#include "frontend/screen/title_scene.h"
#include "gameplay/replay/replay_data.h"
#include "gameplay/score/score.h"
#include "gameplay/world/world.h"
#include "gameplay/world/world_result.h"
#include "platform/gl_context.h"
#include "tests/support/default_keys.h"
#include "tests/support/scripted_frame_clock.h"
#include "tests/support/scripted_pads.h"

namespace {

namespace fs = std::filesystem;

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

// The keys held for the next frame; the input manager samples them.
platform::VirtualKeyStates held_keys{};

void HoldOnly(const std::vector<int>& keys)
{
    held_keys = {};
    for (int key : keys)
        held_keys[static_cast<std::size_t>(key)] = true;
}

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
        sources.read_keys = [](platform::VirtualKeyStates& states) { states = held_keys; };
        sources.read_cursor = [] { return Vec2(); };
        sources.pads = std::make_unique<ScriptedPadSystem>();
        return std::make_unique<InputManager>(std::move(sources));
    };
    return parts;
}

// What the driver does next, screen by screen, and the pictures it keeps.
class Driver {
public:
    Driver(std::vector<std::uint8_t> bytes, int skip) : bytes_(std::move(bytes)), skip_(skip) {}

    bool Done() const { return done_; }

    // After a frame's update: the keys of the next frame, and whether it is kept.
    void Step(Game& game)
    {
        Scene* scene = game.GetSceneManager()->GetCurrent();
        const std::string name = scene ? scene->GetName().Text() : "";
        if (name != screen_) {
            Log::Write("▽ end screens: the screen %s after %d frames", name.c_str(), frames_on_screen_);
            screen_ = name;
            frames_on_screen_ = 0;
        }
        ++frames_on_screen_;
        Graphics* graphics = System::GetGraphics();
        graphics->SetFrameSkipDivisor(0);
        if (auto* play = dynamic_cast<PlayScene*>(scene); play && play->GetWorld())
            return Play(*play->GetWorld(), *graphics);
        if (dynamic_cast<TitleScene*>(scene))
            return Title();
        if (dynamic_cast<GameoverScene*>(scene))
            return Page("gameover", 90);
        if (dynamic_cast<PlayResultScene*>(scene))
            return Page("play_result", 90);
        if (dynamic_cast<RecordScene*>(scene))
            return Records();
        HoldOnly({});
    }

private:
    void Title()
    {
        // The opening page, then Start; after the play, down to the records.
        if (!played_) {
            TapEvery(20, kKeyOk);
            return;
        }
        if (frames_on_screen_ == 60)
            Keep("title_after_the_play");
        const int step = (frames_on_screen_ - 60) / 12;
        if (frames_on_screen_ > 60 && step < 4)
            HoldOnly((frames_on_screen_ - 60) % 12 < 4 ? std::vector<int>{kKeyDown} : std::vector<int>());
        else if (step == 4)
            TapEvery(12, kKeyOk);
        else
            HoldOnly({});
    }

    void Play(World& world, Graphics& graphics)
    {
        played_ = true;
        if (world.GetResult()->IsOpen() != result_open_) {
            result_open_ = world.GetResult()->IsOpen();
            Log::Write("▽ end screens: the result page %s at frame %d, score %d, items %d, page score %d", result_open_ ? "open" : "closed",
                       world.GetFrameCounter(), world.GetScore()->GetScore(), world.GetScore()->Totals().item_count,
                       world.GetResult()->GetFinal().score);
        }
        if (world.GetResult()->IsOpen()) {
            // Left to count by itself, kept once complete and a second later, then closed.
            if (world.GetResult()->GetStep() == WorldResult::STEP_COMPLETE && complete_frames_++ == 0)
                Keep("area_result_" + std::to_string(++results_));
            if (complete_frames_ == 60)
                Keep("area_result_" + std::to_string(results_) + "_later");
            if (complete_frames_ > 60 || ++result_frames_ > 1800)
                TapEvery(4, kKeyOk);
            else
                HoldOnly({});
            return;
        }
        result_frames_ = 0;
        complete_frames_ = 0;
        const int frame = world.GetFrameCounter();
        const int arrival = world.GetScore()->GetArrival();
        if (world.GetScore()->AreaResults().size() != pushed_) {
            pushed_ = world.GetScore()->AreaResults().size();
            Log::Write("▽ end screens: area result %zu pushed at frame %d, score %d", pushed_, frame,
                       world.GetScore()->AreaResults().back().score);
        }
        if (arrival != arrival_) {
            Log::Write("▽ end screens: arrival %d at frame %d, score %d", arrival, frame, world.GetScore()->GetScore());
            arrival_ = arrival;
        }
        // From the last clear on, a picture a second.
        if (arrival >= 50 && frame != last_kept_frame_ && frame % 60 == 0) {
            last_kept_frame_ = frame;
            Keep("end_" + std::to_string(frame));
        } else if (arrival < 50 || world.IsFinished()) {
            graphics.SetFrameSkipDivisor(skip_);
        }
        const std::size_t at = static_cast<std::size_t>(frame);
        HoldOnly(at < bytes_.size() ? KeysOfBits(bytes_[at]) : std::vector<int>());
    }

    void Page(const std::string& name, int settle)
    {
        if (frames_on_screen_ == settle / 3 || frames_on_screen_ == settle)
            Keep(name + "_" + std::to_string(frames_on_screen_));
        if (frames_on_screen_ > settle)
            TapEvery(30, kKeyOk);
        else
            HoldOnly({});
    }

    void Records()
    {
        if (frames_on_screen_ == 30 || frames_on_screen_ == 90)
            Keep("records_" + std::to_string(frames_on_screen_));
        HoldOnly({});
        done_ = frames_on_screen_ > 90;
    }

    void TapEvery(int frames, int key)
    {
        HoldOnly(frames_on_screen_ % frames < frames / 2 ? std::vector<int>() : std::vector<int>{key});
    }

    // The picture of the frame about to be presented, under Snapshot/.
    void Keep(const std::string& name)
    {
        fs::create_directories("Snapshot");
        const std::string path = "Snapshot/" + name + ".bmp";
        System::GetGraphics()->GetDevice()->SnapshotPresented(path.c_str());
        Log::Write("▽ end screens: kept %s", path.c_str());
    }

    std::vector<std::uint8_t> bytes_;
    int skip_;
    std::string screen_;
    int frames_on_screen_ = 0;
    bool played_ = false;
    int arrival_ = 0;
    int result_frames_ = 0;
    int complete_frames_ = 0;
    bool result_open_ = false;
    std::size_t pushed_ = 0;
    int results_ = 0;
    int last_kept_frame_ = -1;
    bool done_ = false;
};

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
    Driver driver(replay.Inputs(), options.skip);
    for (long frame = 0; !driver.Done() && frame < 400000 && System::Frame(); ++frame) {
        Game* game = GetGame();
        game->Update();
        driver.Step(*game);
    }
    DestroyGame();
    Config::Destroy();
    System::Shutdown();
    DescribeSave();
    std::printf("the log and the pictures: %s\n", options.out.c_str());
    return 0;
}
