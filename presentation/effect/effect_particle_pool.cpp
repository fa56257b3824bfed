#include "presentation/effect/effect_particle_pool.h"

#include <algorithm>

EffectParticlePool::Slot& EffectParticlePool::Make(EffectInstance& instance, const EffectParticleDef& def)
{
    Slot* slot = nullptr;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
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
    std::reverse(free_.end() - static_cast<std::ptrdiff_t>(count), free_.end());
}

void EffectParticlePool::AddBlock()
{
    last_block_size_ = last_block_size_ == 0 ? kFirstBlock : std::min(last_block_size_ * 2, kLargestBlock);
    blocks_.push_back(std::make_unique<Slot[]>(last_block_size_));
    last_block_used_ = 0;
    slot_count_ += last_block_size_;
}
