// One frame's cost on the real GL device beside SDL2's own renderer, in one process and on
// the same work: 10,000 textured 8x8 quads from one 64x64 texture, additive ("single"); the
// same quads on 2 textures x 2 blend modes changing every 50 quads ("mixed"); and an empty
// frame. Each case prints per frame: main-thread CPU (cpu_ms; Google Benchmark's CPU column
// is the same clock), CPU of the whole process with the driver's rendering threads
// (process_ms), wall time, draw calls, minor page faults, and our main-thread CPU divided by
// SDL's (vs_sdl). "idle" is the game's empty frame paced by its frame timer: the loop's own
// CPU and the spacing of the frames, in a 640x480 window, which is drawn into straight;
// "idle_scaled" the same in an 800x600 window, which gets the picture scaled into it. A
// summary table follows the cases.
//
// --frames=N sets the frames measured per case (default 300), after a warm-up of its own.
// Unless told otherwise, each case runs 5 times in random order, so a machine that is busy
// now and then weighs on both renderers alike; the summary shows the medians.
#include "bench/engine_frames.h"
#include "bench/frame_meter.h"
#include "bench/sdl_geometry_frames.h"
#include "platform/sdl_runtime.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int kWarmUpFrames = 30;

struct Figures {
    std::string workload;
    std::vector<FrameCost> ours;
    std::vector<FrameCost> sdl;
};

std::vector<Figures> figures;

Figures& FiguresOf(const char* workload)
{
    for (Figures& entry : figures) {
        if (entry.workload == workload)
            return entry;
    }
    figures.push_back({workload, {}, {}});
    return figures.back();
}

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Each figure the median of its own over the runs.
FrameCost MedianCost(const std::vector<FrameCost>& runs)
{
    auto median_of = [&runs](double FrameCost::*field) {
        std::vector<double> values;
        for (const FrameCost& run : runs)
            values.push_back(run.*field);
        return Median(values);
    };
    FrameCost cost;
    cost.cpu_ms = median_of(&FrameCost::cpu_ms);
    cost.process_ms = median_of(&FrameCost::process_ms);
    cost.wall_ms = median_of(&FrameCost::wall_ms);
    cost.faults = median_of(&FrameCost::faults);
    cost.draws = median_of(&FrameCost::draws);
    return cost;
}

void Report(benchmark::State& state, const FrameCost& cost)
{
    state.counters["cpu_ms"] = cost.cpu_ms;
    state.counters["process_ms"] = cost.process_ms;
    state.counters["wall_ms"] = cost.wall_ms;
    state.counters["draws"] = cost.draws;
    state.counters["faults"] = cost.faults;
}

// Warm-up, then the measured frames, unpaced; false when the renderer cannot start.
template <typename Frames>
bool MeasureFrames(benchmark::State& state, Frames* frames, const char* failure, FrameCost& cost)
{
    if (!frames) {
        state.SkipWithError(failure);
        return false;
    }
    for (int i = 0; i < kWarmUpFrames; ++i)
        frames->DrawFrame();
    FrameMeter meter;
    meter.Start(frames->DrawCalls());
    for (auto _ : state)
        frames->DrawFrame();
    cost = meter.Stop(state.iterations(), frames->DrawCalls());
    Report(state, cost);
    return true;
}

void SdlFrames(benchmark::State& state, const FrameWorkload* workload)
{
    auto frames = SdlGeometryFrames::Create(*workload);
    FrameCost cost;
    if (MeasureFrames(state, frames.get(), "SDL's GL renderer cannot start", cost))
        FiguresOf(workload->name).sdl.push_back(cost);
}

void EngineFramesOf(benchmark::State& state, const FrameWorkload* workload)
{
    auto frames = EngineFrames::Create(*workload);
    FrameCost cost;
    if (!MeasureFrames(state, frames.get(), "the GL device cannot start", cost))
        return;
    Figures& entry = FiguresOf(workload->name);
    entry.ours.push_back(cost);
    const double sdl_cpu_ms = MedianCost(entry.sdl).cpu_ms;
    if (sdl_cpu_ms > 0)
        state.counters["vs_sdl"] = cost.cpu_ms / sdl_cpu_ms;
}

double Percentile(std::vector<double> values, double fraction)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    auto index = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
    return values[index];
}

void IdleFrames(benchmark::State& state, const char* name, int window_width, int window_height)
{
    auto frames = EngineFrames::Create(kEmptyWorkload, window_width, window_height);
    if (!frames) {
        state.SkipWithError("the GL device cannot start");
        return;
    }
    for (int i = 0; i < kWarmUpFrames / 3; ++i)
        frames->PacedFrame();
    std::vector<double> intervals;
    FrameMeter meter;
    meter.Start(frames->DrawCalls());
    double last = FrameMeter::WallMilliseconds();
    for (auto _ : state) {
        frames->PacedFrame();
        double now = FrameMeter::WallMilliseconds();
        intervals.push_back(now - last);
        last = now;
    }
    FrameCost cost = meter.Stop(state.iterations(), frames->DrawCalls());
    Report(state, cost);
    state.counters["median_ms"] = Percentile(intervals, 0.5);
    state.counters["p99_ms"] = Percentile(intervals, 0.99);
    state.counters["max_ms"] = Percentile(intervals, 1.0);
    FiguresOf(name).ours.push_back(cost);
}

int TakeFramesFlag(int& argc, char** argv, int fallback)
{
    int frames = fallback;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--frames=", 9) == 0)
            frames = std::max(1, std::atoi(argv[i] + 9));
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    return frames;
}

void RegisterCases(int frames)
{
    for (const FrameWorkload* workload : {&kSingleWorkload, &kMixedWorkload, &kEmptyWorkload}) {
        const std::string name = workload->name;
        benchmark::RegisterBenchmark(("Sdl/" + name).c_str(), SdlFrames, workload)
            ->Iterations(frames)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("Quillomant/" + name).c_str(), EngineFramesOf, workload)
            ->Iterations(frames)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("Quillomant/idle", IdleFrames, "idle", 640, 480)
        ->Iterations(frames)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Quillomant/idle_scaled", IdleFrames, "idle_scaled", 800, 600)
        ->Iterations(frames)
        ->Unit(benchmark::kMillisecond);
}

void PrintSummary()
{
    std::printf("\nmedians per frame    main-thread CPU ms     process CPU ms      wall ms        draws    minor faults\n");
    std::printf("workload        ours     SDL  ratio      ours     SDL      ours     SDL    ours   SDL    ours   SDL\n");
    for (const Figures& entry : figures) {
        const FrameCost ours = MedianCost(entry.ours);
        if (entry.sdl.empty()) {
            std::printf("%-11s %8.3f %7s %6s  %8.3f %7s  %8.3f %7s  %6.0f %5s  %6.1f %5s\n", entry.workload.c_str(),
                        ours.cpu_ms, "-", "-", ours.process_ms, "-", ours.wall_ms, "-", ours.draws, "-", ours.faults,
                        "-");
            continue;
        }
        const FrameCost sdl = MedianCost(entry.sdl);
        std::printf("%-11s %8.3f %7.3f %6.2f  %8.3f %7.3f  %8.3f %7.3f  %6.0f %5.0f  %6.1f %5.1f\n",
                    entry.workload.c_str(), ours.cpu_ms, sdl.cpu_ms, sdl.cpu_ms > 0 ? ours.cpu_ms / sdl.cpu_ms : 0.0,
                    ours.process_ms, sdl.process_ms, ours.wall_ms, sdl.wall_ms, ours.draws, sdl.draws, ours.faults,
                    sdl.faults);
    }
}

// Google Benchmark's own flags, with repeated runs in random order unless the caller
// chose the repetitions.
std::vector<char*> WithDefaultRepetitions(int argc, char** argv)
{
    static char repetitions[] = "--benchmark_repetitions=5";
    static char interleaving[] = "--benchmark_enable_random_interleaving=true";
    std::vector<char*> arguments(argv, argv + argc);
    const bool chosen = std::any_of(arguments.begin(), arguments.end(), [](const char* argument) {
        return std::strncmp(argument, "--benchmark_repetitions", 23) == 0;
    });
    if (!chosen) {
        arguments.push_back(repetitions);
        arguments.push_back(interleaving);
    }
    arguments.push_back(nullptr);
    return arguments;
}

}  // namespace

int main(int argc, char** argv)
{
    // What the game does first: the heap settings and SDL come up before any drawing.
    platform::StartRuntime();
    RegisterCases(TakeFramesFlag(argc, argv, 300));
    std::vector<char*> arguments = WithDefaultRepetitions(argc, argv);
    int count = static_cast<int>(arguments.size()) - 1;
    benchmark::Initialize(&count, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(count, arguments.data()))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    PrintSummary();
    benchmark::Shutdown();
    platform::StopRuntime();
    return 0;
}
