#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "presentation/effect/effect_file.h"
#include "presentation/effect/effect_particle_block_store.h"
#include "presentation/effect/effect_particle_pool.h"
#include "tests/unit/presentation/effect/effect_fixture.h"

namespace {

using Slot = EffectParticlePool::Slot;

TEST(EffectParticleBlockStore, HandsOutTheBlockGivenBackLastOfTheSizeAsked)
{
    EffectParticleBlockStore store;
    EffectParticleBlockStore::Block small_first = store.Take(2);
    EffectParticleBlockStore::Block small_last = store.Take(2);
    EffectParticleBlockStore::Block large = store.Take(8);
    const Slot* const given[] = {small_first.get(), small_last.get(), large.get()};
    store.Give(std::move(small_first), 2);
    store.Give(std::move(small_last), 2);
    store.Give(std::move(large), 8);
    struct Case {
        std::size_t size;
        const Slot* expected;  // null: a new block
    };
    const Case cases[] = {
        {4, nullptr},    // no block of that size was given back
        {2, given[1]},   // the last given back first
        {8, given[2]},
        {2, given[0]},
        {2, nullptr},    // none left
    };
    std::vector<EffectParticleBlockStore::Block> taken;
    for (const Case& c : cases) {
        taken.push_back(store.Take(c.size));
        if (c.expected != nullptr)
            EXPECT_EQ(taken.back().get(), c.expected) << "size " << c.size;
        else
            EXPECT_TRUE(taken.back().get() != given[0] && taken.back().get() != given[1] &&
                        taken.back().get() != given[2])
                << "size " << c.size;
    }
    EXPECT_EQ(store.GetStoredCount(2) + store.GetStoredCount(4) + store.GetStoredCount(8), 0u);
}

// Particles made in pools of one store: they only need an instance and a definition to be
// made, and are never started.
class EffectParticlePoolTest : public EffectFixture {
protected:
    void SetUp() override
    {
        const EffectFile* file = LoadBody("<Particle><Sprite Name=\"Spark\" Piece=\"Dot\" /></Particle>");
        ASSERT_NE(file, nullptr);
        def_ = file->FindParticleDef("Spark");
        ASSERT_NE(def_, nullptr);
        instance_ = effects.Create(file, At(0, 0));
        ASSERT_NE(instance_, nullptr);
    }

    std::vector<Slot*> MakeParticles(EffectParticlePool& pool, std::size_t count)
    {
        std::vector<Slot*> slots;
        for (std::size_t i = 0; i < count; ++i)
            slots.push_back(&pool.Make(*instance_, *def_));
        return slots;
    }

    // The slots of every block the store holds.
    std::size_t StoredSlots() const
    {
        std::size_t slots = 0;
        for (std::size_t size = 1; size <= EffectParticleBlockStore::kLargestBlock; size *= 2)
            slots += size * store.GetStoredCount(size);
        return slots;
    }

    EffectParticleBlockStore store;

private:
    const EffectParticleDef* def_ = nullptr;
    EffectInstance* instance_ = nullptr;
};

// A pool that goes leaves its blocks to the next: its particles stand where the first pool's
// stood, in the same order, as a pool of new blocks would lay them out.
TEST_F(EffectParticlePoolTest, ANewPoolTakesTheBlocksOfAGoneOneInTheirOrder)
{
    for (std::size_t count : {std::size_t{1}, std::size_t{7}, std::size_t{150}}) {
        std::vector<Slot*> first_slots;
        std::size_t first_slot_count = 0;
        {
            EffectParticlePool first(store);
            first_slots = MakeParticles(first, count);
            first_slot_count = first.GetSlotCount();
            for (Slot* slot : first_slots)
                first.Free(*slot);
        }
        EXPECT_EQ(StoredSlots(), first_slot_count) << count << " particles";
        EffectParticlePool next(store);
        const std::vector<Slot*> next_slots = MakeParticles(next, count);
        EXPECT_EQ(next_slots, first_slots) << count << " particles";
        EXPECT_EQ(StoredSlots(), 0u) << count << " particles";
        for (Slot* slot : next_slots)
            next.Free(*slot);
    }
}

// Slots freed in one pass (the particles done in one update) are taken again from the one that
// lay first; a slot freed alone is the next one taken; no particle moves meanwhile.
TEST_F(EffectParticlePoolTest, SlotsFreedTogetherAreTakenAgainInTheOrderTheyLayIn)
{
    struct Case {
        std::vector<std::size_t> freed;  // places of the particles freed together, in order
        std::size_t freed_alone;         // then one more freed by itself
        std::vector<std::size_t> taken;  // the places the next particles are made in
    };
    const Case cases[] = {
        {{1, 2, 4}, 0, {0, 1, 2, 4, 6}},
        {{5}, 3, {3, 5, 6}},
        {{0, 1, 2, 3, 4}, 5, {5, 0, 1, 2, 3, 4, 6}},
    };
    for (const Case& c : cases) {
        EffectParticlePool pool(store);
        std::vector<Slot*> slots = MakeParticles(pool, 6);
        for (std::size_t place : c.freed)
            pool.Free(*slots[place]);
        pool.TakeLastFreedInOrder(c.freed.size());
        pool.Free(*slots[c.freed_alone]);
        const std::vector<Slot*> taken = MakeParticles(pool, c.taken.size());
        for (std::size_t i = 0; i < c.taken.size(); ++i) {
            const std::size_t place = c.taken[i];
            if (place < slots.size())
                EXPECT_EQ(taken[i], slots[place]) << "particle " << i << " after freeing " << c.freed.size();
            else
                EXPECT_TRUE(std::find(slots.begin(), slots.end(), taken[i]) == slots.end())
                    << "particle " << i << " after freeing " << c.freed.size();
        }
        for (Slot* slot : taken)
            pool.Free(*slot);
        for (std::size_t place = 0; place < slots.size(); ++place) {
            const bool freed = place == c.freed_alone ||
                               std::find(c.freed.begin(), c.freed.end(), place) != c.freed.end();
            if (!freed)
                pool.Free(*slots[place]);
        }
    }
}

}  // namespace
