/*
 * Runs the beam attack. InitKind takes the laser block and sets the visible length to the block's
 * full length. Each hit of a frame goes through OnHit, which ignores hits past the current length,
 * asks HitResult what the body does to the beam, plays the hit effect and shortens length_ at a
 * cut. MoveKind then scales the drawn beam to that cut length and restores the full length for the
 * next frame's hits.
 */
#include "gameplay/attack/attack_laser.h"

#include "gameplay/attack/attack_data.h"
#include "gameplay/attack/attack_manager.h"
#include "gameplay/attack/attack_world.h"
#include "gameplay/collision/collide_hit.h"
#include "gameplay/collision/collide_shape_line.h"
#include "gameplay/item/ground.h"

namespace {

// NONE leaves the beam whole with no effect; SHOW plays the hit effect and the beam goes on; CUT
// plays it and ends the beam at the hit's distance.
enum LASER_HIT : int {
    LASER_HIT_NONE = 0,
    LASER_HIT_SHOW = 1,
    LASER_HIT_CUT = 2,
};

}  // namespace

bool AttackLaser::FollowsOwner() const
{
    return block_->attach;
}

void AttackLaser::InitKind()
{
    block_ = Data()->KindBlock<AttackLaserData>();
    length_ = block_->length;
}

void AttackLaser::MoveKind()
{
    if (EffectInstance* effect = AttachedEffect()) {
        // A negative length is drawn as 0. For example, a beam cut at 250 scales both emitters by
        // 0.25 along their length.
        const float scale = (length_ > 0 ? length_ : 0) / kDrawnLengthAtScaleOne;
        effect->SetParticleScale("Laser", 1.0f, scale);
        effect->SetParticleScale("Laser2", 1.0f, scale);
    }
    // Restored after drawing, so the next frame's hits are measured against the whole beam again
    // and not against the old cut.
    length_ = block_->length;
}

std::unique_ptr<CollideShape> AttackLaser::CreateShape()
{
    return std::make_unique<CollideShapeLine>(0.0f, block_->length, block_->radius);
}

int AttackLaser::HitResult(const CollideHit& hit)
{
    AttackWorld& world = Manager().World();
    const AttackData& data = *Data();
    switch (hit.other->kind) {
    case COLLISION_KIND_PLAYER:
        // A fighter who did not take the hit leaves the beam whole.
        if (!world.HitPlayer(*hit.other, data.damage, KnockBack(hit.normal)))
            return LASER_HIT_NONE;
        return block_->pierce ? LASER_HIT_SHOW : LASER_HIT_CUT;
    case COLLISION_KIND_PLAYER_BLADE:
        world.HitBlade(*hit.other, data.exhaust, !world.IsSmashing(*hit.other) && IsRepulsible(), hit.contact);
        return LASER_HIT_CUT;
    case COLLISION_KIND_PLAYER_SPEAR:
        world.HitSpear(*hit.other, data.exhaust, hit.contact);
        return LASER_HIT_CUT;
    case COLLISION_KIND_PLAYER_RULER:
        // A ruler at or behind the beam's origin erases the whole laser; anywhere else it only
        // cuts the beam there.
        if (hit.distance <= 0)
            Erase();
        return LASER_HIT_CUT;
    case COLLISION_KIND_GROUND: {
        // The body's owner is taken as a Ground. Erasing ground cuts the beam; other ground only
        // shows the effect when it asks for one.
        const Ground& ground = *static_cast<const Ground*>(hit.other->owner);
        ground.PlayHitEffect(hit.ContactTransform());
        if (ground.AttackErase())
            return LASER_HIT_CUT;
        return ground.AttackHitEffect() ? LASER_HIT_SHOW : LASER_HIT_NONE;
    }
    default:
        return LASER_HIT_NONE;
    }
}

bool AttackLaser::OnHit(const CollideHit& hit)
{
    // Relies on hits arriving nearest first. After a cut at 300, a later hit at 450 returns here.
    if (hit.distance > length_)
        return false;
    const int result = HitResult(hit);
    if (result != LASER_HIT_NONE)
        PlayEffectAt(Data()->hit_effect, hit.ContactTransform());
    if (result == LASER_HIT_CUT) {
        // For example, a cut at distance 300 of a 1000-long beam leaves 300 to draw next frame.
        length_ = hit.distance;
        return false;
    }
    return true;
}
