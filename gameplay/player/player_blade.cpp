/*
 * Runs the player's blade: a line-shaped body, enabled only while a swing is out, and a probe,
 * both following the fighter's blade bone, plus an energy gauge and a three-phase cycle (idle,
 * charging, swinging) that Update steps once a frame. The fighter starts charges and swings, ends
 * them with Stop, Reset or Crash, and routes each probe hit back through DeliverBladeHit to
 * HitEnemyBySwing, HitAttack or HitGround. Every hit spends gauge energy through ExhaustOnHit,
 * which also detects a crash and counts repulses; items, effects and score go out through the
 * fighter. Entering a ruler refills the gauge, and ruler mode changes the effect and the blade's
 * size.
 */
#include "gameplay/player/player_blade.h"

#include <algorithm>
#include <string>

#include "engine/core/angle.h"
#include "engine/core/float_math.h"
#include "gameplay/collision/collide_hit.h"
#include "gameplay/collision/collide_info.h"
#include "gameplay/collision/collide_kernels.h"
#include "gameplay/collision/collide_object.h"
#include "gameplay/collision/collide_probe.h"
#include "gameplay/collision/collide_shape_line.h"
#include "gameplay/player/blade_fighter.h"
#include "gameplay/player/blade_hud.h"
#include "gameplay/player/count_down.h"
#include "gameplay/player/fighter_parts.h"
#include "gameplay/player/player_data.h"

namespace {

// The spread of the angle at which a hit effect is shown.
constexpr float kHitAngleSpread = kPi / 12;

// A count of items from a product of file numbers, truncated; none below one.
int ItemCount(float count)
{
    // The max keeps a negative product from giving a negative count.
    return std::max(SaturateToInt(count), 0);
}

Vec2 Scaled(const Vec2& v, float factor)
{
    return Vec2(v.x * factor, v.y * factor);
}

}  // namespace

// Without a blade bone the shapes start at the identity. An early return leaves the probe unmade,
// which MakePlayerBlade checks through IsMade.
PlayerBlade::PlayerBlade(BladeFighter& fighter, const BladeBlock& data)
    : fighter_(fighter), data_(data), gauge_(&data.energy)
{
    if (!fighter_.FindBladeBone(transform_))
        transform_ = Matrix::kIdentity;
    body_ = NewBodyOrFatal<CollideShapeLine>(COLLISION_GROUP_PLAYER_BLADE, data_.length, data_.radius);
    if (!body_)
        return;
    body_->SetEnabled(false);
    // Tags the body as a player blade pointing back at this blade, so whatever it touches can find
    // it.
    body_->Info() = CollideInfo{COLLISION_KIND_PLAYER_BLADE, this};
    body_->SetMatrix(&transform_);
    probe_ = NewProbeOrFatal<CollideShapeLine>(data_.length, data_.radius);
    if (!probe_)
        return;
    // The probe reports contacts only, and only against kProbeGroups.
    probe_->SetResultFlags(COLLIDE_RESULT_CONTACT);
    probe_->SetGroupMask(kProbeGroups);
    probe_->SetMatrix(&transform_);
}

// Null on any failed allocation or part, so a caller needs only a null check.
std::unique_ptr<PlayerBlade> MakePlayerBlade(BladeFighter& fighter, const BladeBlock& data)
{
    std::unique_ptr<PlayerBlade> blade = NewOrFatal<PlayerBlade>(fighter, data);
    if (!blade || !blade->IsMade())
        return nullptr;
    return blade;
}

// Stops the running effect so it does not outlive the blade.
PlayerBlade::~PlayerBlade()
{
    if (effect_)
        effect_->Stop();
}

// A smash outranks ruler mode, so a smash inside a ruler uses the smash sizes. Body and probe
// always get the same length and radius.
void PlayerBlade::UpdateShape()
{
    float length = data_.length;
    float radius = data_.radius;
    if (smash_) {
        length = data_.smash.length;
        radius = data_.smash.radius;
    } else if (in_ruler_) {
        length = data_.ruler_length;
        radius = data_.ruler_radius;
    }
    for (CollideShape* shape : {body_->GetShape(), probe_->GetShape()}) {
        if (shape) {
            shape->SetLength(length);
            shape->SetRadius(radius);
        }
    }
}

// Update dereferences body_ and probe_, so only a blade from MakePlayerBlade is updated. Ruler
// mode is settled first so the gauge step, the phase step and the effect all see the current mode.
// The phase counter is raised last, so a phase entered during the step reads 1 on the next Update.
void PlayerBlade::Update()
{
    UpdateRulerMode();
    gauge_.Step(phase_ == PHASE_CHARGING);
    // The shapes keep a copy of the matrix they are given, so they are placed again each frame.
    fighter_.FindBladeBone(transform_);
    body_->SetMatrix(&transform_);
    probe_->SetMatrix(&transform_);
    switch (phase_) {
    case PHASE_IDLE:
        IdleStep();
        break;
    case PHASE_CHARGING:
        ChargingStep();
        break;
    case PHASE_SWINGING:
        SwingingStep();
        break;
    }
    FollowVisibility();
    UpdateEffect();
    if (hud_)
        BladeHud::Show(*this, data_, *hud_, fighter_.StateCounter());
    refusal_blink_ = CountDown(refusal_blink_);
    ++phase_counter_;
}

void PlayerBlade::UpdateRulerMode()
{
    // in_ruler_ still holds the old mode here: entering starts the ruler effect and refills the
    // gauge, and leaving goes back to the normal effect.
    if (fighter_.IsInsideRuler() == in_ruler_)
        return;
    if (effect_)
        effect_->Stop();
    if (!in_ruler_) {
        StartEffect(data_.ruler_effect);
        gauge_.Refill();
    } else {
        StartEffect(data_.effect);
    }
    in_ruler_ = fighter_.IsInsideRuler();
}

void PlayerBlade::StartEffect(const ShortKey& key)
{
    effect_.Assign(fighter_.CreateEffect(key, transform_));
}

// An empty effect_ (CreateEffect gave nothing) is retried only once the current phase's counter
// passes 1.
void PlayerBlade::UpdateEffect()
{
    if (!effect_ && phase_counter_ > 1)
        StartEffect(data_.effect);
    if (!effect_)
        return;
    effect_->SetMatrix(transform_);
    effect_->SetColor(EffectColor());
    effect_->SetVisible(IsEffectShown());
}

// Precedence: white in a ruler or overdrive. When idle, a cancel window comes first, then an
// abnormal or uncharged gauge, then a running delay. Otherwise the color blends from the first
// color at a limit of zero to white at kFull, halfway at half the limit.
Color PlayerBlade::EffectColor() const
{
    if (in_ruler_ || fighter_.IsOverdriving())
        return Color(255, 255, 255, 255);
    if (phase_ == PHASE_IDLE) {
        if (gauge_.IsNormal() && cancel_window_ > 0)
            return Color(32, 32, 255, 255);
        if (!gauge_.IsNormal() || !gauge_.HasChargeEnergy())
            return Color(32, 32, 32, 255);
        if (delay_ > 0)
            return Color(64, 64, 64, 255);
    }
    return LerpColor(0xFF008CFF, 0xFFFFFFFF, gauge_.Limit() / BladeGauge::kFull);
}

bool PlayerBlade::IsEffectShown() const
{
    return !fighter_.IsDead() && effect_visible_;
}

void PlayerBlade::IdleStep()
{
    delay_ = CountDown(delay_);
    cancel_window_ = CountDown(cancel_window_);
    no_exhaust_ = CountDown(no_exhaust_);
    no_reload_ = CountDown(no_reload_);
    // Once the no-exhaust window runs out the peak is forgotten, so the next hit pays its full
    // exhaust.
    if (no_exhaust_ == 0)
        exhaust_peak_ = 0;
    if (gauge_.IsNormal() && gauge_.Limit() <= BladeGauge::kFloor)
        gauge_.Crash();
}

void PlayerBlade::SwingingStep()
{
    // repulsed_ lasts one frame: it is cleared here, set by ExhaustOnHit during the delivered
    // hits, or set below from a repulse that HitAttack left pending.
    repulsed_ = false;
    CollideHitList hits;
    if (probe_->Query(hits))
        for (const CollideHit& hit : hits)
            fighter_.DeliverBladeHit(*this, hit);
    if (repulse_pending_) {
        repulsed_ = true;
        repulse_pending_ = false;
    }
    // The sprite's "End" marks the swing as finished, which lets CanCharge start a new charge
    // inside a ruler.
    if (fighter_.SpriteNotify("End"))
        swing_end_reached_ = true;
}

void PlayerBlade::ChargingStep()
{
    const int counter = fighter_.StateCounter();
    // Energy is spent only outside a ruler and while the fighter's state counter is in
    // [charge_start_time, charge_time): with 10 and 30 that is frames 10 to 29.
    if (in_ruler_ || counter < data_.smash.charge_start_time || counter >= data_.smash.charge_time)
        return;
    gauge_.Use(data_.smash.charge_exhaust_energy, data_.smash.charge_exhaust_limit);
    gauge_.KeepAboveFloor();
}

void PlayerBlade::EnterPhase(PHASE phase)
{
    phase_ = phase;
    phase_counter_ = 0;
}

// The body stays disabled while charging. The direction kept here sets the push of the later
// swing's hits.
void PlayerBlade::StartCharge(const Vec2& direction)
{
    EnterPhase(PHASE_CHARGING);
    charge_direction_ = direction;
    cancel_window_ = 0;
    hit_ = false;
    smash_ = false;
    swing_end_reached_ = false;
}

// The shape is resized after smash_ is set so the enabled body has the smash sizes. Reload is
// blocked for not_reload_time.
void PlayerBlade::Swing(bool smash)
{
    RestartDelay();
    smash_ = smash;
    cancel_window_ = 0;
    hit_ = false;
    swing_end_reached_ = false;
    no_reload_ = data_.not_reload_time;
    body_->SetEnabled(true);
    UpdateShape();
    EnterPhase(PHASE_SWINGING);
}

// Leaves delay, windows and the gauge as they are; Reset clears those too.
void PlayerBlade::Stop()
{
    repulsed_ = false;
    repulse_count_ = 0;
    hit_ = false;
    smash_ = false;
    swing_end_reached_ = false;
    EnterPhase(PHASE_IDLE);
    body_->SetEnabled(false);
    UpdateShape();
}

void PlayerBlade::Reset()
{
    Stop();
    exhaust_peak_ = 0;
    repulse_pending_ = false;
    delay_ = 0;
    cancel_window_ = 0;
    no_exhaust_ = 0;
    no_reload_ = 0;
    refusal_blink_ = 0;
    // Clearing in_ruler_ makes the next Update re-enter ruler mode if the fighter is inside one,
    // restarting the ruler effect.
    in_ruler_ = false;
    gauge_.Refill();
    UpdateShape();
}

void PlayerBlade::RestartDelay()
{
    delay_ = in_ruler_ ? data_.ruler_delay : data_.normal_delay;
}

void PlayerBlade::Reload()
{
    // Items go out in proportion to the missing limit: a limit at half of kFull with
    // reload_item_num 10 gives 0.5 * 10 = 5 items.
    const float missing = 1.0f - gauge_.Limit() / BladeGauge::kFull;
    const float count = missing * static_cast<float>(data_.reload_item_num);
    fighter_.DropItems(ItemCount(count), fighter_.Position(), data_.item_speed);
    gauge_.StartReload();
}

void PlayerBlade::Cancel()
{
    // Clearing the delay lets CanCharge pass at once.
    delay_ = 0;
    cancel_window_ = 0;
    StartNoReload();
    gauge_.FillBuffer();
    fighter_.ScoreEvent(SCORE_EVENT_CANCEL, 1.0f);
}

void PlayerBlade::StartNoReload()
{
    no_reload_ = data_.not_reload_time;
}

void PlayerBlade::FollowVisibility()
{
    const std::string* value = fighter_.SpriteNotify("Blade");
    if (!value)
        return;
    // Only these two values change visibility; any other value, or no notification, keeps the last
    // choice.
    if (*value == "Visible")
        effect_visible_ = true;
    else if (*value == "Invisible")
        effect_visible_ = false;
}

bool PlayerBlade::CanCharge() const
{
    // Inside a ruler, a swing that has reached its "End" can be charged over without going idle.
    const bool free = phase_ == PHASE_IDLE || (in_ruler_ && phase_ == PHASE_SWINGING && swing_end_reached_);
    return free && gauge_.IsNormal() && gauge_.HasChargeEnergy() && delay_ < 1;
}

bool PlayerBlade::CanReload() const
{
    // Reload is allowed while energy is below the limit or below full.
    return phase_ == PHASE_IDLE && gauge_.IsNormal() &&
        (gauge_.Energy() < gauge_.Limit() || gauge_.Energy() < BladeGauge::kFull) && no_reload_ <= 0;
}

bool PlayerBlade::CanCancel() const
{
    return phase_ == PHASE_IDLE && gauge_.IsNormal() && cancel_window_ > 0;
}

float PlayerBlade::RepulseAttack() const
{
    return AttackFactor() * data_.repulse_attack;
}

int PlayerBlade::RepulseInterval() const
{
    // At least 1, so the modulo checks on repulse_count_ never divide by zero.
    return std::max(data_.repulse_interval, 1);
}

// Keeps the blade's rotation but puts the translation (m[6], m[7]) at the point.
Matrix PlayerBlade::MovedTo(const Vec2& point) const
{
    Matrix moved = transform_;
    moved.m[6] = point.x;
    moved.m[7] = point.y;
    return moved;
}

void PlayerBlade::HitEnemyBySwing(BladeTarget& enemy, const Vec2& contact)
{
    // Repulse applies only to a non-smash swing outside a ruler against a repulsible enemy. The
    // attack is chosen in the order repulse, smash, ruler, normal.
    const bool repulse = !smash_ && enemy.IsRepulsible() && !in_ruler_;
    float attack = data_.attack;
    if (repulse)
        attack = data_.repulse_attack;
    else if (smash_)
        attack = data_.smash.attack;
    else if (in_ruler_)
        attack = data_.ruler_attack;
    const Vec2 push = Scaled(charge_direction_, smash_ ? data_.smash.attack_vel : data_.attack_vel);
    const ShortKey effect = smash_ ? data_.smash.hit_effect : in_ruler_ ? data_.ruler_hit_effect : data_.hit_effect;
    const int knock_time = smash_ ? data_.smash.knockback : data_.knockback;
    HitEnemy(enemy, AttackFactor() * attack, push, knock_time, repulse, smash_, MovedTo(contact), effect);
}

bool PlayerBlade::HitEnemy(BladeTarget& enemy, float attack, const Vec2& push, int knock_time, bool repulse,
                           bool smash, const Matrix& hit, const ShortKey& effect)
{
    const bool was_knocked_back = enemy.IsKnockedBack();
    const float exhaust = enemy.Damage(attack, push, knock_time, repulse, smash);
    // A negative exhaust means the enemy did not take the blow, and the blade is left unchanged.
    if (exhaust < 0)
        return false;
    const Vec2 contact(hit.m[6], hit.m[7]);
    ExhaustOnHit(exhaust, repulse, contact);
    if (repulsed_) {
        if (!enemy.IsDead()) {
            // With an interval of 3, repulse hit effects show at counts 0, 3, 6 and so on. A dead
            // enemy gets the end effect and restarts the count.
            if (repulse_count_ % RepulseInterval() == 0)
                enemy.AddEffect(fighter_.CreateEffect(data_.repulse_hit_effect, hit));
        } else {
            enemy.AddEffect(fighter_.CreateEffect(data_.repulse_end_effect, hit));
            repulse_count_ = 0;
        }
    } else {
        const float angle = fighter_.RandomRange(-kHitAngleSpread, kHitAngleSpread);
        enemy.AddEffect(fighter_.CreateEffect(effect, Matrix::Rotation(angle).Multiplied(hit)));
        DropHitItems(exhaust, attack, contact);
    }
    // ExhaustOnHit has already raised the count, so a run of repulses scores only its first hit. A
    // combo counts when the enemy was already knocked back.
    if (repulse_count_ <= 1) {
        fighter_.ScoreEvent(SCORE_EVENT_HIT, enemy.ScoreRate());
        if (was_knocked_back)
            fighter_.ScoreEvent(SCORE_EVENT_COMBO, 1.0f);
    }
    // A hit can only shorten the delay, to at most hit_delay.
    delay_ = std::min(delay_, data_.hit_delay);
    cancel_window_ = data_.cancel_time;
    hit_ = true;
    return true;
}

// The share of the attack that the enemy paid, in items; none for an attack of 0 or less.
void PlayerBlade::DropHitItems(float exhaust, float attack, const Vec2& contact)
{
    if (!(attack > 0))
        return;
    // The count is rounded up: exhaust 3, attack 10 and hit_item_num 5 give 1.5, so 2 items. A
    // count of zero drops nothing.
    if (const int count = ItemCount(CeilFloat(exhaust / attack * static_cast<float>(data_.hit_item_num))))
        fighter_.DropItems(count, contact, data_.item_speed);
}

void PlayerBlade::ExhaustOnHit(float amount, bool repulse, const Vec2& contact)
{
    const bool was_crashed = IsCrashed();
    // No cost with an infinite blade or inside a ruler. Non-repulse hits pay only what exceeds the
    // peak: with a peak of 4, a hit of 6 costs 2 and raises the peak to 6, and a later 5 costs
    // nothing.
    if (!fighter_.IsBladeInfinite() && !in_ruler_) {
        const float exhaust = amount * (smash_ ? data_.smash.exhaust_rate : 1.0f);
        float cost = exhaust;
        if (!repulse) {
            cost = std::max(exhaust - exhaust_peak_, 0.0f);
            exhaust_peak_ = std::max(exhaust_peak_, exhaust);
        }
        if (cost > 0)
            gauge_.Exhaust(cost);
        // The window starts on the first costed hit and is not renewed by later ones.
        if (no_exhaust_ == 0)
            no_exhaust_ = data_.not_exhaust_time;
    }
    // The crash is found by comparing before and after. A crashing hit returns before the repulse
    // bookkeeping, so it never counts as a repulse.
    if (!was_crashed && IsCrashed()) {
        fighter_.CreateEffect(data_.crash_effect, transform_);
        fighter_.DropItems(data_.crash_item_num, Vec2(transform_.m[6], transform_.m[7]), data_.item_speed);
        fighter_.ScoreEvent(SCORE_EVENT_CRASH, 1.0f);
        return;
    }
    if (repulse) {
        repulsed_ = true;
        if (repulse_count_ % RepulseInterval() == 0) {
            fighter_.CreateEffect(data_.repulse_effect, MovedTo(contact));
            fighter_.DropItems(data_.repulse_item_num, contact, data_.item_speed);
        }
        ++repulse_count_;
    }
}

bool PlayerBlade::HitAttack(float exhaust, bool repulse, const Vec2& contact)
{
    // An attack hit while in a ruler is never a repulse.
    if (in_ruler_)
        repulse = false;
    ExhaustOnHit(exhaust, repulse, contact);
    // The repulse is handed to the next SwingingStep through repulse_pending_.
    if (repulsed_)
        repulse_pending_ = true;
    else
        fighter_.CreateEffect(data_.hit_effect, MovedTo(contact));
    hit_ = true;
    cancel_window_ = data_.cancel_time;
    return true;
}

void PlayerBlade::HitGround(BladeGround& ground, const Vec2& contact)
{
    const Matrix hit = MovedTo(contact);
    if (ground.ShowsAttackHits()) {
        fighter_.CreateEffect(data_.repulse_effect, hit);
        fighter_.CreateEffect(data_.repulse_hit_effect, hit);
    }
    ground.PlayHitEffect(hit);
}

// Leaves the phase as it is. The body is disabled, and the gauge crashes without the items and
// score that a crash from a hit gives.
void PlayerBlade::Crash()
{
    body_->SetEnabled(false);
    UpdateShape();
    gauge_.Crash();
    fighter_.CreateEffect(data_.crash_effect, transform_);
}
