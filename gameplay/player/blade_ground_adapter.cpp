/*
 * Passes the blade's question and its hit-effect request straight on to the wrapped ground.
 */
#include "gameplay/player/blade_ground_adapter.h"

#include "gameplay/item/ground.h"

bool BladeGroundAdapter::ShowsAttackHits() const
{
    return ground_.AttackHitEffect();
}

void BladeGroundAdapter::PlayHitEffect(const Matrix& at)
{
    ground_.PlayHitEffect(at);
}
