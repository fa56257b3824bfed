// One busy frame of sprite frames: 200 live copies of the test rig, each at its own place
// and frame of its looping animation, updated and queued into the frame's draw list. And
// the hostile files of the tests: loaded, made live, played and drawn for a few frames.
#include "engine/core/matrix.h"
#include "engine/graphics/draw_list.h"
#include "presentation/resource/resource_manager.h"
#include "presentation/sprite_frame/sprite_frame.h"
#include "presentation/sprite_frame/sprite_frame_resource.h"
#include "tests/support/graphics_test_support.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// Sets up 200 SpriteFrames sharing one loaded rig before any timing starts. They sit on a grid of
// 20 columns 32 apart and rows 48 apart, and each is advanced i % 60 updates into Idle so the rigs
// are at different frames. Rig 45, for example, sits at (160, 96) after 45 updates. Only the
// update-and-draw loop inside the state loop is timed.
void UpdateAndQueueTwoHundredRigs(benchmark::State& state)
{
    FakeGraphics graphics;
    ResourceManager cache(&graphics.Device());
    SpriteFrameResource* rig = cache.LoadOrShare<SpriteFrameResource>("tests/fixtures/data/Sprite/TestRig.xml");
    if (!rig) {
        state.SkipWithError("the rig does not load");
        return;
    }
    constexpr int kRigs = 200;
    std::vector<std::unique_ptr<SpriteFrame>> rigs;
    for (int i = 0; i < kRigs; ++i) {
        auto frame = std::make_unique<SpriteFrame>(SpriteFrameServices());
        frame->Init(rig->Get(), Matrix::FromPosAngle(Vec2(static_cast<float>(i % 20) * 32, static_cast<float>(i / 20) * 48), 0));
        frame->Play("Idle");
        for (int f = 0; f < i % 60; ++f)
            frame->Update(nullptr);
        rigs.push_back(std::move(frame));
    }
    const Matrix outer;
    for (auto _ : state) {
        for (auto& frame : rigs) {
            frame->Update(nullptr);
            frame->Draw(outer);
        }
        // DoNotOptimize on the list size keeps the queued draws observable. Clearing the list
        // makes each iteration start from an empty draw list.
        benchmark::DoNotOptimize(graphics.graphics->GetDrawList()->Size());
        graphics.graphics->GetDrawList()->Clear();
    }
    // Each iteration updates and queues all kRigs frames, so items are counted per rig.
    state.SetItemsProcessed(state.iterations() * kRigs);
    // The frames are destroyed before the rig is released, since they were initialised from its
    // data.
    rigs.clear();
    rig->Release();
}
BENCHMARK(UpdateAndQueueTwoHundredRigs)->Unit(benchmark::kMicrosecond);

// Each timed iteration loads the file or shares it from the cache, plays three animation names for
// ten update-and-draw steps each, then releases it. The load is therefore part of the measured
// time.
void LoadAndPlayHostileFile(benchmark::State& state, const char* path)
{
    FakeGraphics graphics;
    ResourceManager cache(&graphics.Device());
    const ShortKey animes[] = {"aaa", "baa", "ZZa"};
    for (auto _ : state) {
        SpriteFrameResource* file = cache.LoadOrShare<SpriteFrameResource>(path);
        if (!file) {
            state.SkipWithError("the file does not load");
            return;
        }
        {
            SpriteFrame frame{SpriteFrameServices()};
            frame.Init(file->Get(), Matrix());
            for (const ShortKey& anime : animes) {
                frame.Play(anime);
                for (int f = 0; f < 10; ++f) {
                    frame.Update(nullptr);
                    frame.Draw(Matrix());
                }
            }
            graphics.graphics->GetDrawList()->Clear();
        }
        file->Release();
    }
}
BENCHMARK_CAPTURE(LoadAndPlayHostileFile, ring, "tests/fixtures/sprite_frame/RingFlood.xml")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LoadAndPlayHostileFile, empty_animes, "tests/fixtures/sprite_frame/EmptyFlood.xml")
    ->Unit(benchmark::kMillisecond);

}  // namespace
