/*
 * Flies one spear from Launch to its end. Launch derives attack, energy and scale from the wind-up
 * item energy and gives the probe and the body a line shape each; both read transform_ by address.
 * Update moves the spear, feeds probe hits to OnHit and ends it on time or outside the field.
 * Enemy hits and enemy attacks on the body wear it down through Exhaust, which crashes it at zero
 * energy.
 */
#include "gameplay/player/player_spear.h"

#include <algorithm>

#include "engine/core/fatal_error.h"
#include "engine/core/float_math.h"
#include "gameplay/collision/collide_hit.h"
#include "gameplay/collision/collide_info.h"
#include "gameplay/collision/collide_kernels.h"
#include "gameplay/collision/collide_object.h"
#include "gameplay/collision/collide_probe.h"
#include "gameplay/collision/collide_shape_line.h"
#include "gameplay/player/blade_fighter.h"
#include "gameplay/player/overdrive_fighter.h"
#include "gameplay/player/player_data.h"
#include "gameplay/player/scaled_matrix.h"

PlayerSpear::PlayerSpear(OverdriveFighter& fighter)
    : fighter_(fighter), body_(NewOrFatal<CollideObject>()), probe_(body_ ? NewOrFatal<CollideProbe>() : nullptr)
{
}

PlayerSpear::~PlayerSpear()
{
    if (effect_)
        effect_->Stop();
}

bool PlayerSpear::Launch(const SpearBlock& data, const Matrix& transform, float item_energy)
{
    data_ = &data;
    attack_ = std::min(data.attack + item_energy * data.attack_item_rate, data.attack_max);
    energy_ = std::min(data.energy + item_energy * data.energy_item_rate, data.energy_max);
    frame_counter_ = 0;
    // Strength is the attack's share of its range, and 0 when the bounds are equal so there is no
    // division by zero. For example, attack 10, max 20, item rate 1 and item energy 5 give attack
    // 15, strength 0.5 and scale 1.25.
    const float strength = data.attack_max == data.attack ? 0.0f : (attack_ - data.attack) / (data.attack_max - data.attack);
    transform_ = ScaledMatrix(1.0f + 0.5f * strength, transform);
    effect_.Assign(fighter_.CreateEffect(data.effect, transform_));
    std::unique_ptr<CollideShapeLine> probe_shape = NewOrFatal<CollideShapeLine>(-data.length, 0.0f, data.radius);
    if (!probe_shape)
        return false;
    probe_->SetShape(std::move(probe_shape));
    probe_->SetResultFlags(COLLIDE_RESULT_CONTACT | COLLIDE_RESULT_NORMAL);
    probe_->Info() = CollideInfo{COLLISION_KIND_PLAYER_SPEAR, this};
    probe_->SetGroupMask(kProbeGroups);
    probe_->SetMatrix(&transform_);
    std::unique_ptr<CollideShapeLine> body_shape = NewOrFatal<CollideShapeLine>(-data.length, 0.0f, data.radius);
    if (!body_shape)
        return false;
    body_->SetShape(std::move(body_shape), COLLISION_GROUP_PLAYER_BLADE);
    body_->Info() = CollideInfo{COLLISION_KIND_PLAYER_SPEAR, this};
    body_->SetMatrix(&transform_);
    return true;
}

void PlayerSpear::Update()
{
    if (ended_ || !data_)
        return;
    // The spear advances by speed along the scaled local y axis. A unit axis scaled by 1.25 makes
    // speed 8 move 10 units a frame.
    transform_.m[6] += transform_.m[3] * data_->speed;
    transform_.m[7] += transform_.m[4] * data_->speed;
    probe_->SetMatrix(&transform_);
    CollideHitList hits;
    if (probe_->Query(hits))
        for (const CollideHit& hit : hits)
            if (!OnHit(hit))
                break;
    if (effect_)
        effect_->SetMatrix(transform_);
    body_->SetMatrix(&transform_);
    // Setting ended_ here makes the End below return early, so a timeout gives no crash effect or
    // items.
    if (++frame_counter_ >= data_->time)
        ended_ = true;
    if (IsOutsideField())
        End();
}

bool PlayerSpear::IsOutsideField() const
{
    const Rect field = fighter_.Field();
    const Vec2 at = MatrixPosition(transform_);
    return at.x < field.left - kFieldMargin || at.x > field.right + kFieldMargin || at.y < field.top - kFieldMargin ||
        at.y > field.bottom + kFieldMargin;
}

bool PlayerSpear::OnHit(const CollideHit& hit)
{
    if (hit.group == COLLISION_GROUP_GROUND) {
        if (BladeGround* ground = fighter_.GroundOf(hit))
            ground->PlayHitEffect(hit.ContactTransform());
    } else if (hit.group == COLLISION_GROUP_ENEMY) {
        HitEnemy(hit);
    }
    return !ended_;
}

void PlayerSpear::HitEnemy(const CollideHit& hit)
{
    BladeTarget* enemy = fighter_.TargetOf(hit);
    if (!enemy)
        return;
    const Vec2 knock(transform_.m[3] * data_->attack_vel, transform_.m[4] * data_->attack_vel);
    const float taken = enemy->Damage(attack_, knock, data_->knockback, false, true);
    // This is also false for NaN, so only damage that was actually dealt wears the spear.
    if (!(taken > 0))
        return;
    // The attack is read before Exhaust lowers attack_, so items are counted against the attack
    // that dealt the damage. For example, taken 7, attack 15 and 5 hit items give ceil(2.33) = 3.
    const float attack = attack_;
    Exhaust(taken, hit.contact, true);
    if (attack > 0) {
        const float count = CeilFloat(taken / attack * static_cast<float>(data_->hit_item_num));
        if (const int items = std::max(SaturateToInt(count), 0))
            fighter_.DropItems(items, hit.contact, data_->item_speed);
    }
}

void PlayerSpear::Exhaust(float x, const Vec2& contact, bool with_score)
{
    // Both values are clamped at 0. The with_score=false path from HitAttack can still end the
    // spear here.
    energy_ = std::max(energy_ - x * data_->energy_decay_rate, 0.0f);
    attack_ = std::max(attack_ - x * data_->attack_decay_rate, 0.0f);
    if (with_score)
        fighter_.ScoreEvent(SCORE_EVENT_SPEAR, 1.0f);
    if (energy_ <= 0) {
        End();
    } else if (with_score) {
        // The hit effect keeps the spear's rotation and scale but sits at the contact point.
        Matrix at = transform_;
        at.m[6] = contact.x;
        at.m[7] = contact.y;
        fighter_.CreateEffect(data_->hit_effect, at);
    }
}

bool PlayerSpear::HitAttack(float exhaust, const Vec2& contact)
{
    if (data_)
        Exhaust(exhaust, contact, false);
    return true;
}

void PlayerSpear::End()
{
    if (ended_ || !data_)
        return;
    fighter_.CreateEffect(data_->crash_effect, transform_);
    fighter_.DropItems(data_->crash_item_num, MatrixPosition(transform_), data_->item_speed);
    ended_ = true;
}
