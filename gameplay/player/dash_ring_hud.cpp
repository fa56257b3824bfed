/*
 * Draws the dash ring around the fighter: eight direction markers, with the one for the frame's
 * direction highlighted, and a Collect bone that grows and brightens with the frame's collect
 * rate. The ring follows the HUD's position and body alpha, then opens or closes with the HUD.
 */
#include "gameplay/player/dash_ring_hud.h"

#include <cmath>
#include <string>

#include "engine/core/angle.h"
#include "engine/core/color.h"
#include "engine/core/float_math.h"
#include "engine/core/matrix.h"
#include "gameplay/player/fighter_hud.h"
#include "gameplay/player/player_specials.h"
#include "presentation/hud/indicate.h"

const ShortKey DashRingHud::kRing("RingDash");

namespace {

constexpr std::uint32_t kMarkerOff = 0x28FFFFFF;
constexpr std::uint32_t kMarkerCurrent = 0x68FFFFFF;
constexpr std::uint32_t kMarkerReady = 0xFF80C0FF;
constexpr std::uint32_t kCollectFrom = 0x80FFFFFF;
constexpr std::uint32_t kCollectTo = 0xFFFFFFFF;
constexpr int kMarkerCount = 8;

}  // namespace

int DashRingHud::MarkerOf(const Vec2& direction)
{
    if (direction.IsZero())
        return -1;
    // Each marker covers a 45° sector centered on its angle, and adding π/8 before dividing by π/4
    // rounds to the nearest marker. Example: π/2 gives floor(2.5) = 2; −π/2 gives −2, which the
    // double modulo wraps to 6.
    const float turns = std::floor((VectorAngle(direction) + kPi / 8) / (kPi / 4));
    return ((static_cast<int>(turns) % kMarkerCount) + kMarkerCount) % kMarkerCount;
}

void DashRingHud::Show(Indicate& ring, const FighterHud& hud, const PlayerDashMove& dash, const Frame& frame)
{
    Matrix at;
    at.m[6] = hud.Position().x;
    at.m[7] = hud.Position().y;
    ring.SetMatrix(at);
    ring.SetColor(Color(255, 255, 255, hud.BodyAlpha()));
    const int current = MarkerOf(frame.direction);
    // The markers show during a dash, or once the cooldown has reached 0 or below.
    const bool markers_shown = dash.IsActive() || dash.Cooldown() <= 0;
    const Color on = Color::FromArgb(frame.charge_ready ? kMarkerReady : kMarkerCurrent);
    for (int i = 0; i < kMarkerCount; ++i) {
        const std::string bone = "Marker" + std::to_string(i);
        ring.SetBoneVisible(bone.c_str(), markers_shown);
        ring.SetBoneColor(bone.c_str(), i == current ? on : Color::FromArgb(kMarkerOff));
    }
    const float f = frame.collect_rate;
    ring.SetBoneColor("Collect", LerpColor(kCollectFrom, kCollectTo, f));
    ring.SetBoneVisible("Collect", f > 0);
    // Example: a collect rate of 0.5 scales the bone to 0.8; at 0 the bone is hidden.
    ring.SetBoneScale("Collect", 0.6f + 0.4f * f, 0.6f + 0.4f * f);
    OpenWithHud(ring, hud);
}
