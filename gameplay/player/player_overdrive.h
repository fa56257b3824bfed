#pragma once

#include <memory>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/tracking_ptr.h"
#include "gameplay/player/overdrive_gauge.h"
#include "gameplay/player/player_ruler.h"
#include "gameplay/player/player_spear.h"
#include "gameplay/player/player_specials.h"
#include "presentation/effect/effect_instance.h"

class OverdriveFighter;
struct OverdriveBlock;

// The fighter's overdrive: its gauge and its two specials, the spear and the ruler.
//
// Idle → wind-up (StartSpear pays 100, StartRuler 200, nothing with OverdriveInfinite) →
// launched (the sprite's "Exec") → idle (Stop). Items collected during the wind-up feed the
// special instead of the gauges. The cooldown set at the launch runs only while idle. Only
// one ruler lives at a time; spears are not limited. Giving up a ruler's wind-up closes the
// ring it opened; giving up a spear's leaves every ring alone. The level effect (Effect1-3)
// shows the gauge's level on the fighter while its HUD is shown and no cooldown runs.
class PlayerOverdrive : public PlayerOverdriveMove {
public:
    enum KIND { KIND_SPEAR = 0, KIND_RULER = 1 };
    enum PHASE { PHASE_IDLE = 0, PHASE_WINDUP = 1, PHASE_LAUNCHED = 2 };

    static constexpr float kSpearCost = 100.0f;
    static constexpr float kRulerCost = 200.0f;

    PlayerOverdrive(OverdriveFighter& fighter, const OverdriveBlock& data);
    ~PlayerOverdrive() override;

    PlayerOverdrive(const PlayerOverdrive&) = delete;
    PlayerOverdrive& operator=(const PlayerOverdrive&) = delete;

    bool CanSpear() const override;
    bool CanRuler() const override;
    void StartSpear() override;
    void StartRuler() override;
    void Stop() override;
    void Reset() override;
    // Every spear and ruler ends (the fighter died).
    void EndAll() override;
    // Both return the energy left for the next receiver.
    float Regen(float x) override;
    float ItemRegen(float x) override;
    void Update() override;

    // The colour of the level figure on the "Overdrive" bar.
    static Color LevelColor(int level);

    KIND Kind() const { return kind_; }
    PHASE Phase() const { return phase_; }
    bool IsWindingUp() const override { return phase_ == PHASE_WINDUP; }
    bool IsInvincible() const override { return invincible_; }
    int Cooldown() const { return cooldown_; }
    float WindupEnergy() const { return windup_energy_; }
    const OverdriveGauge& Gauge() const { return gauge_; }
    OverdriveGauge& Gauge() { return gauge_; }
    const std::vector<std::unique_ptr<PlayerSpear>>& Spears() const { return spears_; }
    const std::vector<std::unique_ptr<PlayerRuler>>& Rulers() const { return rulers_; }
    const EffectInstance* LevelEffect() const { return level_effect_.Get(); }
    const EffectInstance* LockEffect() const { return lock_effect_.Get(); }

private:
    float RegenWith(float (OverdriveGauge::*regen)(float), float x);
    bool CanStart(float cost) const;
    void Begin(KIND kind, float cost);
    void WindupStep();
    void FollowInvincible();
    void AimLock();
    Matrix LockTransform(const Vec2& target) const;
    void LaunchSpear();
    void LaunchRuler();
    void UpdateIndicator();
    void UpdateLevelEffect();
    static void StopAndForget(TrackingPtr<EffectInstance>& effect);

    OverdriveFighter& fighter_;
    const OverdriveBlock& data_;
    KIND kind_ = KIND_SPEAR;
    PHASE phase_ = PHASE_IDLE;
    float windup_energy_ = 0;
    bool invincible_ = false;
    int cooldown_ = 0;
    OverdriveGauge gauge_;
    std::vector<std::unique_ptr<PlayerSpear>> spears_;
    std::vector<std::unique_ptr<PlayerRuler>> rulers_;
    TrackingPtr<EffectInstance> level_effect_;
    TrackingPtr<EffectInstance> lock_effect_;
};

// The overdrive a fighter carries in the play; null when memory ran out for it (the
// out-of-memory message has then been shown).
std::unique_ptr<PlayerOverdriveMove> MakePlayerOverdrive(OverdriveFighter& fighter, const OverdriveBlock& data);
