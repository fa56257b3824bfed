/*
 * Hands out and takes back blocks of empty particle slots, one stack per power-of-two size,
 * reusing the block given back last.
 */
#include "presentation/effect/effect_particle_block_store.h"

#include <cassert>

EffectParticleBlockStore::EffectParticleBlockStore() = default;

EffectParticleBlockStore::~EffectParticleBlockStore() = default;

EffectParticleBlockStore::Block EffectParticleBlockStore::Take(std::size_t size)
{
    assert(std::has_single_bit(size) && size <= kLargestBlock);
    // SizeClass counts trailing zero bits: size 16 uses stack 4, and size 1 uses stack 0.
    std::vector<Block>& stored = stored_[SizeClass(size)];
    if (stored.empty())
        return std::make_unique<Slot[]>(size);
    Block block = std::move(stored.back());
    stored.pop_back();
    return block;
}

void EffectParticleBlockStore::Give(Block block, std::size_t size)
{
    assert(std::has_single_bit(size) && size <= kLargestBlock);
    // size must be the block's own length, since nothing here checks it against the block.
    stored_[SizeClass(size)].push_back(std::move(block));
}
