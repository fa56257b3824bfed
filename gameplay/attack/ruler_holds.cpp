/*
 * Counts ruler holds per prey and in total, so Hold and Release must pair. A prey's entry clears
 * its held flag when its count reaches zero, and the total drives the music's silence.
 */
#include "gameplay/attack/ruler_holds.h"

#include <algorithm>

#include "presentation/screen/bgm_player.h"

RulerHolds::Entry* RulerHolds::Find(const RulerPrey* prey)
{
    for (Entry& entry : entries_)
        if (entry.prey.Get() == prey)
            return &entry;
    return nullptr;
}

void RulerHolds::Hold(RulerPrey& prey)
{
    if (Entry* entry = Find(&prey)) {
        ++entry->holds;
    } else {
        entries_.push_back(Entry{TrackingPtr<RulerPrey>(&prey), 1});
        prey.SetHeldByRuler(true);
    }
    if (++holds_ == 1 && music_) {
        saved_volume_ = music_->GetBaseVolume();
        music_->SetVolume(0.0f);
    }
}

void RulerHolds::Release(RulerPrey* prey)
{
    // An unmatched release leaves the counts alone instead of driving the total negative.
    if (holds_ <= 0)
        return;
    // A prey missing from the list still gives back its share of the total below.
    if (Entry* entry = prey ? Find(prey) : nullptr; entry && --entry->holds == 0)
        prey->SetHeldByRuler(false);
    // This also drops entries whose tracked pointer now reads null.
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [](const Entry& entry) { return entry.holds <= 0 || entry.prey.Get() == nullptr; }),
                   entries_.end());
    if (--holds_ == 0 && music_)
        music_->SetVolume(saved_volume_);
}
