/*
 * Runs the enemy grab. OnHit routes each touched body; a fighter's body makes Seize take hold
 * through the play's RulerHolds, reset the hold count and remember the hit direction. MoveKind
 * counts hold frames, plays the attack effect at AttackFrame, and at HitEndFrame strikes the prey
 * and finishes. Finish and OnEnd both tell the owner "Crash", and the destructor gives the hold
 * back.
 */
#include "gameplay/attack/attack_ruler.h"

#include "engine/core/angle.h"
#include "gameplay/attack/attack_data.h"
#include "gameplay/attack/attack_manager.h"
#include "gameplay/attack/attack_world.h"
#include "gameplay/attack/melee_world.h"
#include "gameplay/attack/ruler_holds.h"
#include "gameplay/attack/ruler_prey.h"
#include "gameplay/collision/collide_hit.h"
#include "gameplay/collision/collide_shape_point.h"

AttackRuler::~AttackRuler()
{
    // Release runs only when Seize took a hold, so a ruler that never held leaves RulerHolds
    // alone.
    if (music_silenced_)
        MeleeWorldOf(Manager().World()).GetRulerHolds().Release(held_.Get());
    held_.Reset();
}

bool AttackRuler::Accept(const CollideInfo& other)
{
    // Only the dash, the debug switch and the Dead and Revive states keep a fighter from being
    // grabbed; other invincibility does not.
    if (other.kind == COLLISION_KIND_PLAYER)
        return !Data()->not_player_hit && !Manager().World().IsInvincible(other, true);
    return Attack::Accept(other);
}

int AttackRuler::EndFrame() const
{
    // 0 while holding keeps the End time from running out in the middle of a hold.
    return holding_ ? 0 : Attack::EndFrame();
}


void AttackRuler::InitKind()
{
    block_ = Data()->KindBlock<AttackRulerData>();
}

float AttackRuler::OutMargin() const
{
    return block_->radius;
}

std::unique_ptr<CollideShape> AttackRuler::CreateShape()
{
    return std::make_unique<CollideShapePoint>(block_->radius);
}

void AttackRuler::MoveKind()
{
    if (!holding_)
        return;
    // A saturating count, so a very long hold cannot overflow.
    if (hold_frames_ < INT32_MAX)
        ++hold_frames_;
    RulerPrey* prey = held_.Get();
    // Without prey, the count goes on but no effect or blow happens.
    if (!prey)
        return;
    // Seize sets the count to 0 and the first MoveKind makes it 1, so the effect plays on exactly
    // the AttackFrame-th frame of the hold.
    if (hold_frames_ == block_->attack_frame)
        PlayEffectAt(block_->attack_effect, Matrix::FromPosAngle(prey->Position(), VectorAngle(hold_direction_)));
    if (hold_frames_ >= block_->hit_end_frame) {
        // The push is HitVel along the hold direction. For example, direction (0, 1) and HitVel 5
        // give (0, 5).
        prey->HitByRuler(Data()->damage,
                         Vec2(hold_direction_.x * Data()->hit_vel, hold_direction_.y * Data()->hit_vel));
        Finish();
    }
}

void AttackRuler::Finish()
{
    // Once ended, Finish does nothing, so a repeat call does not tell "Crash" or play the effect
    // again.
    if (IsEnded())
        return;
    TellOwner("Crash");
    PlayEffect(Data()->hit_effect);
    Erase();
}

void AttackRuler::OnEnd()
{
    TellOwner("Crash");
    PlayEffect(Data()->hit_effect);
}

void AttackRuler::Seize(const CollideHit& hit)
{
    // Only the first fighter is held; touches while holding change nothing.
    if (holding_)
        return;
    MeleeWorld& melee = MeleeWorldOf(Manager().World());
    RulerPrey* prey = melee.PreyOf(*hit.other);
    if (!prey)
        return;
    melee.GetRulerHolds().Hold(*prey);
    music_silenced_ = true;
    holding_ = true;
    hold_frames_ = 0;
    held_.Assign(prey);
    hold_direction_ = HitDirection(hit.normal);
}

bool AttackRuler::OnHit(const CollideHit& hit)
{
    MeleeWorld& melee = MeleeWorldOf(Manager().World());
    switch (hit.other->kind) {
    case COLLISION_KIND_PLAYER:
        Seize(hit);
        break;
    case COLLISION_KIND_PLAYER_BLADE:
        melee.CrashBlade(*hit.other);
        break;
    case COLLISION_KIND_PLAYER_SPEAR:
        melee.EndSpear(*hit.other);
        break;
    case COLLISION_KIND_PLAYER_RULER:
        melee.EndRuler(*hit.other);
        Finish();
        break;
    default:
        break;
    }
    return true;
}
