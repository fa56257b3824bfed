#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "presentation/effect/effect_particle.h"

// The blocks of particle slots that the pools of ended instances handed back, kept by size
// for the next pools to take: effects come and go by the thousand (one with every shot), and
// each would otherwise ask the heap for its blocks and give them back a few hundred frames
// later. Every slot of a block handed back is empty. Sizes are powers of two up to
// kLargestBlock; the store holds no more than was once in use at the same time, and gives it
// all back to the heap when it goes.
class EffectParticleBlockStore {
public:
    using Slot = std::optional<EffectParticle>;
    using Block = std::unique_ptr<Slot[]>;

    static constexpr std::size_t kLargestBlock = 64;

    EffectParticleBlockStore();
    ~EffectParticleBlockStore();

    EffectParticleBlockStore(const EffectParticleBlockStore&) = delete;
    EffectParticleBlockStore& operator=(const EffectParticleBlockStore&) = delete;

    // A block of size empty slots: the one handed back last of that size, or a new one.
    Block Take(std::size_t size);
    void Give(Block block, std::size_t size);

    std::size_t GetStoredCount(std::size_t size) const { return stored_[SizeClass(size)].size(); }

private:
    static std::size_t SizeClass(std::size_t size) { return static_cast<std::size_t>(std::countr_zero(size)); }

    std::array<std::vector<Block>, std::countr_zero(kLargestBlock) + 1> stored_;
};
