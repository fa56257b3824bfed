#include "presentation/effect/effect_particle_pool.h"

#include <algorithm>

EffectParticlePool::Slot& EffectParticlePool::Make(EffectInstance& instance, const EffectParticleDef& def)
{
    if (free_.empty())
        AddBlock();
    Slot& slot = *free_.back();
    free_.pop_back();
    slot.emplace(instance, def);
    return slot;
}

void EffectParticlePool::Free(Slot& slot)
{
    slot.reset();
    free_.push_back(&slot);
}

void EffectParticlePool::TakeLastFreedInOrder(std::size_t count)
{
    count = std::min(count, free_.size());
    std::reverse(free_.end() - static_cast<std::ptrdiff_t>(count), free_.end());
}

void EffectParticlePool::AddBlock()
{
    const std::size_t size = next_block_;
    next_block_ = std::min(next_block_ * 2, kLargestBlock);
    blocks_.push_back(std::make_unique<Slot[]>(size));
    Slot* block = blocks_.back().get();
    free_.reserve(free_.size() + size);
    for (std::size_t i = size; i-- > 0;)  // the block's first slot is taken first
        free_.push_back(&block[i]);
    slot_count_ += size;
}
