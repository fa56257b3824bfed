/*
 * Opens, finds, closes and removes the ruler's HUD ring through the fighter's indicate manager.
 * Each call does nothing when the play has no HUD.
 */
#include "gameplay/player/ruler_ring.h"

#include "gameplay/player/overdrive_fighter.h"
#include "presentation/hud/indicate.h"
#include "presentation/hud/indicate_manager.h"

namespace RulerRing {

Indicate* Find(OverdriveFighter& fighter)
{
    IndicateManager* hud = fighter.Hud();
    return hud ? hud->Find(kName) : nullptr;
}

void Open(OverdriveFighter& fighter, const Matrix& at)
{
    IndicateManager* hud = fighter.Hud();
    if (!hud)
        return;
    // The ring is first opened from the fighter's indicate data, then looked up again to set its
    // transform and open it. If it can't be found, it is left unplaced.
    hud->Open(kName, fighter.FindIndicate(kName));
    if (Indicate* ring = hud->Find(kName)) {
        ring->SetMatrix(at);
        ring->Open();
    }
}

void Close(OverdriveFighter& fighter)
{
    if (Indicate* ring = Find(fighter))
        ring->Close(true);
}

void Remove(OverdriveFighter& fighter)
{
    if (IndicateManager* hud = fighter.Hud())
        hud->Remove(kName);
}

}  // namespace RulerRing
