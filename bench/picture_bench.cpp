// Frames of the game replayed onto the real GL device in a 640x480 window: the title's pages
// and moments of each area's committed replay (600 frames in, every 3,000 frames, and the
// heaviest), captured first without a screen (see bench/captured_frames.h). Each case draws
// one captured frame and presents it; its CPU time is the whole process's, the GL driver's
// rendering threads included, so it measures what filling the frame's pixels costs; each
// iteration's clear colour differs from the last one's in its lowest bit, so no frame is
// presented as a repeat of the one before. The counter "draw_calls" is the GL draws a frame
// takes.
// Arguments before the benchmark's own:
//   --areas=<name,...>  the areas to capture, by their names in the bot's table (all of
//                       them); "none" for the title alone
//   --frames=<n,...>    the moments of each area (600,3000,6000,...,21000)
//   --shots=<folder>    no benchmarks: each frame's picture as the screenshot file
//                       <folder>/<frame>.bmp, read just before its present, so that two
//                       builds' pictures can be compared byte for byte
//   --census            no benchmarks: where each frame's pixels go (bench/pixel_census.h)
// Paths are read from the working directory, the project root; it needs a display.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "bench/bench_arguments.h"
#include "bench/captured_frames.h"
#include "bench/gl_window.h"
#include "bench/pixel_census.h"
#include "engine/core/log.h"
#include "engine/graphics/bmp_file.h"
#include "platform/gl_context.h"
#include "platform/heap_settings.h"
#include "tests/unit/gameplay/world/bot_area.h"

namespace {

using platform::RecordingDrawDevice;

struct Options {
    std::vector<std::string> areas;
    std::vector<int> frames = {600, 3000, 6000, 9000, 12000, 15000, 18000, 21000};
    std::string shots;
    bool census = false;
};

std::vector<std::string> Split(const std::string& text)
{
    std::vector<std::string> parts;
    std::stringstream stream(text);
    std::string part;
    while (std::getline(stream, part, ','))
        parts.push_back(part);
    return parts;
}

Options TakeOptions(std::vector<char*>& arguments)
{
    Options options;
    for (const BotArea& area : BotArea::All())
        options.areas.push_back(area.name);
    std::string text;
    if (TakeFlag(arguments, "areas", text))
        options.areas = text == "none" ? std::vector<std::string>{} : Split(text);
    if (TakeFlag(arguments, "frames", text)) {
        options.frames.clear();
        for (const std::string& frame : Split(text))
            options.frames.push_back(std::stoi(frame));
    }
    TakeFlag(arguments, "shots", options.shots);
    options.census = TakeSwitch(arguments, "census");
    return options;
}

// Captured frames sent to a GL device as the game sent them: each draw with the blend
// factors and texture it was made under, set only where they change.
class FramePlayer {
public:
    explicit FramePlayer(platform::DrawDevice& device) : device_(device) {}

    // The set's textures made on the device; false when one cannot be made.
    bool Load(const CapturedSet& set)
    {
        std::vector<platform::TextureId>& ids = ids_.emplace_back();
        for (const RecordingDrawDevice::TextureRecord& texture : set.textures) {
            ids.push_back(device_.CreateTexture(texture.width, texture.height, texture.argb.data()));
            if (ids.back() == 0)
                return false;
        }
        return true;
    }

    // Draws the frame of the set loaded as the index-th, short of its present. With
    // vary_clear the clear's last bit of blue is flipped, so that the device does not take
    // the frame for a repeat of the last one.
    bool Draw(std::size_t set, const CapturedFrame& frame, bool vary_clear = false)
    {
        if (!device_.BeginFrame(vary_clear ? frame.clear_argb ^ 1 : frame.clear_argb))
            return false;
        const std::vector<platform::TextureId>& ids = ids_[set];
        for (const RecordingDrawDevice::Record& draw : frame.draws) {
            if (!sent_ || draw.source != source_ || draw.destination != destination_) {
                device_.SetBlend(draw.source, draw.destination);
                source_ = draw.source;
                destination_ = draw.destination;
            }
            const platform::TextureId texture = draw.texture == 0 || draw.texture > ids.size() ? 0 : ids[draw.texture - 1];
            if (!sent_ || texture != texture_) {
                device_.BindTexture(texture);
                texture_ = texture;
            }
            sent_ = true;
            device_.Draw(draw.primitive, draw.vertices.data(), static_cast<int>(draw.vertices.size()));
        }
        return true;
    }

private:
    platform::DrawDevice& device_;
    std::vector<std::vector<platform::TextureId>> ids_;
    bool sent_ = false;
    platform::BlendFactor source_ = platform::BlendFactor::One;
    platform::BlendFactor destination_ = platform::BlendFactor::Zero;
    platform::TextureId texture_ = 0;
};

struct Screen : GlWindow {
    std::unique_ptr<FramePlayer> player;

    bool Open()
    {
        if (!GlWindow::Open("Quillomant picture bench"))
            return false;
        player = std::make_unique<FramePlayer>(*device);
        return true;
    }
};

bool WriteShots(Screen& screen, const std::vector<CapturedSet>& sets, const std::filesystem::path& folder)
{
    std::filesystem::create_directories(folder);
    bool written = true;
    for (std::size_t set = 0; set < sets.size(); ++set) {
        for (const CapturedFrame& frame : sets[set].frames) {
            platform::ScreenImage image;
            const bool shot = screen.player->Draw(set, frame) && screen.device->ReadScreen(image) &&
                              WriteBmpFile((folder / (frame.name + ".bmp")).string(), image);
            screen.device->Present();
            std::printf("%s %s\n", frame.name.c_str(), shot ? "written" : "FAILED");
            written = written && shot;
        }
    }
    return written;
}

void DrawnFrame(benchmark::State& state, Screen* screen, std::size_t set, const CapturedFrame* frame)
{
    std::uint64_t calls = 0;
    bool vary = false;
    for (auto _ : state) {
        const std::uint64_t before = screen->device->DrawCalls();
        vary = !vary;
        if (!screen->player->Draw(set, *frame, vary)) {
            state.SkipWithError("the frame could not begin");
            return;
        }
        screen->device->Present();
        calls = screen->device->DrawCalls() - before;
    }
    state.counters["draw_calls"] = static_cast<double>(calls);
    state.counters["draws"] = static_cast<double>(frame->draws.size());
}

void PrintCensus(const std::vector<CapturedSet>& sets)
{
    for (const CapturedSet& set : sets) {
        RecordingDrawDevice device;
        device.textures = set.textures;
        for (const CapturedFrame& frame : set.frames) {
            device.records = frame.draws;
            std::printf("%s\n%s", frame.name.c_str(), PixelCensus(device).Report().c_str());
        }
    }
}

int Run(const Options& options, std::vector<char*>& arguments)
{
    std::vector<CapturedSet> sets;
    sets.push_back(CaptureTitle());
    for (const std::string& area : options.areas)
        sets.push_back(CaptureArea(area, options.frames));
    if (options.census) {
        PrintCensus(sets);
        return 0;
    }
    Screen screen;
    if (!screen.Open()) {
        std::fprintf(stderr, "no GL window\n");
        return 1;
    }
    for (const CapturedSet& set : sets) {
        if (!screen.player->Load(set)) {
            std::fprintf(stderr, "a texture could not be made\n");
            return 1;
        }
    }
    if (!options.shots.empty())
        return WriteShots(screen, sets, options.shots) ? 0 : 1;
    for (std::size_t set = 0; set < sets.size(); ++set) {
        for (const CapturedFrame& frame : sets[set].frames) {
            benchmark::RegisterBenchmark(("Picture/" + frame.name).c_str(), DrawnFrame, &screen, set, &frame)
                ->MeasureProcessCPUTime()
                ->Unit(benchmark::kMillisecond);
        }
    }
    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(count, arguments.data()))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    platform::KeepFreedMemoryForReuse();
    std::vector<char*> arguments(argv, argv + argc);
    const Options options = TakeOptions(arguments);
    // The log goes to a scratch folder of its own, removed at the end.
    const std::filesystem::path scratch =
        std::filesystem::temp_directory_path() / ("quill_picture_bench_" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(scratch);
    Log::Open((scratch / "Log.txt").string());
    const int status = Run(options, arguments);
    std::error_code ignored;
    std::filesystem::remove_all(scratch, ignored);
    return status;
}
