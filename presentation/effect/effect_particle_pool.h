#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "presentation/effect/effect_particle.h"
#include "presentation/effect/effect_particle_block_store.h"

class EffectInstance;
struct EffectParticleDef;

// Where one effect instance keeps its particles: blocks of slots side by side, the first of
// one slot (the body of a shot holds one particle) and each next one twice as large (up to
// kLargestBlock, which stays well inside what the heap hands out without mapping pages of its
// own), so that an instance's particles lie together in memory and its walks stream through
// them. A freed slot is taken again by the next particle made, so a steady effect allocates
// nothing as it emits. The blocks come from the manager's store and go back to it with the
// pool.
// Slots freed together are taken again in the order they lay in, and a particle never moves
// while it lives: whatever points at it (its motion, its draw object, a follower) stays valid.
class EffectParticlePool {
public:
    using Slot = EffectParticleBlockStore::Slot;

    static constexpr std::size_t kFirstBlock = 1;
    static constexpr std::size_t kLargestBlock = EffectParticleBlockStore::kLargestBlock;

    // The store must outlive the pool.
    explicit EffectParticlePool(EffectParticleBlockStore& store) : store_(store) {}
    // Every slot must have been freed.
    ~EffectParticlePool();

    EffectParticlePool(const EffectParticlePool&) = delete;
    EffectParticlePool& operator=(const EffectParticlePool&) = delete;

    // A new particle of the instance in a free slot.
    Slot& Make(EffectInstance& instance, const EffectParticleDef& def);
    // Destroys the slot's particle; the slot is the next one Make takes.
    void Free(Slot& slot);
    // After freeing count slots in the order they lie in: the first of them is taken first.
    void TakeLastFreedInOrder(std::size_t count);

    std::size_t GetSlotCount() const { return slot_count_; }

private:
    void AddBlock();
    static std::size_t BlockSize(std::size_t index);

    EffectParticleBlockStore& store_;
    std::vector<EffectParticleBlockStore::Block> blocks_;
    std::vector<Slot*> free_;  // freed slots, taken from the back before any new one
    std::size_t last_block_size_ = 0;
    std::size_t last_block_used_ = 0;  // slots of the last block ever taken
    std::size_t slot_count_ = 0;
};
