/*
 * Opens or closes a ring on each call, following IsHudShown.
 */
#include "gameplay/player/fighter_hud.h"

#include "presentation/hud/indicate.h"

void OpenWithHud(Indicate& ring, const FighterHud& hud)
{
    if (hud.IsHudShown())
        ring.Open();
    else
        ring.Close(false);
}
