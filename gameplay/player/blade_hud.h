#pragma once

#include "engine/core/short_key.h"

class FighterHud;
class IndicateBase;
class Indicate;
class PlayerBlade;
struct BladeBlock;

// The blade's gauge on the HUD: the bar "Blade" of the World and the ring "RingBlade" around
// the fighter. Every share shown is kept within 0 to 1 (a divisor of 0 or less shows 0).
//
// Bar: the bones "Blue" (energy), "Cancel" (the cancel buffer), "Red" (the red ratio) and
// "BaseLimit" (the limit) are scaled along x by their share; the marker "Limit" stands at
// the limit. Ring: the same shares as arcs, the cancel arc beyond the energy arc, the spins
// "Cancel" (at the energy's end) and "Limit"; "Base" reddens with a refused charge; "Delay"
// shrinks from full to half size while the cancel window, the delay or a charge runs.
class BladeHud {
public:
    static const ShortKey kBar;
    static const ShortKey kRing;

    static void ShowBar(IndicateBase& bar, const PlayerBlade& blade);
    // The fighter's state counter times the charge.
    static void ShowRing(Indicate& ring, const PlayerBlade& blade, const BladeBlock& data, const FighterHud& hud,
                         int state_counter);
    // Both, for the indicators the fighter's play has; then the ring opens or closes with the HUD.
    static void Show(const PlayerBlade& blade, const BladeBlock& data, const FighterHud& hud, int state_counter);

private:
    static void ShowDelay(Indicate& ring, const PlayerBlade& blade, const BladeBlock& data, int state_counter);
};
