/*
 * Gives one effect instance its particle slots from blocks borrowed from a shared store, handing
 * back a freed slot before opening a new one. Block sizes grow from kFirstBlock by doubling up to
 * kLargestBlock, and the destructor returns the blocks last first.
 */
#include "presentation/effect/effect_particle_pool.h"

#include <algorithm>
#include <bit>

// The last block goes back first, so that a pool taking them lays its particles out as this one did.
EffectParticlePool::~EffectParticlePool()
{
    for (std::size_t i = blocks_.size(); i-- > 0;)
        store_.Give(std::move(blocks_[i]), BlockSize(i));
}

EffectParticlePool::Slot& EffectParticlePool::Make(EffectInstance& instance, const EffectParticleDef& def)
{
    Slot* slot = nullptr;
    // Freed slots are taken from the back, so the slot freed last is reused first.
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        // Both counters start at 0, so the first Make always adds a block.
        if (last_block_used_ == last_block_size_)
            AddBlock();
        slot = &blocks_.back()[last_block_used_++];
    }
    slot->emplace(instance, def);
    return *slot;
}

void EffectParticlePool::Free(Slot& slot)
{
    slot.reset();
    free_.push_back(&slot);
}

void EffectParticlePool::TakeLastFreedInOrder(std::size_t count)
{
    count = std::min(count, free_.size());
    // With slots a, b, c freed in that order, the back holds c; after the reverse it holds a, so a
    // is taken first.
    std::reverse(free_.end() - static_cast<std::ptrdiff_t>(count), free_.end());
}

std::size_t EffectParticlePool::BlockSize(std::size_t index)
{
    // The shift stops where doubling reaches the largest size: with a ratio of 8, indices 0, 1 and
    // 2 give 1, 2 and 4, and every index from 3 on gives 8.
    return index >= static_cast<std::size_t>(std::countr_zero(kLargestBlock / kFirstBlock)) ? kLargestBlock
                                                                                            : kFirstBlock << index;
}

void EffectParticlePool::AddBlock()
{
    last_block_size_ = BlockSize(blocks_.size());
    blocks_.push_back(store_.Take(last_block_size_));
    last_block_used_ = 0;
    slot_count_ += last_block_size_;
}
