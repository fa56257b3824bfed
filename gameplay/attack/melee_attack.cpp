/*
 * Holds the owning enemy through a tracking pointer and passes events to it unless the attack's
 * data sets not_notify.
 */
#include "gameplay/attack/melee_attack.h"

#include "gameplay/attack/attack_data.h"
#include "gameplay/enemy/enemy.h"

MeleeAttack::~MeleeAttack()
{
    owner_.Reset();
}

void MeleeAttack::SetOwner(Enemy* owner)
{
    owner_.Assign(owner);
}

void MeleeAttack::TellOwner(const ShortKey& event)
{
    if (Enemy* enemy = owner_.Get(); enemy && !Data()->not_notify)
        enemy->OnEvent(event);
}
