// What the GL device's pictures cost the driver, part by part, through the real device in a
// 640x480 window: whole-picture layers of a ground-like texture (one texel a pixel,
// repeated), opaque or blended over half clear texels; one blended layer cut into a grid of
// quads, for what a quad costs besides its pixels; and 64 quads of one layer drawn in runs
// that change the texture between them, for what a change of state costs. Each iteration is
// one frame begun and presented; its CPU time is the whole process's, the GL driver's
// rendering threads included. The clear colour changes every frame, so no frame is taken for
// a repeat of the last one. The counter "draw_calls" is the GL draws a frame takes.
// Under llvmpipe (Mesa 22.3) on this project's machines a layer's fragments cost about the
// same whatever the colour mask, discard or wrap; a quad costs some microseconds besides its
// pixels; and a frame of 48 runs or more that alternate two textures costs over twice one of
// 40, which the game's own frames of up to 56 runs did not show.
// Run it from the project root on a display; under Mesa's llvmpipe set LIBGL_ALWAYS_SOFTWARE=1
// (LP_NUM_THREADS=1 shows the driver's work without its threads' hand-off).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "bench/gl_window.h"
#include "engine/core/log.h"

namespace {

using platform::BlendFactor;
using platform::DrawVertex;
using platform::Primitive;
using platform::TextureId;

constexpr int kTextureSize = 256;
constexpr int kCheckerTexels = 16;
constexpr std::uint32_t kTint = 0xFFB4B0C4;

// Opaque texels, or a checker of opaque and clear squares: the ground's floor and mist.
std::vector<std::uint32_t> GroundTexels(bool half_clear)
{
    std::vector<std::uint32_t> texels;
    texels.reserve(kTextureSize * kTextureSize);
    for (int y = 0; y < kTextureSize; ++y) {
        for (int x = 0; x < kTextureSize; ++x) {
            const bool clear = half_clear && ((x / kCheckerTexels + y / kCheckerTexels) % 2 == 1);
            const std::uint32_t colour = static_cast<std::uint32_t>((x * 7) & 0xFF) << 16 |
                                         static_cast<std::uint32_t>((y * 5) & 0xFF) << 8 |
                                         static_cast<std::uint32_t>((x ^ y) & 0xFF);
            texels.push_back((clear ? 0x00000000u : 0xFF000000u) | colour);
        }
    }
    return texels;
}

// The picture cut into columns x rows quads in strip order, texels one a pixel and repeated,
// edges nudged as the sprites' snapping nudges them.
std::vector<DrawVertex> GridQuads(int columns, int rows)
{
    std::vector<DrawVertex> vertices;
    const float nudge = 0.1f;
    const auto edge = [&](int cell, int cells, int pixels) { return cell * pixels / cells - 0.5f + nudge; };
    const auto texel = [&](float at) { return (at + 0.5f - nudge) / kTextureSize; };
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const float left = edge(column, columns, platform::DrawDevice::kWidth);
            const float right = edge(column + 1, columns, platform::DrawDevice::kWidth);
            const float top = edge(row, rows, platform::DrawDevice::kHeight);
            const float bottom = edge(row + 1, rows, platform::DrawDevice::kHeight);
            for (const auto& [x, y] : {std::pair{left, top}, std::pair{right, top}, std::pair{left, bottom},
                                       std::pair{right, bottom}})
                vertices.push_back({x, y, 0, 1, kTint, texel(x), texel(y)});
        }
    }
    return vertices;
}

struct Screen : GlWindow {
    TextureId floor = 0;
    TextureId mist = 0;
    TextureId other_mist = 0;

    bool Open()
    {
        if (!GlWindow::Open("Quillomant GL cost bench"))
            return false;
        const std::vector<std::uint32_t> opaque = GroundTexels(false);
        const std::vector<std::uint32_t> half_clear = GroundTexels(true);
        floor = device->CreateTexture(kTextureSize, kTextureSize, opaque.data());
        mist = device->CreateTexture(kTextureSize, kTextureSize, half_clear.data());
        other_mist = device->CreateTexture(kTextureSize, kTextureSize, half_clear.data());
        return floor != 0 && mist != 0 && other_mist != 0;
    }

    // Draws the quads (4 vertices each) from first to first + count, as one call each.
    void DrawQuads(const std::vector<DrawVertex>& quads, std::size_t first, std::size_t count)
    {
        for (std::size_t quad = first; quad < first + count; ++quad)
            device->Draw(Primitive::TriangleStrip, &quads[quad * 4], 4);
    }
};

Screen* screen = nullptr;

// Frames whose drawing is done by draw; reports the GL draws a frame took.
template <typename DrawFrame>
void Frames(benchmark::State& state, DrawFrame draw)
{
    std::uint64_t calls = 0;
    std::uint32_t clear = 0xFF000000;
    for (auto _ : state) {
        const std::uint64_t before = screen->device->DrawCalls();
        clear ^= 1;
        if (!screen->device->BeginFrame(clear)) {
            state.SkipWithError("the frame could not begin");
            return;
        }
        draw();
        screen->device->Present();
        calls = screen->device->DrawCalls() - before;
    }
    state.counters["draw_calls"] = static_cast<double>(calls);
}

// Layers/<blended>/<count>: count whole-picture layers, opaque (0) or blended over half
// clear texels (1).
void Layers(benchmark::State& state)
{
    const bool blended = state.range(0) != 0;
    const auto layers = static_cast<int>(state.range(1));
    const std::vector<DrawVertex> quad = GridQuads(1, 1);
    Frames(state, [&] {
        screen->device->SetBlend(blended ? BlendFactor::SrcAlpha : BlendFactor::One,
                                 blended ? BlendFactor::InvSrcAlpha : BlendFactor::Zero);
        screen->device->BindTexture(blended ? screen->mist : screen->floor);
        for (int layer = 0; layer < layers; ++layer)
            screen->DrawQuads(quad, 0, 1);
    });
}
BENCHMARK(Layers)->ArgsProduct({{0, 1}, {1, 4}})->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

// CutLayer/<cells>: one blended layer as cells x cells quads.
void CutLayer(benchmark::State& state)
{
    const auto cells = static_cast<int>(state.range(0));
    const std::vector<DrawVertex> quads = GridQuads(cells, cells);
    Frames(state, [&] {
        screen->device->SetBlend(BlendFactor::SrcAlpha, BlendFactor::InvSrcAlpha);
        screen->device->BindTexture(screen->mist);
        screen->DrawQuads(quads, 0, quads.size() / 4);
    });
}
BENCHMARK(CutLayer)->Arg(1)->Arg(4)->Arg(16)->Arg(32)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

// Runs/<runs>: one blended layer as 8 x 8 quads, in runs that change the texture between
// them (two textures of the same texels, so the picture is the same).
void Runs(benchmark::State& state)
{
    constexpr int kCells = 8;
    const auto runs = static_cast<std::size_t>(state.range(0));
    const std::vector<DrawVertex> quads = GridQuads(kCells, kCells);
    const std::size_t count = quads.size() / 4;
    Frames(state, [&] {
        screen->device->SetBlend(BlendFactor::SrcAlpha, BlendFactor::InvSrcAlpha);
        for (std::size_t run = 0; run < runs; ++run) {
            screen->device->BindTexture(run % 2 == 0 ? screen->mist : screen->other_mist);
            const std::size_t first = run * count / runs;
            screen->DrawQuads(quads, first, (run + 1) * count / runs - first);
        }
    });
}
BENCHMARK(Runs)->Arg(1)->Arg(16)->Arg(32)->Arg(40)->Arg(48)->Arg(64)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // The log goes to a scratch folder of its own, removed at the end.
    const std::filesystem::path scratch =
        std::filesystem::temp_directory_path() / ("quill_gl_cost_bench_" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(scratch);
    Log::Open((scratch / "Log.txt").string());
    int status = 1;
    {
        Screen opened;
        if (opened.Open()) {
            screen = &opened;
            benchmark::Initialize(&argc, argv);
            if (!benchmark::ReportUnrecognizedArguments(argc, argv)) {
                benchmark::RunSpecifiedBenchmarks();
                status = 0;
            }
            benchmark::Shutdown();
            screen = nullptr;
        } else {
            std::fprintf(stderr, "no GL window\n");
        }
    }
    std::error_code ignored;
    std::filesystem::remove_all(scratch, ignored);
    return status;
}
