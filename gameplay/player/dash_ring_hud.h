#pragma once

#include "engine/core/short_key.h"
#include "engine/core/vec2.h"

class FighterHud;
class Indicate;
class PlayerDashMove;

// The ring "RingDash" around the fighter: eight markers, one per dash direction, shown while a
// dash may start (or one runs), the held direction's marker lit (blue once a charge is ready);
// the bone "Collect" grows and brightens with what is left of the item manager's auto-collect
// window.
class DashRingHud {
public:
    static const ShortKey kRing;

    // What the ring shows of a frame.
    struct Frame {
        Vec2 direction;
        bool charge_ready = false;
        float collect_rate = 0;
    };

    // The ring follows the fighter, then opens or closes with the HUD.
    static void Show(Indicate& ring, const FighterHud& hud, const PlayerDashMove& dash, const Frame& frame);

    // The marker of a direction, 0 to 7, counted from +x; -1 for none.
    static int MarkerOf(const Vec2& direction);
};
