#pragma once

#include "engine/core/short_key.h"

class FighterHud;
class IndicateBase;
class Indicate;
class PlayerShield;

// The shield on the HUD: the bar "Shield" of the World and the ring "RingShield" around the
// fighter, both red with a warning in the deadly state (no shield left).
//
// Bar: "Gauge" and "Recovery" scaled along x by their shares (kept within 0 to 1 whatever
// the recovery arithmetic gives), the count in the text bone "Num", "Deadly" shown at 0.
// Ring: the same shares as arcs and one pip "Marker0" to "Marker2" per shield left (all of
// them at 0). Whenever the open ring stands still it starts its animation again, "Deadly"
// at once in the deadly state, else "Wait" blended over 5 frames, so either repeats.
class ShieldHud {
public:
    static const ShortKey kBar;
    static const ShortKey kRing;
    static const ShortKey kDeadlyAnime;
    static const ShortKey kWaitAnime;
    static constexpr int kWaitBlendFrames = 5;

    static void ShowBar(IndicateBase& bar, const PlayerShield& shield);
    static void ShowRing(Indicate& ring, const PlayerShield& shield, const FighterHud& hud);
    // Both, for the indicators the fighter's play has; then the ring opens or closes with the HUD.
    static void Show(const PlayerShield& shield, const FighterHud& hud);
};
