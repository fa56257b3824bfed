/*
 * Holds the arithmetic of the blade gauge on its limit, energy and cancel buffer, with every rate
 * read from the energy block. Regen and ItemRegen call RegenBy with different rates and return the
 * unused rest. Use and Exhaust spend, and Step advances one frame, ending a reload or crash once
 * energy is full. The energy block must stay valid for the gauge's life.
 */
#include "gameplay/player/blade_gauge.h"

#include <algorithm>

#include "gameplay/player/player_data.h"

float BladeGauge::Regen(float x)
{
    // A reloading or crashed gauge refills at its own rate; the normal rates are passed too but
    // apply only in the normal state.
    const float refill = state_ == STATE_RELOADING ? energy_->reload_regen : energy_->crash_regen;
    return RegenBy(x, energy_->normal_regen, energy_->normal_limit_regen, refill);
}

float BladeGauge::ItemRegen(float x)
{
    return RegenBy(x, energy_->item_regen, energy_->item_limit_regen, energy_->item_limit_regen);
}

float BladeGauge::RegenBy(float x, float energy_rate, float limit_rate, float refill_rate)
{
    if (x <= 0)
        return 0;
    // Outside the normal state, limit and energy rise together. Example: limit 25, x 10 and refill
    // rate 2 give 45 for both.
    if (state_ != STATE_NORMAL) {
        limit_ = std::min(limit_ + x * refill_rate, kFull);
        energy_value_ = limit_;
        return std::max(x - energy_->use_reload_energy, 0.0f);
    }
    // Energy fills first, up to the limit; the limit then grows from what is left after the regen
    // cost, and last the limit cost is taken.
    if (limit_ > energy_value_) {
        energy_value_ = std::min(energy_value_ + x * energy_rate, limit_);
        x = std::max(x - energy_->use_regen_energy, 0.0f);
    }
    if (limit_ < kFull) {
        limit_ = std::min(limit_ + x * limit_rate, kFull);
        x = std::max(x - energy_->use_limit_energy, 0.0f);
    }
    return x;
}

void BladeGauge::Use(float energy_cost, float limit_cost)
{
    // While the buffer is above the energy, it pays the cost. Example: buffer 60, energy 40 and
    // cost 30 leave a buffer of 30, which is under 40, so energy becomes 30 and the buffer is
    // cleared.
    if (buffer_ > energy_value_) {
        buffer_ = std::max(buffer_ - energy_cost, 0.0f);
        if (buffer_ <= energy_value_) {
            energy_value_ = buffer_;
            buffer_ = 0;
        }
    } else {
        energy_value_ = std::max(energy_value_ - energy_cost, 0.0f);
    }
    limit_ = std::max(limit_ - limit_cost, 0.0f);
    // Lowering the limit may leave energy above it, so energy is clamped to the limit.
    energy_value_ = std::min(energy_value_, limit_);
}

void BladeGauge::Exhaust(float x)
{
    Use(x * energy_->exhaust_energy_rate, x * energy_->exhaust_limit_rate);
    if (limit_ <= kFloor)
        Crash();
}

void BladeGauge::Step(bool charging)
{
    if (state_ == STATE_NORMAL) {
        if (!charging)
            buffer_ = std::max(buffer_ - energy_->cancel_energy_decay, 0.0f);
        // A buffer at or below the energy adds nothing to the gauge, so it is cleared.
        if (buffer_ <= energy_value_)
            buffer_ = 0;
    } else if (energy_value_ >= kFull) {
        state_ = STATE_NORMAL;
    }
}

void BladeGauge::Crash()
{
    state_ = STATE_CRASHED;
    limit_ = kFloor;
    energy_value_ = 0;
    buffer_ = 0;
}

void BladeGauge::Refill()
{
    state_ = STATE_NORMAL;
    limit_ = kFull;
    energy_value_ = kFull;
    buffer_ = 0;
}

void BladeGauge::StartReload()
{
    buffer_ = 0;
    state_ = STATE_RELOADING;
}

void BladeGauge::KeepAboveFloor()
{
    if (limit_ <= kFloor)
        limit_ = kFloor;
}

float BladeGauge::AttackFactor(const BladeBlock& blade) const
{
    const float energy = std::max(energy_value_, buffer_);
    // Each term runs linearly from its rate at 0 up to 1 at full. Example: attack_limit_rate 0.5
    // with limit 50 gives 0.75.
    const float by_limit = blade.attack_limit_rate + (1.0f - blade.attack_limit_rate) * limit_ / kFull;
    const float by_energy = blade.attack_energy_rate + (1.0f - blade.attack_energy_rate) * energy / kFull;
    return by_limit * by_energy;
}

float BladeGauge::RedRatio() const
{
    // Otherwise the red part stays at the floor's share, 0.25.
    if (state_ != STATE_NORMAL || energy_value_ < kFloor)
        return energy_value_ / kFull;
    return kFloor / kFull;
}

bool BladeGauge::HasChargeEnergy() const
{
    return std::max(energy_value_, buffer_) > kFloor;
}
