#pragma once

#include "engine/core/short_key.h"
#include "engine/core/tracking_ptr.h"
#include "presentation/effect/effect_instance.h"

class FighterHud;
class ShieldFighter;
struct ShieldBlock;

// The shield that takes the fighter's damage: a gauge of 0 to 100 over a stock of at most
// three shields.
//
// Emptying the gauge breaks a shield: the next starts full, and with none left (the deadly
// state) the gauge stays empty. Regeneration fills the gauge first; with a full gauge it fills
// the recovery, which wins back a shield at 100. Every break lowers the normal recovery by
// BreakNumDecayRate a frame, up to BreakNumMax breaks; the recovery has no lower bound. In the
// deadly state only items recover.
class PlayerShield {
public:
    enum STATE { STATE_NORMAL = 0, STATE_BROKEN = 1 };

    static constexpr int kMaxCount = 3;
    static constexpr float kFull = 100.0f;

    PlayerShield(ShieldFighter& fighter, const ShieldBlock& data);
    ~PlayerShield();

    PlayerShield(const PlayerShield&) = delete;
    PlayerShield& operator=(const PlayerShield&) = delete;

    void Damage(float amount);
    // Both return the energy left for the next receiver.
    float Regen(float x);
    float ItemRegen(float x);
    void Update();
    // From then on every update shows the shield on the bar "Shield" and the ring
    // "RingShield" of the fighter's indicators, and opens the ring with the HUD; null stops
    // it. The fighter opens the ring, from its file's indicator of that name, before it attaches.
    void AttachHud(const FighterHud* hud) { hud_ = hud; }
    void Reset();
    void Revive();
    void EndBreak();

    STATE State() const { return state_; }
    bool IsDeadly() const { return count_ == 0; }
    float Gauge() const { return gauge_; }
    int Count() const { return count_; }
    float Recovery() const { return recovery_; }
    int BreakNumber() const { return break_number_; }
    int BreakTime() const { return break_time_; }
    int NoMove() const { return no_move_; }
    int Invincible() const { return invincible_; }
    int SerialDamageWindow() const { return serial_damage_; }
    // The bars' ratios, kept within 0 to 1 whatever the recovery arithmetic gives.
    float GaugeRatio() const;
    float RecoveryRatio() const;

    void SetForTest(float gauge, int count, float recovery)
    {
        gauge_ = gauge;
        count_ = count;
        recovery_ = recovery;
    }

private:
    void Break();
    void CheckRecovery();
    void ShowEffect(const ShortKey& key);

    ShieldFighter& fighter_;
    const ShieldBlock& data_;
    STATE state_ = STATE_NORMAL;
    TrackingPtr<EffectInstance> effect_;
    const FighterHud* hud_ = nullptr;
    float gauge_ = kFull;
    int count_ = kMaxCount;
    float recovery_ = 0;
    int break_number_ = 0;
    int break_time_ = 0;
    int no_move_ = 0;
    int invincible_ = 0;
    int serial_damage_ = 0;
};
