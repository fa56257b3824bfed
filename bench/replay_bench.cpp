// Fast-forward of a replay: the play's heaviest moment (the frame with the most attacks,
// particles and enemies at once) and the whole replay, played back headless at the highest
// speed, 256 frames a picture, on the heap the game sets at start-up. Times are the whole
// process's CPU. Cases:
//   HeaviestMomentUpdate    one frame's update (effects, play, collision) around that frame
//   HeaviestMomentDrawList  queueing a frame around it as a presented one (play and effects),
//                           after an untimed update of that frame: what a frame drawn in
//                           fast-forward adds to its update
//   HeaviestMomentDrawnFrame  the same queueing, then the draw list's sort and flush to the
//                           recording device: what a presented frame costs besides its update
//   HeaviestMomentAtTopSpeed and WholeReplayAtTopSpeed  whole game frames at x256; the
//                           counter "fast_forward" is game frames per second / 62.5
//                           (Google Benchmark shows it with a "/s" after it)
// Arguments before the benchmark's own:
//   --world=<file>   the world file (Data/World/World.xml)
//   --replay=<file>  the replay to play back (the bot's, say); without one a scripted play
//                    of the world file is recorded first (--record_frames=<n> of it, 3600)
//                    and played back; --save_replay=<file> keeps that recording
//   --config=<file>  the configuration whose debug switches the play runs under; a replay
//                    is played by default under the "Config.xml" beside it (the switches it
//                    was recorded with: the bot's fighter is invincible), and under none
//                    when there is no such file
//   --stage=<n>      the stage the playback starts at (0)
//   --window=<n>     frames around the heaviest one that the heaviest-moment cases play (240),
//                    all of them inside the surveyed play (its area, with --areas)
//   --areas          instead of one replay, every area of the bot's table: the committed
//                    replay of each area (tests/fixtures/bot/<area>.rep, played from that
//                    area's start under the "Config.xml" beside it, as the replay suite plays
//                    it: the bot's fighter is invincible), measured as above in cases named
//                    Area<n>/..., with a line per area naming its heaviest frame.
//   --pixels         with --areas: no benchmarks; for each area's heaviest frame, where the
//                    drawn frame's pixels go (see bench/pixel_census.h), by texture and blend
//   --draw_digest=<n>  no benchmarks; the replay (each area with --areas) played through,
//                    every n-th frame and the heaviest drawn as presented, and one digest of
//                    every call those frames made to the device, each vertex's bits with it:
//                    equal digests from two builds mean they drew the same pictures
// A playback's result pages are answered with Ok, as its watcher goes on to the next area, so
// a whole game's replay is surveyed and timed to its end. The program fails when a survey
// stalls before the replay's end (its area's end, with --areas) or, for a whole replay, ends
// at another arrival than the replay's header holds.
// Paths are read from the working directory, the project root. The crowded stage of
// tests/fixtures/replay_bench/World.xml (35 turrets, about 2,000 bullets and 6,000
// particles at once) stands in for a heavy moment of the game's own content.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "bench/bench_arguments.h"
#include "bench/headless_play.h"
#include "bench/pixel_census.h"
#include "engine/core/log.h"
#include "gameplay/replay/replay_data.h"
#include "gameplay/replay/replay_recorder.h"
#include "gameplay/score/play_record.h"
#include "gameplay/score/score.h"
#include "gameplay/world/world_continue.h"
#include "gameplay/world/world_data.h"
#include "gameplay/world/world_result.h"
#include "platform/heap_settings.h"
#include "tests/support/default_keys.h"
#include "tests/unit/gameplay/world/bot_area.h"

namespace {

constexpr double kFramesPerSecond = 62.5;

struct Options {
    std::string world = "Data/World/World.xml";
    std::string replay;
    std::string save_replay;
    std::string config;
    int stage = 0;
    int record_frames = 3600;
    int window = 240;
    bool areas = false;
    bool pixels = false;
    int draw_digest = 0;
    // The playback is surveyed only while it plays its first area.
    bool one_area = false;
};

void TakeNumber(std::vector<char*>& arguments, const char* name, int& value)
{
    std::string text;
    if (TakeFlag(arguments, name, text))
        value = std::stoi(text);
}

Options TakeOptions(std::vector<char*>& arguments)
{
    Options options;
    TakeFlag(arguments, "world", options.world);
    TakeFlag(arguments, "replay", options.replay);
    TakeFlag(arguments, "save_replay", options.save_replay);
    options.areas = TakeSwitch(arguments, "areas");
    options.pixels = TakeSwitch(arguments, "pixels");
    if (!TakeFlag(arguments, "config", options.config) && !options.replay.empty()) {
        const std::filesystem::path beside = std::filesystem::path(options.replay).parent_path() / "Config.xml";
        if (std::filesystem::exists(beside))
            options.config = beside.string();
    }
    TakeNumber(arguments, "stage", options.stage);
    TakeNumber(arguments, "record_frames", options.record_frames);
    TakeNumber(arguments, "window", options.window);
    TakeNumber(arguments, "draw_digest", options.draw_digest);
    return options;
}

// A busy player: sweeps left and right, climbs and falls back, swings, dashes and reloads.
std::vector<int> ScriptedKeys(int f)
{
    std::vector<int> keys;
    const int phase = f / 50 % 4;
    keys.push_back(phase == 0 ? kKeyLeft : phase == 2 ? kKeyRight : phase == 1 ? kKeyUp : kKeyDown);
    if (f % 9 < 3)
        keys.push_back(kKeyBlade);
    if (f % 71 == 0)
        keys.push_back(kKeyDash);
    if (f % 131 < 2)
        keys.push_back(kKeyReload);
    return keys;
}

// Records the scripted play (taking every continue, going on past every result page) and
// saves it into the folder as the game saves a play's replay; its path.
std::string RecordScriptedPlay(const Options& options, const std::filesystem::path& folder)
{
    HeadlessPlay play(options.world, options.config);
    if (!play.IsLoaded())
        return "";
    play.Start(WorldStartParam{});
    World& world = play.GetWorld();
    bool decide = false;
    for (int guard = 0; guard < options.record_frames * 4 && !world.IsOver() &&
                        world.GetFrameCounter() < options.record_frames;
         ++guard) {
        if (world.GetContinue()->IsOpen() || world.GetResult()->IsOpen()) {
            decide = !decide;
            play.Frame(decide ? std::vector<int>{kKeyOk} : std::vector<int>{});
        } else {
            play.Frame(ScriptedKeys(world.GetFrameCounter()));
        }
    }
    PlayRecord record;
    world.GetScore()->FillPlayRecord(record);
    record.play_id = 1;
    record.date_time = "2026/01/01 00:00:00";
    if (!world.GetReplayRecorder()->Save(record, folder.string(), ReplayRecorder::kKeepAll))
        return "";
    return (folder / "1 2026_01_01 00_00_00.rep").string();
}

using Survey = ReplaySurvey;

Survey SurveyReplay(const Options& options)
{
    return ::SurveyReplay(options.world, options.config, options.replay, options.stage, options.one_area);
}

void CountLoad(benchmark::State& state, const HeadlessPlay::Load& load)
{
    state.counters["attacks"] = static_cast<double>(load.attacks);
    state.counters["particles"] = static_cast<double>(load.particles);
    state.counters["enemies"] = static_cast<double>(load.enemies);
}

void CountFastForward(benchmark::State& state, int frames)
{
    state.counters["fast_forward"] = benchmark::Counter(frames / kFramesPerSecond, benchmark::Counter::kIsRate);
}

// The first frame of the heaviest moment's window: centred on the heaviest frame, but never
// running past the surveyed play's last frame. A play that is heaviest where its replay runs
// out would otherwise fill half the window with frames of the menu that opens there, which
// are drawn at the normal speed and are no fast-forward at all.
int HeaviestMomentStart(const Options& options, const Survey& survey)
{
    const int window = std::max(1, options.window);
    return std::max(0, std::min(survey.heaviest_frame - window / 2, survey.frames - window));
}

// A playback at top speed that has reached the start of the heaviest moment's window.
bool ReachHeaviestMoment(HeadlessPlay& play, const Options& options, const Survey& survey)
{
    if (!play.IsLoaded())
        return false;
    play.StartReplayAtTopSpeed(options.replay, options.stage);
    return play.PlayTo(HeaviestMomentStart(options, survey));
}

// Each iteration one step of the play through the heaviest moment's window.
template <typename Step>
void StepThroughHeaviestMoment(benchmark::State& state, const Options& options, const Survey& survey, Step step)
{
    HeadlessPlay play(options.world, options.config);
    if (!ReachHeaviestMoment(play, options, survey)) {
        state.SkipWithError("the playback ended before the heaviest moment");
        return;
    }
    for (auto _ : state)
        step(play);
    CountLoad(state, survey.heaviest);
}

void HeaviestMomentUpdate(benchmark::State& state, const Options& options, const Survey& survey)
{
    StepThroughHeaviestMoment(state, options, survey, [](HeadlessPlay& play) { play.UpdateOnly(); });
}

// Each frame is updated first: queueing the same frame again would find its transforms and
// colours made by the first queueing, which a presented frame has to make.
void HeaviestMomentDrawList(benchmark::State& state, const Options& options, const Survey& survey)
{
    StepThroughHeaviestMoment(state, options, survey, [&state](HeadlessPlay& play) {
        state.PauseTiming();
        play.UpdateOnly();
        state.ResumeTiming();
        play.QueueOnly();
    });
}

// What the game pays for a frame it presents: the queueing, the draw list's sort and its
// flush to the device (the recording one, whose records are dropped untimed).
void HeaviestMomentDrawnFrame(benchmark::State& state, const Options& options, const Survey& survey)
{
    StepThroughHeaviestMoment(state, options, survey, [&state](HeadlessPlay& play) {
        state.PauseTiming();
        play.UpdateOnly();
        state.ResumeTiming();
        play.DrawOnly();
        state.PauseTiming();
        play.ClearDrawRecords();
        state.ResumeTiming();
    });
}

void HeaviestMomentAtTopSpeed(benchmark::State& state, const Options& options, const Survey& survey)
{
    StepThroughHeaviestMoment(state, options, survey, [](HeadlessPlay& play) { play.WatchFrame(); });
    CountFastForward(state, static_cast<int>(state.iterations()));
}

void WholeReplayAtTopSpeed(benchmark::State& state, const Options& options, const Survey& survey)
{
    HeadlessPlay play(options.world, options.config);
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        play.StartReplayAtTopSpeed(options.replay, options.stage);
        state.ResumeTiming();
        play.PlayTo(survey.frames);
        frames += play.GetWorld().GetFrameCounter();
    }
    CountFastForward(state, frames);
}

void Register(const Options& options, const Survey& survey, const std::string& prefix = "")
{
    const int window = std::max(1, options.window);
    const auto add = [&](const char* name, void (*run)(benchmark::State&, const Options&, const Survey&)) {
        return benchmark::RegisterBenchmark((prefix + name).c_str(), run, options, survey)
            ->MeasureProcessCPUTime()
            ->Unit(benchmark::kMicrosecond);
    };
    add("HeaviestMomentUpdate", HeaviestMomentUpdate)->Iterations(window);
    add("HeaviestMomentDrawList", HeaviestMomentDrawList)->Iterations(window);
    add("HeaviestMomentDrawnFrame", HeaviestMomentDrawnFrame)->Iterations(window);
    add("HeaviestMomentAtTopSpeed", HeaviestMomentAtTopSpeed)->Iterations(window);
    add("WholeReplayAtTopSpeed", WholeReplayAtTopSpeed)->Iterations(1)->Unit(benchmark::kMillisecond);
}

void PrintSurvey(const char* what, const Options& options, const Survey& survey)
{
    std::printf("%s %s under %s: %d frames to arrival %d, the heaviest at frame %d (%zu attacks, %zu particles, "
                "%zu enemies)\n",
                what, options.replay.c_str(), options.config.empty() ? "no debug switches" : options.config.c_str(),
                survey.frames, survey.arrival, survey.heaviest_frame, survey.heaviest.attacks, survey.heaviest.particles,
                survey.heaviest.enemies);
}

// Whether the survey watched the replay to its end (with one area, to the area's end) and,
// for a whole replay, reached the arrival that the replay's header holds for the end of its
// play; says what fell short.
bool SurveyedToTheEnd(const Options& options, const Survey& survey)
{
    ReplayData replay;
    if (!replay.ReadHeader(options.replay)) {
        std::printf("%s: the replay's header does not read\n", options.replay.c_str());
        return false;
    }
    if (!survey.reached_end) {
        std::printf("%s: the survey stalled at frame %d, arrival %d, before the replay's end\n", options.replay.c_str(),
                    survey.frames, survey.arrival);
        return false;
    }
    if (!options.one_area && survey.arrival != replay.Header().arrival) {
        std::printf("%s: the survey ended at arrival %d, the replay's play at arrival %d\n", options.replay.c_str(),
                    survey.arrival, replay.Header().arrival);
        return false;
    }
    return true;
}

// The heaviest frame drawn as a presented one, and where its pixels went.
void PrintPixels(const Options& options, const Survey& survey)
{
    HeadlessPlay play(options.world, options.config);
    if (!play.IsLoaded())
        return;
    play.StartReplayAtTopSpeed(options.replay, options.stage);
    if (!play.PlayTo(std::max(0, survey.heaviest_frame - 1)))
        return;
    play.UpdateOnly();
    play.ClearDrawRecords();
    play.DrawOnly();
    std::printf("%s", PixelCensus(play.Device()).Report().c_str());
}

// FNV-1a over bytes, continued from the digest given.
std::uint64_t Fold(std::uint64_t digest, const void* bytes, std::size_t size)
{
    const auto* byte = static_cast<const unsigned char*>(bytes);
    for (std::size_t i = 0; i < size; ++i)
        digest = (digest ^ byte[i]) * 0x100000001b3ull;
    return digest;
}

template <typename Value>
std::uint64_t FoldValue(std::uint64_t digest, const Value& value)
{
    return Fold(digest, &value, sizeof value);
}

// Every call the frames drew, with its state and vertices; how many draws there were.
std::uint64_t FoldRecords(std::uint64_t digest, const platform::RecordingDrawDevice& device, std::int64_t& draws)
{
    using Call = platform::RecordingDrawDevice::Call;
    for (const platform::RecordingDrawDevice::Record& record : device.records) {
        digest = FoldValue(digest, record.call);
        if (record.call == Call::Draw) {
            ++draws;
            digest = FoldValue(digest, record.primitive);
            digest = Fold(digest, record.vertices.data(), record.vertices.size() * sizeof(platform::DrawVertex));
        }
        digest = FoldValue(digest, record.source);
        digest = FoldValue(digest, record.destination);
        digest = FoldValue(digest, record.texture);
        digest = FoldValue(digest, record.clear_argb);
    }
    return digest;
}

// The area played through, every n-th frame and the heaviest drawn as presented.
void PrintDrawDigest(const Options& options, const Survey& survey)
{
    HeadlessPlay play(options.world, options.config);
    if (!play.IsLoaded())
        return;
    play.StartReplayAtTopSpeed(options.replay, options.stage);
    std::uint64_t digest = 0xcbf29ce484222325ull;
    std::int64_t draws = 0;
    int drawn = 0;
    World& world = play.GetWorld();
    while (world.GetFrameCounter() < survey.frames && play.PlayTo(world.GetFrameCounter() + 1)) {
        const int frame = world.GetFrameCounter();
        if (frame % options.draw_digest != 0 && frame != survey.heaviest_frame)
            continue;
        play.ClearDrawRecords();
        play.DrawOnly();
        digest = FoldRecords(digest, play.Device(), draws);
        play.ClearDrawRecords();
        ++drawn;
    }
    std::printf("  %d frames drawn, %lld draws, digest %016llx\n", drawn, static_cast<long long>(draws),
                static_cast<unsigned long long>(digest));
}

// Every area of the bot's table, each from its own replay; false when none could be played.
// `surveyed` turns false when a survey fell short of its area's end.
bool RegisterAreas(const Options& options, bool& surveyed)
{
    bool any = false;
    int number = 0;
    for (const BotArea& area : BotArea::All()) {
        ++number;
        Options played = options;
        played.replay = area.ReplayPath();
        played.config = std::string(BotArea::kFolder) + "/" + BotArea::kConfigName;
        played.stage = area.stage;
        played.one_area = true;
        const Survey survey = SurveyReplay(played);
        PrintSurvey(("area " + std::to_string(number) + " (" + area.name + ")").c_str(), played, survey);
        if (!SurveyedToTheEnd(played, survey)) {
            surveyed = false;
            continue;
        }
        if (survey.frames == 0)
            continue;
        if (options.pixels) {
            PrintPixels(played, survey);
            continue;
        }
        if (options.draw_digest > 0) {
            PrintDrawDigest(played, survey);
            continue;
        }
        Register(played, survey, "Area" + std::to_string(number) + "/");
        any = true;
    }
    return any;
}

std::filesystem::path ScratchFolder()
{
    return std::filesystem::temp_directory_path() / ("quill_replay_bench_" + std::to_string(std::random_device{}()));
}

}  // namespace

int main(int argc, char** argv)
{
    // The heap as the game keeps it: without a window nothing else sets it, and glibc's
    // defaults would hand freed blocks back to the system and fault them in again.
    platform::KeepFreedMemoryForReuse();
    std::vector<char*> arguments(argv, argv + argc);
    Options options = TakeOptions(arguments);
    const std::filesystem::path scratch = ScratchFolder();
    std::filesystem::create_directories(scratch);
    Log::Open((scratch / "Log.txt").string());
    bool registered = false;
    bool surveyed = true;
    if (options.areas) {
        registered = RegisterAreas(options, surveyed);
    } else if (options.replay.empty()) {
        options.replay = RecordScriptedPlay(options, scratch);
        if (!options.save_replay.empty() && !options.replay.empty())
            std::filesystem::copy_file(options.replay, options.save_replay,
                                       std::filesystem::copy_options::overwrite_existing);
    }
    if (!options.areas) {
        const Survey survey = SurveyReplay(options);
        PrintSurvey("replay", options, survey);
        surveyed = SurveyedToTheEnd(options, survey);
        if (surveyed && survey.frames > 0 && options.draw_digest > 0) {
            PrintDrawDigest(options, survey);
        } else if (surveyed && survey.frames > 0) {
            Register(options, survey);
            registered = true;
        }
    }
    const bool measuring = !options.pixels && options.draw_digest <= 0;
    int status = measuring ? 1 : 0;
    if (registered && measuring) {
        int count = static_cast<int>(arguments.size());
        benchmark::Initialize(&count, arguments.data());
        if (!benchmark::ReportUnrecognizedArguments(count, arguments.data())) {
            benchmark::RunSpecifiedBenchmarks();
            status = 0;
        }
        benchmark::Shutdown();
    }
    std::error_code ignored;
    std::filesystem::remove_all(scratch, ignored);
    return surveyed ? status : 1;
}
