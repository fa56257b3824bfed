#include "tests/support/replaced_allocation.h"

#include <atomic>
#include <cstdlib>

#include "presentation/effect/effect_particle_pool.h"
#include "tests/unit/presentation/effect/effect_fixture.h"

namespace {

std::atomic<bool> counting{false};
std::atomic<long> allocations{0};
std::atomic<long> slot_sized_allocations{0};  // of one particle's slot or more

}  // namespace

void* TestAllocation(std::size_t size, bool)
{
    if (counting.load()) {
        ++allocations;
        if (size >= sizeof(EffectParticlePool::Slot))
            ++slot_sized_allocations;
    }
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

// A short effect started every frame, as the bodies of shots come and go: once the first
// have ended, the new ones make their particles in the blocks of the ended ones.
TEST_F(EffectAllocation, EffectsThatComeAndGoMakeTheirParticlesInTheBlocksOfEndedOnes)
{
    const EffectFile* file = LoadBody(
        "<Effect End=\"6\" /><Particle><Sprite Name=\"Body\" Piece=\"Dot\" End=\"6\" /></Particle>"
        "<Appear><Body Particle=\"Body\" Num=\"3\" /></Appear>");
    ASSERT_NE(file, nullptr);
    const auto frame = [&] {
        effects.Create(file, At(320, 240));
        effects.Update();
    };
    for (int warm_up = 0; warm_up < 20; ++warm_up)
        frame();
    ASSERT_GT(effects.GetParticleCount(), 9u);
    slot_sized_allocations = 0;
    counting = true;
    for (int steady = 0; steady < 30; ++steady)
        frame();
    counting = false;
    EXPECT_EQ(slot_sized_allocations.load(), 0) << "blocks of slots allocated in 30 frames of "
                                                << effects.GetInstanceCount() << " effects";
}

}  // namespace
