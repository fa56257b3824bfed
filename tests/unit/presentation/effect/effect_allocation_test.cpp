#include "tests/support/replaced_allocation.h"

#include <atomic>
#include <cstdlib>

#include "tests/unit/presentation/effect/effect_fixture.h"

namespace {

std::atomic<bool> counting{false};
std::atomic<long> allocations{0};

}  // namespace

void* TestAllocation(std::size_t size, bool)
{
    if (counting.load())
        ++allocations;
    return std::malloc(size == 0 ? 1 : size);
}

namespace {

using EffectAllocation = EffectFixture;

// Sparks of two kinds emitted every frame, each living a few frames, drawn every frame: once
// the effect has reached its steady number of particles, emitting, moving, drawing and
// freeing them allocates nothing.
TEST_F(EffectAllocation, ASteadyEffectAllocatesNothingAsItEmitsAndDraws)
{
    const EffectFile* file = LoadBody(
        "<Particle><Sprite Name=\"Spark\" Piece=\"Dot\" End=\"9\" Blend=\"ADD\"><TimeKey>"
        "<Color Frame=\"0\" Color=\"255,255,255,255\" /><Color Frame=\"9\" Color=\"255,0,0,0\" /></TimeKey></Sprite>"
        "<Sprite Name=\"Ember\" Piece=\"Half\" End=\"5\" Phase=\"2\" /></Particle><Appear>"
        "<A Particle=\"Spark\" Num=\"4\" Frame=\"0,1000\"><Velocity Dir=\"0,180\" Speed=\"2,1\" /></A>"
        "<B Particle=\"Ember\" Num=\"2\" Frame=\"0,1000\" Interval=\"2\"><Velocity Speed=\"1\" /></B></Appear>");
    ASSERT_NE(file, nullptr);
    TrackingPtr<EffectInstance> effect(effects.Create(file, At(320, 240)));
    const auto frame = [this] {
        effects.Update();
        effects.Draw();
        DrawList::Current()->Clear();
    };
    for (int warm_up = 0; warm_up < 40; ++warm_up)
        frame();
    ASSERT_GT(effect->GetParticleCount(), 30);
    counting = true;
    for (int steady = 0; steady < 60; ++steady)
        frame();
    counting = false;
    EXPECT_EQ(allocations.load(), 0) << "allocations in 60 steady frames of " << effect->GetParticleCount()
                                     << " particles";
}

}  // namespace
