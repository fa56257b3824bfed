/*
 * Keeps tracked effects with one word each: SetPause forwards to the live ones, and Prune drops
 * the dead ones and moves those with a non-zero word to a given matrix.
 */
#include "presentation/effect/effect_handle_list.h"

void EffectHandleList::Add(EffectInstance* effect, std::uint32_t attachment)
{
    if (effect == nullptr)
        return;
    entries_.push_back({TrackingPtr<EffectInstance>(effect), attachment});
}

void EffectHandleList::SetPause(bool pause)
{
    for (Entry& entry : entries_) {
        if (entry.effect)
            entry.effect->SetPause(pause);
    }
}

void EffectHandleList::Prune(const Matrix* follow)
{
    entries_.remove_if([](const Entry& entry) { return !entry.effect; });
    if (follow == nullptr)
        return;
    for (Entry& entry : entries_) {
        // Each entry left here has a live effect, since the dead ones were removed just above.
        if (entry.attachment != 0)
            entry.effect->SetMatrix(*follow);
    }
}
