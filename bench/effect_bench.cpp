// One heavy frame of effects: 5,000 live particles (velocity motion, colour and scale keys,
// additive sprites) updated, queued into the draw list, and flushed through the GL device
// on the game window; and the update and the queueing alone, per particle, from 2,000 to
// 32,000 particles. Counters: gl_draw_calls is how many batches reached GL in one frame,
// and state_changes how many times texture or blend mode changed in priority order (the
// batches can be no fewer than state_changes + 1). Needs a display.
#include "engine/core/matrix.h"
#include "engine/core/tracking_ptr.h"
#include "engine/graphics/draw_list.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/graphics_device.h"
#include "engine/system/window.h"
#include "platform/draw_device.h"
#include "platform/gl_context.h"
#include "presentation/effect/effect_instance.h"
#include "presentation/effect/effect_manager.h"
#include "presentation/effect/effect_resource.h"
#include "presentation/resource/resource_manager.h"
#include "tests/support/scripted_frame_clock.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kParticles = 5000;

// The GL device, counting what it is asked to draw: a new batch starts whenever the texture,
// the blend factors or the primitive differ from the previous draw's.
class CountingGlDevice : public platform::DrawDevice {
public:
    explicit CountingGlDevice(std::unique_ptr<platform::DrawDevice> gl) : gl_(std::move(gl)) {}

    int batches = 0;
    int state_changes = 0;

    bool QueryWindowedFormat(platform::ScreenFormat& format) override { return gl_->QueryWindowedFormat(format); }
    bool QueryFullScreenFormat(platform::ScreenFormat& format) override { return gl_->QueryFullScreenFormat(format); }
    bool IsVsyncActive() override { return gl_->IsVsyncActive(); }
    bool BeginFrame(std::uint32_t clear_argb) override
    {
        batches = 0;
        state_changes = 0;
        first_ = true;
        return gl_->BeginFrame(clear_argb);
    }
    platform::PresentResult Present() override { return gl_->Present(); }
    bool IsReadyForReset() override { return gl_->IsReadyForReset(); }
    void Reset() override { gl_->Reset(); }
    void SetBlend(platform::BlendFactor source, platform::BlendFactor destination) override
    {
        source_ = source;
        destination_ = destination;
        gl_->SetBlend(source, destination);
    }
    int MaxTextureSize() override { return gl_->MaxTextureSize(); }
    platform::TextureId CreateTexture(int width, int height, const std::uint32_t* argb) override
    {
        return gl_->CreateTexture(width, height, argb);
    }
    void DestroyTexture(platform::TextureId texture) override { gl_->DestroyTexture(texture); }
    void BindTexture(platform::TextureId texture) override
    {
        texture_ = texture;
        gl_->BindTexture(texture);
    }
    void Draw(platform::Primitive primitive, const void* vertices, int count) override
    {
        const bool changed = first_ || texture_ != drawn_texture_ || source_ != drawn_source_ ||
                             destination_ != drawn_destination_ || primitive != drawn_primitive_;
        if (changed) {
            ++batches;
            state_changes += first_ ? 0 : 1;
        }
        first_ = false;
        drawn_texture_ = texture_;
        drawn_source_ = source_;
        drawn_destination_ = destination_;
        drawn_primitive_ = primitive;
        gl_->Draw(primitive, vertices, count);
    }
    bool ReadScreen(platform::ScreenImage& image) override { return gl_->ReadScreen(image); }

private:
    std::unique_ptr<platform::DrawDevice> gl_;
    platform::TextureId texture_ = 0;
    platform::BlendFactor source_ = platform::BlendFactor::One;
    platform::BlendFactor destination_ = platform::BlendFactor::Zero;
    platform::TextureId drawn_texture_ = 0;
    platform::BlendFactor drawn_source_ = platform::BlendFactor::One;
    platform::BlendFactor drawn_destination_ = platform::BlendFactor::Zero;
    platform::Primitive drawn_primitive_ = platform::Primitive::TriangleStrip;
    bool first_ = true;
};

// Five thousand sparks in one emission that live on (End 120, looping), each with a colour
// and a scale track, flying out slowly so that they stay in the picture.
std::string WriteHeavyEffect(const std::filesystem::path& folder, int particles)
{
    const std::string path = (folder / ("Heavy" + std::to_string(particles) + ".xml")).string();
    std::ofstream(path) << "<EffectFile><Effect Loop=\"true\" />"
                           "<Tex><Particle Path=\"" QUILL_SOURCE_DIR "/Data/Texture/Particle.png\" /></Tex>"
                           "<Piece><Rect Name=\"Dot\" Tex=\"Particle\" Rect=\"0,0,32,32\" /></Piece>"
                           "<Particle><Sprite Name=\"Spark\" End=\"120\" Loop=\"true\" Piece=\"Dot\" Center=\"16,16\""
                           " Blend=\"ADD\"><Velocity Decel=\"0.999\" Gravity=\"0.001\" /><TimeKey>"
                           "<Color Frame=\"0\" Color=\"255,240,160,255\" /><Color Frame=\"120\" Color=\"255,60,0,64\" />"
                           "<Scale Frame=\"0\" Scale=\"0.5,0.5\" /><Scale Frame=\"120\" Scale=\"0.2,0.2\" />"
                           "</TimeKey></Sprite></Particle>"
                           "<Appear><Burst Particle=\"Spark\" Num=\""
                        << particles
                        << "\"><Velocity Dir=\"0,180\" Speed=\"0.5,0.4\" RotSpeed=\"0,5\" /></Burst></Appear>"
                           "</EffectFile>";
    return path;
}

struct HeavyFrame {
    Window window;
    CountingGlDevice* device = nullptr;
    std::unique_ptr<Graphics> graphics;
    std::unique_ptr<ResourceManager> resources;
    std::unique_ptr<EffectManager> effects;
    EffectResource* file = nullptr;
    TrackingPtr<EffectInstance> effect;
    std::vector<TrackingPtr<EffectInstance>> more;
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "quill_effect_bench";

    // Effects of that many particles each, as many as make the total.
    bool Start(int per_effect = kParticles, int total = kParticles)
    {
        SystemConfig config;
        config.title = "Quillomant effect benchmark";
        if (!window.Create(config))
            return false;
        graphics = std::make_unique<Graphics>(
            [this](platform::NativeWindow* native) -> std::unique_ptr<platform::DrawDevice> {
                if (!native)
                    return nullptr;
                auto gl = platform::GlContext::Create(*native);
                if (!gl)
                    return nullptr;
                auto counting = std::make_unique<CountingGlDevice>(std::move(gl));
                device = counting.get();
                return counting;
            },
            std::make_unique<ScriptedFrameClock>());
        if (!graphics->Init(window))
            return false;
        std::filesystem::create_directories(folder);
        resources = std::make_unique<ResourceManager>(graphics->GetDevice());
        effects = std::make_unique<EffectManager>();
        file = resources->LoadOrShare<EffectResource>(WriteHeavyEffect(folder, per_effect));
        if (!file)
            return false;
        Matrix middle;
        middle.m[6] = 320;
        middle.m[7] = 240;
        effect.Assign(effects->Create(file->Get(), middle));
        for (int made = per_effect; made < total; made += per_effect)
            more.emplace_back(effects->Create(file->Get(), middle));
        effects->Update();
        return effect && static_cast<int>(effects->GetParticleCount()) == total;
    }

    ~HeavyFrame()
    {
        if (effects)
            effects->Clear();
        if (file)
            file->Release();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    void Flush()
    {
        GraphicsDevice& gl = *graphics->GetDevice();
        if (gl.BeginFrame())
            graphics->GetDrawList()->Flush(gl);
        gl.EndFrame();
    }
};

bool StartOrSkip(HeavyFrame& frame, benchmark::State& state, int per_effect = kParticles, int total = kParticles)
{
    if (frame.Start(per_effect, total))
        return true;
    state.SkipWithError("no display or no GL device");
    return false;
}

// Update and the draw list only: the part of a frame the effects cost the game.
void EffectUpdateAndDrawListOf5000Particles(benchmark::State& state)
{
    HeavyFrame frame;
    if (!StartOrSkip(frame, state))
        return;
    for (auto _ : state) {
        frame.effects->Update();
        frame.effects->Draw();
        state.PauseTiming();
        frame.graphics->GetDrawList()->Clear();
        state.ResumeTiming();
    }
    state.counters["particles"] = static_cast<double>(frame.effect->GetParticleCount());
}
BENCHMARK(EffectUpdateAndDrawListOf5000Particles)->Unit(benchmark::kMillisecond);

// The counter "per_particle": the time of one iteration divided among the particles.
void CountPerParticle(benchmark::State& state, int particles)
{
    state.counters["per_particle"] = benchmark::Counter(static_cast<double>(state.iterations()) * particles,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The update alone of 2,000 to 32,000 live particles, in effects of 2,000 each. The counter
// "per_particle" is its time per particle: flat while the particles' storage is walked as
// the processor streams it, growing where each particle waits on memory of its own.
void EffectUpdatePerParticle(benchmark::State& state)
{
    constexpr int kPerEffect = 2000;
    const int total = static_cast<int>(state.range(0));
    HeavyFrame frame;
    if (!StartOrSkip(frame, state, kPerEffect, total))
        return;
    for (auto _ : state)
        frame.effects->Update();
    state.counters["particles"] = static_cast<double>(frame.effects->GetParticleCount());
    CountPerParticle(state, total);
}
BENCHMARK(EffectUpdatePerParticle)->Arg(2000)->Arg(8000)->Arg(32000)->Unit(benchmark::kMicrosecond);

// The draw list alone of the same particles: each frame updated untimed, then queued.
void EffectDrawListPerParticle(benchmark::State& state)
{
    constexpr int kPerEffect = 2000;
    const int total = static_cast<int>(state.range(0));
    HeavyFrame frame;
    if (!StartOrSkip(frame, state, kPerEffect, total))
        return;
    for (auto _ : state) {
        state.PauseTiming();
        frame.effects->Update();
        state.ResumeTiming();
        frame.effects->Draw();
        state.PauseTiming();
        frame.graphics->GetDrawList()->Clear();
        state.ResumeTiming();
    }
    CountPerParticle(state, total);
}
BENCHMARK(EffectDrawListPerParticle)->Arg(2000)->Arg(32000)->Unit(benchmark::kMicrosecond);

// The whole frame: update, draw list, and the flush and present through the GL device.
void EffectFrameThroughGlOf5000Particles(benchmark::State& state)
{
    HeavyFrame frame;
    if (!StartOrSkip(frame, state))
        return;
    for (auto _ : state) {
        frame.effects->Update();
        frame.effects->Draw();
        frame.Flush();
    }
    state.counters["particles"] = static_cast<double>(frame.effect->GetParticleCount());
    state.counters["gl_draw_calls"] = frame.device->batches;
    state.counters["state_changes"] = frame.device->state_changes;
}
BENCHMARK(EffectFrameThroughGlOf5000Particles)->Unit(benchmark::kMillisecond);

}  // namespace
