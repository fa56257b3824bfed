/*
 * Tracks the gauge, the stock count, the recovery and several frame timers. Damage and Break spend
 * them, Regen and ItemRegen refill them, and Update counts the timers down each frame and ends a
 * break when its time runs out. ShowEffect ends the previous effect before making the next, so
 * only one shield effect is tracked, and Update moves it onto the fighter.
 */
#include "gameplay/player/player_shield.h"

#include <algorithm>

#include "gameplay/player/count_down.h"
#include "gameplay/player/hud_ratio.h"
#include "gameplay/player/player_data.h"
#include "gameplay/player/shield_fighter.h"
#include "gameplay/player/shield_hud.h"

PlayerShield::PlayerShield(ShieldFighter& fighter, const ShieldBlock& data) : fighter_(fighter), data_(data) {}

PlayerShield::~PlayerShield()
{
    if (effect_)
        effect_->End();
}

void PlayerShield::Damage(float amount)
{
    // With no-damage on, the gauge is kept, but the hit still scores, resets the no-damage time
    // and gets the hit reactions.
    if (!fighter_.IsNodamage())
        gauge_ = std::max(gauge_ - amount, 0.0f);
    fighter_.ScoreEvent(SCORE_EVENT_DAMAGE, 1.0f);
    fighter_.ResetNoDamageTime();
    // A hit that empties the gauge (a gauge of 30 hit for 40) breaks the shield instead of giving
    // the normal hit reaction.
    if (gauge_ <= 0) {
        Break();
        return;
    }
    invincible_ = data_.damage_invincible;
    no_move_ = data_.damage_no_move;
    ShowEffect(data_.hit_effect);
    // A hit inside the window of the previous one scores a serial-damage event, and every hit
    // reopens the window.
    if (serial_damage_ > 0)
        fighter_.ScoreEvent(SCORE_EVENT_SERIAL_DAMAGE, 1.0f);
    serial_damage_ = data_.serial_damage_time;
}

void PlayerShield::Break()
{
    state_ = STATE_BROKEN;
    break_time_ = data_.break_time;
    invincible_ = data_.break_invincible;
    no_move_ = 0;
    serial_damage_ = 0;
    // Infinite shields break without losing stock or raising the break number; otherwise the break
    // number saturates on overflow and is capped at break_num_max.
    if (!fighter_.IsShieldInfinite()) {
        count_ = std::max(count_ - 1, 0);
        break_number_ = std::min(AddSaturated(break_number_, 1), data_.break_num_max);
    }
    gauge_ = count_ > 0 ? kFull : 0;
    ShowEffect(data_.break_effect);
    fighter_.DropItems(data_.break_item_num, fighter_.Position(), data_.item_speed);
    fighter_.ScoreEvent(SCORE_EVENT_BREAK, 1.0f);
}

// Two stages: the gauge fills while below full, but only with stock left; after that the recovery
// fills while the gauge is full and the stock is below three. Each stage consumes use_regen_energy
// and passes the rest on (x 5 with use 3 passes 2). In the deadly state neither branch runs, so
// passive energy passes through untouched.
float PlayerShield::Regen(float x)
{
    if (count_ > 0 && gauge_ < kFull) {
        gauge_ = std::min(gauge_ + x * data_.normal_regen, kFull);
        return std::max(x - data_.use_regen_energy, 0.0f);
    }
    if (gauge_ >= kFull && count_ < kMaxCount) {
        // The break penalty is subtracted on every call: x 1 with normal_recovery 2 and 3 breaks
        // at rate 0.5 adds 0.5.
        recovery_ = std::min(recovery_ + x * data_.normal_recovery - break_number_ * data_.break_num_decay_rate, kFull);
        x = std::max(x - data_.use_regen_energy, 0.0f);
        CheckRecovery();
        return x;
    }
    return x;
}

float PlayerShield::ItemRegen(float x)
{
    if (count_ > 0 && gauge_ < kFull) {
        gauge_ = std::min(gauge_ + x * data_.item_regen, kFull);
        return std::max(x - data_.use_regen_energy, 0.0f);
    }
    // Unlike Regen, items also fill the recovery in the deadly state, where the gauge is 0.
    if (count_ == 0 || (gauge_ == kFull && count_ < kMaxCount)) {
        recovery_ = std::min(recovery_ + x * data_.item_recovery, kFull);
        CheckRecovery();
        return std::max(x - data_.use_regen_energy, 0.0f);
    }
    return x;
}

// Full recovery wins back a shield: the gauge is refilled if the fighter was deadly, the recovery
// restarts at 0, and auto-collect starts.
void PlayerShield::CheckRecovery()
{
    if (recovery_ < kFull)
        return;
    if (count_ == 0)
        gauge_ = kFull;
    recovery_ = 0;
    count_ = std::min(count_ + 1, kMaxCount);
    fighter_.StartAutoCollect();
    ShowEffect(data_.recovery_effect);
}

void PlayerShield::ShowEffect(const ShortKey& key)
{
    if (effect_)
        effect_->End();
    effect_.Assign(fighter_.CreateEffect(key, Matrix::FromPosAngle(fighter_.Position(), 0)));
}

void PlayerShield::Update()
{
    if (effect_)
        effect_->SetMatrix(Matrix::FromPosAngle(fighter_.Position(), 0));
    invincible_ = CountDown(invincible_);
    no_move_ = CountDown(no_move_);
    serial_damage_ = CountDown(serial_damage_);
    if (state_ == STATE_BROKEN) {
        break_time_ = CountDown(break_time_);
        // The break ends on the update where its countdown reaches 0.
        if (break_time_ == 0)
            EndBreak();
    }
    if (hud_)
        ShieldHud::Show(*this, *hud_);
}

void PlayerShield::EndBreak()
{
    break_time_ = 0;
    fighter_.AttractAllItems();
    state_ = STATE_NORMAL;
}

void PlayerShield::Reset()
{
    // Leaves the serial-damage window, the effect and the HUD as they are.
    gauge_ = kFull;
    state_ = STATE_NORMAL;
    count_ = kMaxCount;
    recovery_ = 0;
    invincible_ = 0;
    no_move_ = 0;
    break_time_ = 0;
    break_number_ = 0;
}

// Restores the revive invincibility and draws in all items, but touches neither the gauge nor the
// stock.
void PlayerShield::Revive()
{
    fighter_.AttractAllItems();
    invincible_ = data_.revive_invincible;
}

float PlayerShield::GaugeRatio() const
{
    return HudRatio(gauge_, kFull);
}

float PlayerShield::RecoveryRatio() const
{
    return HudRatio(recovery_, kFull);
}
