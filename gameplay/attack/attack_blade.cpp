/*
 * Runs an enemy blade attack. InitKind reads the blade block and its starting energy, and
 * CreateShape builds a line of the block's length and radius. Each hit resolves to one of three
 * outcomes: nothing, show an effect, or crash. OnHit then acts on that outcome. A clash with the
 * fighter's blade goes through ClashWithBlade, which may spend energy and decides whether the
 * repulse effect replaces the hit effect. Crash tells the owner, scores the erase, plays the crash
 * effect and erases the blade, and it returns early once the blade has ended.
 */
#include "gameplay/attack/attack_blade.h"

#include <algorithm>

#include "gameplay/attack/attack_data.h"
#include "gameplay/attack/attack_manager.h"
#include "gameplay/attack/attack_world.h"
#include "gameplay/attack/melee_world.h"
#include "gameplay/collision/collide_hit.h"
#include "gameplay/collision/collide_shape_line.h"
#include "gameplay/item/ground.h"

namespace {

// The outcome of one hit: OnHit plays an effect at the contact point for SHOW, calls Crash for
// CRASH and does nothing for NONE.
enum BLADE_HIT : int {
    BLADE_HIT_NONE = 0,
    BLADE_HIT_SHOW = 1,
    BLADE_HIT_CRASH = 2,
};

}  // namespace

bool AttackBlade::IsRepulsible() const
{
    return block_->repulse;
}


void AttackBlade::OnOwnerDamage(int value)
{
    // Only a damage value of zero crashes the blade; any other value leaves it running.
    if (value == 0)
        Crash();
}

void AttackBlade::InitKind()
{
    // InitKind must run before the other members, because each of them reads block_.
    block_ = Data()->KindBlock<AttackBladeData>();
    energy_ = block_->energy;
}

float AttackBlade::OutMargin() const
{
    // The margin covers the whole line plus its thickness, e.g. length 40 and radius 6 give 46.
    return block_->radius + block_->length;
}

std::unique_ptr<CollideShape> AttackBlade::CreateShape()
{
    // The line starts at the blade's origin and runs length ahead of it, with nothing behind.
    return std::make_unique<CollideShapeLine>(0.0f, block_->length, block_->radius);
}

void AttackBlade::Crash()
{
    // This guard keeps a blade from crashing twice, so the owner hears "Crash" and the score
    // counts once.
    if (IsEnded())
        return;
    TellOwner("Crash");
    Manager().World().ScoreEvent(SCORE_EVENT_BLADE_ERASE, Data()->score_rate);
    PlayEffect(block_->crash_effect);
    Erase();
}

int AttackBlade::ClashWithBlade(const CollideHit& hit, bool& repulse_effect)
{
    AttackWorld& world = Manager().World();
    MeleeWorld& melee = MeleeWorldOf(world);
    const CollideInfo& blade = *hit.other;
    // The repulse path applies only when the fighter's blade is not smashing and this blade may be
    // repulsed; every other clash takes the plain exhaust path below.
    if (!world.IsSmashing(blade) && IsRepulsible()) {
        world.HitBlade(blade, block_->repulse_exhaust, true, hit.contact);
        // Energy drops by the fighter's repulse attack, floored at zero. Starting at 10, an attack
        // of 4 leaves 6 and shows the hit; an attack of 12 leaves 0 and crashes.
        energy_ = std::max(energy_ - melee.BladeRepulseAttack(blade), 0.0f);
        // The repulse effect replaces the hit effect only while the fighter's blade has not
        // crashed.
        repulse_effect = !melee.IsBladeCrashed(blade);
        // Written as a negation so that a NaN energy also counts as spent.
        if (!(energy_ > 0))
            return BLADE_HIT_CRASH;
        TellOwner("Repulse");
        return BLADE_HIT_SHOW;
    }
    world.HitBlade(blade, Data()->exhaust, IsRepulsible(), hit.contact);
    // A smash blade crashes only against a smashing fighter blade and otherwise shows the hit.
    if (block_->smash)
        return world.IsSmashing(blade) ? BLADE_HIT_CRASH : BLADE_HIT_SHOW;
    // A blade that crashed the fighter's blade survives and shows the hit; otherwise this blade
    // crashes.
    return melee.IsBladeCrashed(blade) ? BLADE_HIT_SHOW : BLADE_HIT_CRASH;
}

bool AttackBlade::OnHit(const CollideHit& hit)
{
    AttackWorld& world = Manager().World();
    bool repulse_effect = false;
    int result = BLADE_HIT_NONE;
    switch (hit.other->kind) {
    case COLLISION_KIND_PLAYER:
        if (world.HitPlayer(*hit.other, Data()->damage, KnockBack(hit.normal)))
            result = BLADE_HIT_SHOW;
        break;
    case COLLISION_KIND_PLAYER_BLADE:
        result = ClashWithBlade(hit, repulse_effect);
        break;
    case COLLISION_KIND_PLAYER_SPEAR:
        world.HitSpear(*hit.other, Data()->exhaust, hit.contact);
        result = MeleeWorldOf(world).IsSpearEnded(*hit.other) ? BLADE_HIT_SHOW : BLADE_HIT_CRASH;
        break;
    case COLLISION_KIND_PLAYER_RULER:
        result = BLADE_HIT_CRASH;
        break;
    case COLLISION_KIND_GROUND: {
        // The ground collision's owner is read as a Ground.
        const Ground& ground = *static_cast<const Ground*>(hit.other->owner);
        result = ground.AttackHitEffect() ? BLADE_HIT_SHOW : BLADE_HIT_NONE;
        // The ground plays its own hit effect on every contact, whether or not this blade shows
        // one.
        ground.PlayHitEffect(hit.ContactTransform());
        break;
    }
    default:
        break;
    }
    if (result == BLADE_HIT_SHOW) {
        // The blade keeps its own rotation, but its translation (m[6], m[7]) is moved to the
        // contact point for the effect.
        Matrix at = Transform();
        at.m[6] = hit.contact.x;
        at.m[7] = hit.contact.y;
        PlayEffectAt(repulse_effect ? block_->repulse_effect : Data()->hit_effect, at);
    } else if (result == BLADE_HIT_CRASH) {
        Crash();
    }
    // Returns true even after a crash; the blade's end is carried by Erase inside Crash.
    return true;
}
