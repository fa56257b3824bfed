#pragma once

#include <vector>

#include "engine/core/tracking_ptr.h"
#include "gameplay/attack/ruler_prey.h"

class BgmPlayer;

// The holds of every enemy ruler of a play. A fighter stays held while any ruler holds it,
// and the music stays silent while any ruler holds anyone: the first hold saves the music's
// volume and silences it, the last release gives back the volume it saved.
class RulerHolds {
public:
    // A null music player leaves the music alone.
    explicit RulerHolds(BgmPlayer* music) : music_(music) {}
    ~RulerHolds() = default;

    RulerHolds(const RulerHolds&) = delete;
    RulerHolds& operator=(const RulerHolds&) = delete;

    void Hold(RulerPrey& prey);
    // Gives back one hold; a prey that is gone (null) only gives back the music's share.
    void Release(RulerPrey* prey);

    int HoldCount() const { return holds_; }

private:
    struct Entry {
        TrackingPtr<RulerPrey> prey;
        int holds = 0;
    };

    Entry* Find(const RulerPrey* prey);

    BgmPlayer* music_;
    std::vector<Entry> entries_;
    int holds_ = 0;
    float saved_volume_ = 1.0f;
};
