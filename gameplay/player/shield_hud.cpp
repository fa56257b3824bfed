/*
 * Draws a PlayerShield onto the HUD on each call. Show finds the bar and the ring by key, fills
 * whichever exist, then hands the ring to OpenWithHud so it follows the HUD's visibility. The bar
 * and the ring share the same red-or-white count colour.
 */
#include "gameplay/player/shield_hud.h"

#include <algorithm>
#include <string>

#include "engine/core/color.h"
#include "engine/core/matrix.h"
#include "gameplay/player/fighter_hud.h"
#include "gameplay/player/player_shield.h"
#include "presentation/hud/indicate.h"
#include "presentation/hud/indicate_manager.h"

const ShortKey ShieldHud::kBar("Shield");
const ShortKey ShieldHud::kRing("RingShield");
const ShortKey ShieldHud::kDeadlyAnime("Deadly");
const ShortKey ShieldHud::kWaitAnime("Wait");

namespace {

constexpr Color kDeadly(255, 0, 0, 255);
constexpr Color kWhite(255, 255, 255, 255);

Color CountColor(const PlayerShield& shield)
{
    return shield.IsDeadly() ? kDeadly : kWhite;
}

}  // namespace

void ShieldHud::ShowBar(IndicateBase& bar, const PlayerShield& shield)
{
    bar.SetBoneScale("Gauge", shield.GaugeRatio(), 1);
    bar.SetBoneScale("Recovery", shield.RecoveryRatio(), 1);
    bar.SetTextF("Num", "%1d", shield.Count());
    bar.SetBoneColor("Num", CountColor(shield));
    bar.SetBoneVisible("Deadly", shield.IsDeadly());
}

void ShieldHud::ShowRing(Indicate& ring, const PlayerShield& shield, const FighterHud& hud)
{
    ring.SetMatrix(Matrix::FromPosAngle(hud.Position(), 0));
    Color colour = CountColor(shield);
    // The HUD's body alpha, clamped to 0-255, fades the ring by modulating the count colour's
    // alpha.
    ring.SetColor(colour.Modulate(Color(255, 255, 255, std::clamp(hud.BodyAlpha(), 0, 255))));
    ring.SetBoneRingRate("Gauge", shield.GaugeRatio());
    ring.SetBoneRingRate("Recovery", shield.RecoveryRatio());
    for (int i = 0; i < PlayerShield::kMaxCount; ++i)
        ring.SetBoneVisible(ShortKey(("Marker" + std::to_string(i)).c_str()), i < shield.Count() || shield.IsDeadly());
    // The animation restarts only when nothing is playing, so a running Deadly or Wait is never
    // cut short. It never restarts while the HUD is hidden.
    if (ring.IsOpen() && !ring.IsAnimating() && hud.IsHudShown()) {
        if (shield.IsDeadly())
            ring.PlayAnime(kDeadlyAnime, 0);
        else
            ring.PlayAnime(kWaitAnime, kWaitBlendFrames);
    }
}

void ShieldHud::Show(const PlayerShield& shield, const FighterHud& hud)
{
    IndicateManager* indicators = hud.Indicators();
    if (!indicators)
        return;
    if (Indicate* bar = indicators->Find(kBar))
        ShowBar(*bar, shield);
    Indicate* ring = indicators->Find(kRing);
    // Without the ring, OpenWithHud is skipped; the bar alone needs no opening.
    if (!ring)
        return;
    ShowRing(*ring, shield, hud);
    OpenWithHud(*ring, hud);
}
