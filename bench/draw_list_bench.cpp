// One heavy frame's flush: 10,000 queued sprites of mixed priorities, blend modes and
// textures, sorted and submitted to a device that only counts what reaches it. And the
// destruction of many queued items before the flush, which must not grow with the square
// of their number.
#include "engine/graphics/draw_list.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/graphics_device.h"
#include "engine/graphics/rect_sprite.h"
#include "engine/system/window.h"
#include "platform/draw_device.h"
#include "platform/frame_clock.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// Accepts every call, gives texture id 1 for any texture, and only sums the vertices drawn. The
// flush therefore pays the sorting and submission, with no GPU behind it.
class CountingDrawDevice : public platform::DrawDevice {
public:
    // Total vertices over every flush of the run, read at the end so the draws stay observable.
    long vertices = 0;

    bool QueryWindowedFormat(platform::ScreenFormat& format) override { return Format(format); }
    bool QueryFullScreenFormat(platform::ScreenFormat& format) override { return Format(format); }
    bool IsVsyncActive() override { return true; }
    bool BeginFrame(std::uint32_t) override { return true; }
    platform::PresentResult Present() override { return platform::PresentResult::Presented; }
    bool IsReadyForReset() override { return true; }
    void Reset() override {}
    void SetBlend(platform::BlendFactor, platform::BlendFactor) override {}
    int MaxTextureSize() override { return 16384; }
    platform::TextureId CreateTexture(int, int, const std::uint32_t*) override { return 1; }
    void DestroyTexture(platform::TextureId) override {}
    void BindTexture(platform::TextureId) override {}
    void Draw(platform::Primitive, const void*, int count) override { vertices += count; }
    bool ReadScreen(platform::ScreenImage&) override { return false; }

private:
    static bool Format(platform::ScreenFormat& format)
    {
        format = {60, 1, 0, 1};
        return true;
    }
};

// Time always reads 0 and sleeps return at once, so the graphics setup waits on no clock.
class StillClock : public platform::FrameClock {
public:
    std::uint32_t Milliseconds() override { return 0; }
    void SleepUntil(std::uint32_t) override {}
    void Sleep(std::uint32_t) override {}
};

void FlushOfTenThousandSprites(benchmark::State& state)
{
    Window window;
    CountingDrawDevice* device = nullptr;
    // The factory keeps a raw pointer to the device it makes, so the vertex total can be read
    // after the run; Graphics owns the device itself.
    Graphics graphics(
        [&device](platform::NativeWindow*) {
            auto made = std::make_unique<CountingDrawDevice>();
            device = made.get();
            return made;
        },
        std::make_unique<StillClock>());
    graphics.Init(window);

    constexpr int kSprites = 10000;
    std::vector<Tov::RectSprite> sprites(kSprites);
    for (int i = 0; i < kSprites; ++i) {
        // Multiplying by 7919 scatters the priorities over -32 to 31. For example, i = 1 gives
        // 7919 % 64 = 47, and 47 - 32 = 15, so the sort has real work.
        sprites[i].SetPriority((i * 7919) % 64 - 32);
        // Every third sprite is additive and the rest are alpha, so blend changes interleave with
        // the priorities.
        sprites[i].SetBlendMode(static_cast<BLEND_MODE>(i % 3 == 0 ? BLEND_ADD : BLEND_ALPHA));
    }
    for (auto _ : state) {
        // Every iteration queues all 10,000 sprites again as 16x16 rects. x wraps at 640, and y
        // spans 10 to 26.
        for (int i = 0; i < kSprites; ++i) {
            float x = static_cast<float>(i % 640);
            sprites[i].QueueRect(Rect(x, 10, x + 16, 26));
        }
        graphics.GetDrawList()->Flush(*graphics.GetDevice());
    }
    benchmark::DoNotOptimize(device->vertices);
    // Counts sprites, not frames, so the rate reported is sprites flushed per second.
    state.SetItemsProcessed(state.iterations() * kSprites);
}
BENCHMARK(FlushOfTenThousandSprites)->Unit(benchmark::kMicrosecond);

// Draws nothing, so only queuing and destruction cost anything.
class NothingItem : public Tov::DrawItem {
public:
    void Draw(GraphicsDevice&) override {}
};

// Items destroyed in queuing order, the way a vector erasing each one would pay most for.
void DestroyingQueuedItems(benchmark::State& state)
{
    DrawList list;
    const auto count = static_cast<std::size_t>(state.range(0));
    for (auto _ : state) {
        // Making and queuing the items is untimed; only their destruction is measured.
        state.PauseTiming();
        std::vector<std::unique_ptr<NothingItem>> items(count);
        for (auto& item : items) {
            item = std::make_unique<NothingItem>();
            item->Queue();
        }
        state.ResumeTiming();
        // Reset front to back, in the order the items were queued.
        for (auto& item : items)
            item.reset();
        // Reading the list's size keeps the destruction from being optimised away.
        benchmark::DoNotOptimize(list.Size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
// At three times the items, a linear cost roughly triples the time; a cost growing with the square
// of the count would rise about ninefold.
BENCHMARK(DestroyingQueuedItems)->Arg(10000)->Arg(30000)->Unit(benchmark::kMicrosecond);

}  // namespace
