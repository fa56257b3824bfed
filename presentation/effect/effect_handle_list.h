#pragma once

#include <cstdint>
#include <list>

#include "engine/core/matrix.h"
#include "engine/core/tracking_ptr.h"
#include "presentation/effect/effect_instance.h"

// The effects a game object keeps, each with one word of its own: enemies store a follow
// flag (non-zero: the effect moves with the enemy), sprite-frame bones the effect's
// placement on the bone.
class EffectHandleList {
public:
    struct Entry {
        TrackingPtr<EffectInstance> effect;
        std::uint32_t attachment = 0;
    };

    // Nothing for a null effect.
    void Add(EffectInstance* effect, std::uint32_t attachment);
    // EffectInstance::SetPause on every effect still alive.
    void SetPause(bool pause);
    // Forgets the effects that are gone; with a matrix, every remaining effect whose
    // attachment is non-zero is moved to it.
    void Prune(const Matrix* follow = nullptr);
    void Clear() { entries_.clear(); }

    std::list<Entry>& Entries() { return entries_; }
    const std::list<Entry>& Entries() const { return entries_; }
    std::size_t Size() const { return entries_.size(); }

private:
    std::list<Entry> entries_;
};
