/*
 * Draws the blade gauge on the HUD each frame. Show finds the bar and ring indicators, fills each
 * from the blade's gauge, then lets the ring follow the HUD's open state. Share turns energy,
 * buffer and limit into bounded fractions of kFull. ShowDelay chooses which timer drives the Delay
 * bone in a fixed order of priority.
 */
#include "gameplay/player/blade_hud.h"

#include <algorithm>

#include "engine/core/color.h"
#include "engine/core/float_math.h"
#include "engine/core/matrix.h"
#include "gameplay/player/fighter_hud.h"
#include "gameplay/player/hud_ratio.h"
#include "gameplay/player/player_blade.h"
#include "gameplay/player/player_data.h"
#include "presentation/hud/indicate.h"
#include "presentation/hud/indicate_manager.h"

const ShortKey BladeHud::kBar("Blade");
const ShortKey BladeHud::kRing("RingBlade");

namespace {

constexpr std::uint32_t kBaseCalm = 0xFF202020;
constexpr std::uint32_t kBaseRefused = 0xFFFF0000;
constexpr std::uint32_t kLimitLow = 0xFF008CFF;
constexpr std::uint32_t kWhite = 0xFFFFFFFF;
constexpr Color kCancelOpen(32, 64, 255, 255);
constexpr Color kDelayRuns(255, 0, 0, 255);
constexpr Color kCharging(128, 192, 255, 255);
constexpr Color kCrashed(255, 0, 0, 255);

float Share(float value)
{
    return HudRatio(value, BladeGauge::kFull);
}

// Example: t 1 gives full size, t 0.5 gives 0.75 and t 0 gives half size.
void ScaleBoth(Indicate& ring, const ShortKey& bone, float t)
{
    const float scale = 0.5f + 0.5f * t;
    ring.SetBoneScale(bone, scale, scale);
}

}  // namespace

void BladeHud::ShowBar(IndicateBase& bar, const PlayerBlade& blade)
{
    const BladeGauge& gauge = blade.Gauge();
    bar.SetBoneScale("Blue", Share(gauge.Energy()), 1);
    bar.SetBoneScale("Cancel", Share(gauge.Buffer()), 1);
    // RedRatio is already a fraction of full, so it is bounded against 1 rather than kFull.
    bar.SetBoneScale("Red", HudRatio(gauge.RedRatio(), 1), 1);
    bar.SetBoneScale("BaseLimit", Share(gauge.Limit()), 1);
    bar.SetMarker("Limit", Share(gauge.Limit()));
}

void BladeHud::ShowRing(Indicate& ring, const PlayerBlade& blade, const BladeBlock& data, const FighterHud& hud,
                        int state_counter)
{
    const BladeGauge& gauge = blade.Gauge();
    const float energy = Share(gauge.Energy());
    const float limit = Share(gauge.Limit());
    ring.SetMatrix(Matrix::FromPosAngle(hud.Position(), 0));
    // The body alpha is clamped into a channel's range, so the ring fades with the fighter.
    ring.SetColor(Color(255, 255, 255, std::clamp(hud.BodyAlpha(), 0, 255)));
    ring.SetBoneRingRate("Blue", energy);
    ring.SetBoneRingRate("Red", HudRatio(gauge.RedRatio(), 1));
    ring.SetBoneRingRate("BaseLimit", limit);
    // The cancel arc shows only the part of the buffer beyond the energy. Example: buffer 70 and
    // energy 40 give 0.3; a buffer under the energy gives 0.
    ring.SetBoneRingRate("Cancel", std::max(Share(gauge.Buffer()) - energy, 0.0f));
    ring.SetSpin("Cancel", energy);
    ring.SetSpin("Limit", limit);
    // A blink count of 0 gives the calm color, and a count equal to kRefusalBlink gives the
    // refused red.
    ring.SetBoneColor("Base", LerpColor(kBaseCalm, kBaseRefused, blade.RefusalBlink() / float(PlayerBlade::kRefusalBlink)));
    ShowDelay(ring, blade, data, state_counter);
    // The marker blends from the low-limit color at limit 0 to white at full, and is red while the
    // blade is crashed.
    ring.SetBoneColor("Marker", blade.IsCrashed() ? kCrashed : LerpColor(kLimitLow, kWhite, limit));
}

void BladeHud::ShowDelay(Indicate& ring, const PlayerBlade& blade, const BladeBlock& data, int state_counter)
{
    const bool idle = blade.Phase() == PlayerBlade::PHASE_IDLE;
    // In order of priority, the Delay bone shows an open cancel window on an idle normal gauge,
    // then a running delay, then a charge.
    if (idle && blade.Gauge().IsNormal() && blade.CancelWindow() > 0) {
        ScaleBoth(ring, "Delay", HudRatio(float(blade.CancelWindow()), float(data.cancel_time)));
        ring.SetBoneColor("Delay", kCancelOpen);
        ring.SetBoneVisible("Delay", true);
    } else if (blade.Delay() > 0) {
        ScaleBoth(ring, "Delay", HudRatio(float(blade.Delay()), float(data.normal_delay)));
        ring.SetBoneColor("Delay", kDelayRuns);
        // The running delay is scaled and colored in any phase, but the bone is shown only while
        // idle.
        ring.SetBoneVisible("Delay", idle);
    } else if (blade.Phase() == PlayerBlade::PHASE_CHARGING) {
        // Example: charge_time 30, charge_max_time 60 and a counter of 45 give t 0.5; before
        // charge_time, t clamps to 0 and the bone is hidden.
        const float t = std::clamp(
            InverseLerp(float(state_counter), float(data.smash.charge_time), float(data.smash.charge_max_time)), 0.0f, 1.0f);
        ScaleBoth(ring, "Delay", t);
        ring.SetBoneColor("Delay", kCharging);
        ring.SetBoneVisible("Delay", t > 0);
    } else {
        ring.SetBoneVisible("Delay", false);
    }
}

void BladeHud::Show(const PlayerBlade& blade, const BladeBlock& data, const FighterHud& hud, int state_counter)
{
    IndicateManager* indicators = hud.Indicators();
    if (!indicators)
        return;
    if (Indicate* bar = indicators->Find(kBar))
        ShowBar(*bar, blade);
    // The bar is drawn on its own, so a missing ring skips only the ring and its opening.
    Indicate* ring = indicators->Find(kRing);
    if (!ring)
        return;
    ShowRing(*ring, blade, data, hud, state_counter);
    OpenWithHud(*ring, hud);
}
