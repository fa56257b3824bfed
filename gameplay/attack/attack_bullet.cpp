/*
 * Moves a shot each frame along its heading, optionally turning it. Its speed is drawn at init and
 * shrinks by the decel factor every frame. HitResult applies each hit to the other side and
 * returns a set of show, erase and appear bits, and OnHit turns those bits into an effect, an
 * Appear attack or erasure. Time keys and their lerps overwrite speed and turn rate directly. Kind
 * values are read through virtual accessors over the bullet block, which a subclass may override
 * with its own block.
 */
#include "gameplay/attack/attack_bullet.h"

#include "engine/core/angle.h"
#include "engine/core/prefetch.h"
#include "gameplay/attack/attack_data.h"
#include "gameplay/attack/attack_manager.h"
#include "gameplay/attack/attack_world.h"
#include "gameplay/collision/collide_hit.h"
#include "gameplay/collision/collide_shape_line.h"
#include "gameplay/collision/collide_shape_point.h"
#include "gameplay/item/ground.h"

namespace {

// Bits combine. SHOW plays the hit effect, or fires Appear when APPEAR is also set and an Appear
// key exists. ERASE plays the end effect and erases the shot.
enum HIT_BITS : int {
    HIT_SHOW = 1,
    HIT_ERASE = 2,
    HIT_APPEAR = 4,
};

}  // namespace

void AttackBullet::InitKind()
{
    block_ = Data()->KindBlock<AttackBulletData>();
    Tov::XORRand& random = Manager().Random();
    // Speed and turn rate are each drawn between base minus spread and base plus spread, e.g.
    // speed 5 with spread 1 gives a value from 4 to 6.
    speed_ = random.Range(block_->speed - block_->speed_spread, block_->speed + block_->speed_spread);
    rot_speed_ = random.Range(block_->rot_speed - block_->rot_speed_spread, block_->rot_speed + block_->rot_speed_spread);
}

void AttackBullet::MoveKind()
{
    Matrix moved = Transform();
    // A zero turn rate skips the angle work; otherwise the new heading is the current heading plus
    // rot_speed_.
    if (rot_speed_ != 0)
        moved.SetRotation(VectorAngleXY(moved.m[3], moved.m[4]) + rot_speed_);
    // m[3], m[4] hold the heading and m[6], m[7] the position, so the position advances along the
    // heading by speed_.
    moved.m[6] += moved.m[3] * speed_;
    moved.m[7] += moved.m[4] * speed_;
    // Decel is applied after the move, so the first frame uses the full speed: from 10 with decel
    // 0.9 the steps are 10, 9, 8.1.
    speed_ *= block_->decel;
    SetMatrix(moved);
}

void AttackBullet::PrefetchUpdate(int step) const
{
    Attack::PrefetchUpdate(step);
    const Matrix& at = Transform();
    // Step 0 prefetches one span that starts at speed_ and is sized to cover speed_, rot_speed_
    // and block_. A shot that does not turn stops after step 0.
    if (step == 0)
        PrefetchBytes(&speed_, sizeof speed_ + sizeof rot_speed_ + sizeof block_);
    else if (rot_speed_ == 0)
        return;
    else if (step == 1)
        PrefetchVectorAngleXY(at.m[3], at.m[4]);
    else
        PrefetchSinCos(VectorAngleXY(at.m[3], at.m[4]) + rot_speed_);
}

void AttackBullet::OnEnd()
{
    // Ending by time fires Appear and then the end effect, while leaving the field (OnOut) plays
    // only the end effect.
    FireAttack(AppearKey());
    PlayEffect(EndEffectKey());
}

void AttackBullet::OnOut()
{
    PlayEffect(EndEffectKey());
}

float AttackBullet::OutMargin() const
{
    return Radius() + Length() + OutRadius();
}

std::unique_ptr<CollideShape> AttackBullet::CreateShape()
{
    // The capsule reaches Length behind the origin and FrontLength ahead of it, and a zero Length
    // gives a circle.
    if (Length() != 0)
        return std::make_unique<CollideShapeLine>(-Length(), FrontLength(), Radius());
    return std::make_unique<CollideShapePoint>(Radius());
}

void AttackBullet::SetLength(float length)
{
    // Sets extent 0 of the probe's shape, and does nothing while there is no probe.
    if (Probe())
        Probe()->GetShape()->SetExtent(0, length);
}

int AttackBullet::HitResult(const CollideHit& hit)
{
    AttackWorld& world = Manager().World();
    const AttackData& data = *Data();
    switch (hit.other->kind) {
    case COLLISION_KIND_PLAYER:
        // A fighter hit that the world refuses leaves the shot untouched.
        if (!world.HitPlayer(*hit.other, data.damage, KnockBack(hit.normal)))
            return 0;
        // A piercing shot shows the hit and fires Appear but keeps flying.
        return IsPierce() ? HIT_SHOW | HIT_APPEAR : HIT_SHOW | HIT_ERASE | HIT_APPEAR;
    case COLLISION_KIND_PLAYER_BLADE:
        world.HitBlade(*hit.other, data.exhaust, IsRepulsible(), hit.contact);
        // A blade always erases the shot and scores BulletErase at the attack's score rate.
        world.ScoreEvent(SCORE_EVENT_BULLET_ERASE, data.score_rate);
        return HIT_SHOW | HIT_ERASE;
    case COLLISION_KIND_PLAYER_SPEAR:
        world.HitSpear(*hit.other, data.exhaust, hit.contact);
        return HIT_SHOW | HIT_ERASE;
    case COLLISION_KIND_PLAYER_RULER:
        // A piercing shot that meets a ruler is erased with no hit effect.
        return IsPierce() ? HIT_ERASE : HIT_SHOW | HIT_ERASE;
    case COLLISION_KIND_GROUND: {
        // A piercing shot passes through ground, and the ground plays no effect either.
        if (IsPierce())
            return 0;
        const Ground& ground = *static_cast<const Ground*>(hit.other->owner);
        ground.PlayHitEffect(hit.ContactTransform());
        // APPEAR is always set here. For example, ground with a hit effect but no erase gives
        // SHOW|APPEAR, so the shot fires Appear or shows the hit and then flies on.
        return HIT_APPEAR | (ground.AttackHitEffect() ? HIT_SHOW : 0) | (ground.AttackErase() ? HIT_ERASE : 0);
    }
    default:
        return 0;
    }
}

bool AttackBullet::OnHit(const CollideHit& hit)
{
    const int result = HitResult(hit);
    if (result & HIT_SHOW) {
        // Appear replaces the hit effect; without an Appear key the hit effect plays at the
        // reversed contact transform.
        if ((result & HIT_APPEAR) && !AppearKey().IsZero())
            FireAttack(AppearKey());
        else
            PlayEffectAt(Data()->hit_effect, hit.ReverseContactTransform());
    }
    if (result & HIT_ERASE) {
        PlayEffect(EndEffectKey());
        Erase();
        // Returns false once the shot is erased and true while it stays alive.
        return false;
    }
    return true;
}

void AttackBullet::ApplyKey(int track, const ATTACK_TIME_KEY_PARAM& value)
{
    // Speed and turn-rate keys overwrite the live values, and every other track goes to Attack.
    if (track == ATTACK_TIME_KEY_SPEED)
        speed_ = value.Float();
    else if (track == ATTACK_TIME_KEY_ROT_SPEED)
        rot_speed_ = value.Float();
    else
        Attack::ApplyKey(track, value);
}

void AttackBullet::ApplyLerp(int track, const ATTACK_TIME_KEY_PARAM& from, const ATTACK_TIME_KEY_PARAM& to, float t)
{
    // The interpolated float is computed before the track is checked; tracks passed on to Attack
    // receive from, to and t unchanged.
    const float value = LerpFloat(from, to, t);
    if (track == ATTACK_TIME_KEY_SPEED)
        speed_ = value;
    else if (track == ATTACK_TIME_KEY_ROT_SPEED)
        rot_speed_ = value;
    else
        Attack::ApplyLerp(track, from, to, t);
}

ShortKey AttackBullet::AppearKey() const
{
    return block_->appear;
}

bool AttackBullet::IsPierce() const
{
    return block_->pierce;
}

float AttackBullet::Radius() const
{
    return block_->radius;
}

float AttackBullet::Length() const
{
    return block_->length;
}

float AttackBullet::FrontLength() const
{
    return block_->front_length;
}

float AttackBullet::OutRadius() const
{
    return block_->out_radius;
}

ShortKey AttackBullet::EndEffectKey() const
{
    return block_->end_effect;
}
