#pragma once

#include <memory>

#include "engine/core/vec2.h"
#include "gameplay/player/player_specials.h"

class CollideProbe;
class DashFighter;
struct DashBlock;

// The fighter's short warp, and the splash: the same warp striking every enemy and collecting
// every item on its path.
//
// Idle → started (Start, StartSplash) → warped (the sprite's "Warp") → idle (Stop, Reset).
// The sprite's "Invincible" opens the invincibility window while started and closes it once
// warped; "End" after the warp allows the follow-up charge. The cooldown set at the start runs
// down only while idle, so it counts from the end of the dash. A splash that strikes no enemy
// is a miss. The fighter counts as invincible in the window and while a splash hit's
// invincibility runs.
class PlayerDash : public PlayerDashMove {
public:
    enum PHASE { PHASE_IDLE = 0, PHASE_STARTED = 1, PHASE_WARPED = 2 };

    // The probe's groups: enemies and items.
    static constexpr int kProbeGroups = 24;

    PlayerDash(DashFighter& fighter, const DashBlock& data);
    ~PlayerDash() override;
    // The probe was made (memory did not run out).
    bool IsMade() const { return probe_ != nullptr; }

    PlayerDash(const PlayerDash&) = delete;
    PlayerDash& operator=(const PlayerDash&) = delete;

    void Start(const Vec2& direction) override;
    void StartSplash(const Vec2& direction) override;
    void Update() override;
    void Stop() override;
    void Reset() override;

    PHASE Phase() const { return phase_; }
    bool IsActive() const override { return phase_ != PHASE_IDLE; }
    int Cooldown() const override { return cooldown_; }
    bool IsInvincible() const override { return invincible_ || splash_invincible_ > 0; }
    // The animation's "Invincible" window alone.
    bool IsInWindow() const { return invincible_; }
    int SplashInvincible() const { return splash_invincible_; }
    bool AllowsFollowUp() const override { return follow_up_allowed_; }
    bool IsSplash() const { return splash_; }
    const CollideProbe& Probe() const { return *probe_; }

private:
    void Begin(const Vec2& direction, bool splash);
    void StartedStep();
    void WarpedStep();
    bool NotifiedInvincible(const char* value) const;
    void Warp();
    void Sweep(const Vec2& start);

    DashFighter& fighter_;
    const DashBlock& data_;
    std::unique_ptr<CollideProbe> probe_;
    PHASE phase_ = PHASE_IDLE;
    int cooldown_ = 0;
    bool invincible_ = false;
    int splash_invincible_ = 0;
    Vec2 direction_;
    bool splash_ = false;
    bool follow_up_allowed_ = false;
};

// The dash a fighter carries in the play; null when memory ran out for it (the out-of-memory
// message has then been shown).
std::unique_ptr<PlayerDashMove> MakePlayerDash(DashFighter& fighter, const DashBlock& data);
