/*
 * Runs the enemy guard. InitKind fills energy from the block, and OnHit routes each touched body.
 * Blade and spear hits go through WearDown, which subtracts their attack value times Defense and
 * breaks the shield when nothing is left. Break tells the owner, plays the break effect and erases
 * the shield.
 */
#include "gameplay/attack/attack_shield.h"

#include <algorithm>

#include "gameplay/attack/attack_data.h"
#include "gameplay/attack/attack_manager.h"
#include "gameplay/attack/attack_world.h"
#include "gameplay/attack/melee_world.h"
#include "gameplay/collision/collide_hit.h"
#include "gameplay/collision/collide_shape_point.h"

bool AttackShield::FollowsOwner() const
{
    return block_->attach;
}

bool AttackShield::IsHidden() const
{
    return block_->hide;
}


void AttackShield::InitKind()
{
    block_ = Data()->KindBlock<AttackShieldData>();
    energy_ = block_->energy;
}

float AttackShield::OutMargin() const
{
    return block_->radius;
}

std::unique_ptr<CollideShape> AttackShield::CreateShape()
{
    return std::make_unique<CollideShapePoint>(block_->radius);
}

void AttackShield::Break()
{
    // A Break after the erase does nothing, so the message and effect come once.
    if (IsEnded())
        return;
    TellOwner("Break");
    PlayEffect(block_->break_effect);
    Erase();
}

void AttackShield::WearDown(float amount, const CollideHit& hit)
{
    // Clamped at 0. With energy 10 and Defense 3, an attack of 4 leaves 0 and breaks the shield;
    // an attack of 2 leaves 4.
    energy_ = std::max(energy_ - amount * block_->defense, 0.0f);
    // Written as !(> 0) so that a NaN energy also breaks.
    if (!(energy_ > 0)) {
        Break();
        return;
    }
    // Only the blade makes the owner hear "Repulse"; spear wear is silent.
    if (hit.other->kind == COLLISION_KIND_PLAYER_BLADE)
        TellOwner("Repulse");
    PlayEffectAt(Data()->hit_effect, hit.ContactTransform());
}

bool AttackShield::OnHit(const CollideHit& hit)
{
    AttackWorld& world = Manager().World();
    MeleeWorld& melee = MeleeWorldOf(world);
    const CollideInfo& other = *hit.other;
    switch (other.kind) {
    case COLLISION_KIND_PLAYER:
        if (world.HitPlayer(other, Data()->damage, KnockBack(hit.normal)))
            PlayEffectAt(Data()->hit_effect, hit.ContactTransform());
        break;
    case COLLISION_KIND_PLAYER_BLADE:
        // A smash gets no repulse and breaks the shield outright; a plain swing is repulsed and
        // wears it down.
        if (world.IsSmashing(other)) {
            world.HitBlade(other, Data()->exhaust, false, hit.contact);
            Break();
        } else {
            world.HitBlade(other, Data()->exhaust, true, hit.contact);
            WearDown(melee.BladeRepulseAttack(other), hit);
        }
        break;
    case COLLISION_KIND_PLAYER_SPEAR:
        world.HitSpear(other, Data()->exhaust, hit.contact);
        WearDown(melee.SpearAttack(other), hit);
        break;
    case COLLISION_KIND_PLAYER_RULER:
        Break();
        break;
    default:
        break;
    }
    return true;
}
