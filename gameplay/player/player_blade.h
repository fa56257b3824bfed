#pragma once

#include <memory>

#include "engine/core/color.h"
#include "engine/core/matrix.h"
#include "engine/core/short_key.h"
#include "engine/core/tracking_ptr.h"
#include "engine/core/vec2.h"
#include "gameplay/player/blade_gauge.h"
#include "presentation/effect/effect_instance.h"

class BladeFighter;
class FighterHud;
class CollideObject;
class CollideProbe;
class BladeGround;
class BladeTarget;
struct BladeBlock;

// The fighter's blade: its phases, timers, the hits of a swing and the repulse streak, over
// the energy gauge.
//
// Idle → charging (StartCharge) → swinging (Swing) → idle (Stop). The delay, cancel window,
// no-exhaust and no-reload timers run only while idle. Several enemies struck in one swing
// cost only the largest single exhaustion (the peak, forgotten once the no-exhaust timer has
// run out); a repulse always costs in full. A streak of repulse hits shows its effects and
// drops its items every RepulseInterval hits. The blade reads the fighter's sprite
// notifications itself during its update, as the dash and the overdrive do: "End" ends the
// swing's motion, "Blade" shows or hides the effect in the same frame.
class PlayerBlade {
public:
    enum PHASE { PHASE_IDLE = 0, PHASE_CHARGING = 1, PHASE_SWINGING = 2 };

    static constexpr int kRefusalBlink = 7;

    // The probe's groups: enemies, items and grounds.
    static constexpr int kProbeGroups = 56;

    PlayerBlade(BladeFighter& fighter, const BladeBlock& data);
    ~PlayerBlade();
    // The body and the probe were made (memory did not run out).
    bool IsMade() const { return body_ && probe_; }

    PlayerBlade(const PlayerBlade&) = delete;
    PlayerBlade& operator=(const PlayerBlade&) = delete;

    void Update();
    // From then on every update shows the gauge on the bar "Blade" and the ring "RingBlade"
    // of the fighter's indicators, and opens the ring with the HUD; null stops it. The
    // fighter opens the ring, from its file's indicator of that name, before it attaches.
    void AttachHud(const FighterHud* hud) { hud_ = hud; }
    void StartCharge(const Vec2& direction);
    void Swing(bool smash);
    void Stop();
    void Reset();
    void RestartDelay();
    void Refuse() { refusal_blink_ = kRefusalBlink; }
    void Reload();
    void Cancel();

    bool CanCharge() const;
    bool CanReload() const;
    bool CanCancel() const;
    bool IsCrashed() const { return gauge_.State() == BladeGauge::STATE_CRASHED; }
    // The blade effect's colour tells the gauge and the timers: white in a ruler or an
    // overdrive; while idle blue for an open cancel window, dark for an unusable gauge, grey
    // during the delay; otherwise from sky blue to white with the limit.
    Color EffectColor() const;
    bool IsEffectShown() const;

    float Regen(float x) { return gauge_.Regen(x); }
    float ItemRegen(float x) { return gauge_.ItemRegen(x); }

    float AttackFactor() const { return gauge_.AttackFactor(data_); }
    // The attack value of a blade clash.
    float RepulseAttack() const;

    void HitEnemyBySwing(BladeTarget& enemy, const Vec2& contact);
    bool HitEnemy(BladeTarget& enemy, float attack, const Vec2& push, int knock_time, bool repulse, bool smash,
                  const Matrix& hit, const ShortKey& effect);
    // An enemy attack touched the blade: always true.
    bool HitAttack(float exhaust, bool repulse, const Vec2& contact);
    void HitGround(BladeGround& ground, const Vec2& contact);
    // The gauge breaks down with its effect, but without items or score.
    void Crash();
    void StartNoReload();

    PHASE Phase() const { return phase_; }
    int PhaseCounter() const { return phase_counter_; }
    bool IsRepulsed() const { return repulsed_; }
    int RepulseCount() const { return repulse_count_; }
    int Delay() const { return delay_; }
    int CancelWindow() const { return cancel_window_; }
    int NoReload() const { return no_reload_; }
    int NoExhaust() const { return no_exhaust_; }
    int RefusalBlink() const { return refusal_blink_; }
    bool HasHit() const { return hit_; }
    bool IsSmash() const { return smash_; }
    bool IsEffectVisible() const { return effect_visible_; }
    bool SwingEndReached() const { return swing_end_reached_; }
    const Matrix& Transform() const { return transform_; }
    const CollideObject& Body() const { return *body_; }
    const CollideProbe& Probe() const { return *probe_; }
    const BladeGauge& Gauge() const { return gauge_; }
    BladeGauge& Gauge() { return gauge_; }

private:
    void IdleStep();
    void SwingingStep();
    // Smash, ruler or normal length and radius, for the body and the probe alike.
    void UpdateShape();
    void ChargingStep();
    void UpdateRulerMode();
    // The sprite's "Blade" shows ("Visible") or hides ("Invisible") the effect from this frame on.
    void FollowVisibility();
    void UpdateEffect();
    void StartEffect(const ShortKey& key);
    void ExhaustOnHit(float amount, bool repulse, const Vec2& contact);
    void DropHitItems(float exhaust, float attack, const Vec2& contact);
    void EnterPhase(PHASE phase);
    int RepulseInterval() const;
    Matrix MovedTo(const Vec2& point) const;

    BladeFighter& fighter_;
    const BladeBlock& data_;
    Matrix transform_;
    PHASE phase_ = PHASE_IDLE;
    int phase_counter_ = 0;
    bool effect_visible_ = true;
    Vec2 charge_direction_;
    bool repulsed_ = false;
    int repulse_count_ = 0;
    bool repulse_pending_ = false;
    int delay_ = 0;
    int cancel_window_ = 0;
    int no_exhaust_ = 0;
    float exhaust_peak_ = 0;
    int no_reload_ = 0;
    int refusal_blink_ = 0;
    bool hit_ = false;
    bool smash_ = false;
    bool in_ruler_ = false;
    bool swing_end_reached_ = false;
    TrackingPtr<EffectInstance> effect_;
    const FighterHud* hud_ = nullptr;
    std::unique_ptr<CollideObject> body_;
    std::unique_ptr<CollideProbe> probe_;
    BladeGauge gauge_;
};

// The fighter's blade, or null when memory ran out for it (the out-of-memory message has then
// been shown).
std::unique_ptr<PlayerBlade> MakePlayerBlade(BladeFighter& fighter, const BladeBlock& data);
