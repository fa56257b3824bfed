/*
 * Moves the fighter a fixed distance in one step and, for the splash, strikes along the path it
 * just crossed. Begin records the direction and the cooldown and shows the start effect. Update
 * then follows the sprite's notifications, and "Warp" calls Warp, which moves the fighter and, for
 * a splash, blocks the blade's reload and runs Sweep over the line probe. Stop returns to idle;
 * Reset also clears both timers.
 */
#include "gameplay/player/player_dash.h"

#include <algorithm>

#include "engine/core/angle.h"
#include "engine/core/matrix.h"
#include "gameplay/collision/collide_hit.h"
#include "gameplay/collision/collide_info.h"
#include "gameplay/collision/collide_kernels.h"
#include "gameplay/collision/collide_probe.h"
#include "gameplay/collision/collide_shape_line.h"
#include "gameplay/player/count_down.h"
#include "gameplay/player/dash_fighter.h"
#include "gameplay/player/fighter_parts.h"
#include "gameplay/player/player_blade.h"
#include "gameplay/player/player_data.h"

// The probe is a line as long as the warp, with the splash radius; when it is null the constructor
// stops here, IsMade is false and MakePlayerDash drops the dash.
PlayerDash::PlayerDash(DashFighter& fighter, const DashBlock& data)
    : fighter_(fighter), data_(data), probe_(NewProbeOrFatal<CollideShapeLine>(data_.move_length, data_.splash.collide_radius))
{
    if (!probe_)
        return;
    probe_->SetGroupMask(kProbeGroups);
    probe_->SetResultFlags(COLLIDE_RESULT_CONTACT | COLLIDE_RESULT_NORMAL);
}

PlayerDash::~PlayerDash() = default;

void PlayerDash::Start(const Vec2& direction)
{
    Begin(direction, false);
}

void PlayerDash::StartSplash(const Vec2& direction)
{
    Begin(direction, true);
}

void PlayerDash::Begin(const Vec2& direction, bool splash)
{
    direction_ = direction;
    phase_ = PHASE_STARTED;
    // Set at the start but counted down only in PHASE_IDLE: with a delay of 30, a dash lasting 20
    // frames is ready again 30 frames after Stop, not 10.
    cooldown_ = fighter_.IsInsideRuler() ? data_.ruler_delay : data_.delay;
    invincible_ = false;
    splash_ = splash;
    const ShortKey& effect = splash ? data_.splash.effect : data_.effect;
    fighter_.CreateEffect(effect, Matrix::FromPosAngle(fighter_.Position(), VectorAngle(direction)));
}

void PlayerDash::Update()
{
    // Counts down in every phase, so a splash hit's invincibility keeps running through the next
    // dash.
    splash_invincible_ = CountDown(splash_invincible_);
    switch (phase_) {
    case PHASE_IDLE:
        cooldown_ = CountDown(cooldown_);
        break;
    case PHASE_STARTED:
        StartedStep();
        break;
    case PHASE_WARPED:
        WarpedStep();
        break;
    }
}

void PlayerDash::StartedStep()
{
    if (NotifiedInvincible("true"))
        invincible_ = true;
    if (fighter_.SpriteNotify("Warp")) {
        Warp();
        phase_ = PHASE_WARPED;
    }
}

void PlayerDash::WarpedStep()
{
    if (NotifiedInvincible("false"))
        invincible_ = false;
    if (fighter_.SpriteNotify("End"))
        follow_up_allowed_ = true;
}

bool PlayerDash::NotifiedInvincible(const char* value) const
{
    // SpriteNotify gives the notified value, or null when the sprite did not send that name this
    // frame; the value is compared as a parsed key.
    const std::string* notified = fighter_.SpriteNotify("Invincible");
    return notified && ParseShortKey(*notified) == ShortKey(value);
}

void PlayerDash::Warp()
{
    const Vec2 start = fighter_.Position();
    // The step is direction_ scaled by move_length, so a unit direction moves exactly move_length.
    fighter_.SetPosition(Vec2(start.x + direction_.x * data_.move_length, start.y + direction_.y * data_.move_length));
    if (!splash_)
        return;
    fighter_.Blade().StartNoReload();
    Sweep(start);
}

void PlayerDash::Sweep(const Vec2& start)
{
    const SplashBlock& splash = data_.splash;
    probe_->GetShape()->SetRadius(fighter_.IsInsideRuler() ? splash.ruler_radius : splash.collide_radius);
    // The line starts at the position before the warp and points along the dash, so the sweep
    // covers the ground just crossed.
    const Matrix path = Matrix::FromPosAngle(start, VectorAngle(direction_));
    probe_->SetMatrix(&path);
    CollideHitList hits;
    probe_->Query(hits);
    PlayerBlade& blade = fighter_.Blade();
    const Vec2 push(direction_.x * splash.attack_vel, direction_.y * splash.attack_vel);
    bool struck = false;
    for (const CollideHit& hit : hits) {
        if (hit.group == COLLISION_GROUP_ITEM) {
            fighter_.CollectItem(hit);
            continue;
        }
        BladeTarget* enemy = fighter_.TargetOf(hit);
        // A smash without repulse, its attack scaled by the gauge: a factor of 1.5 and a splash
        // attack of 10 give 15.
        if (enemy && blade.HitEnemy(*enemy, blade.AttackFactor() * splash.attack, push, splash.knockback, false,
                                    true, hit.ContactTransform(), splash.hit_effect)) {
            // max keeps the longest remaining time: two hits of 30 frames leave 30, not 60.
            splash_invincible_ = std::max(splash_invincible_, splash.hit_invincible);
            struck = true;
        }
    }
    // Items do not count: a sweep that only collected items is still a miss.
    if (!struck)
        fighter_.ScoreEvent(SCORE_EVENT_MISS, 1.0f);
}

void PlayerDash::Stop()
{
    phase_ = PHASE_IDLE;
    invincible_ = false;
    splash_ = false;
    follow_up_allowed_ = false;
}

// Unlike Stop, also clears the cooldown and the splash invincibility, so neither carries over.
void PlayerDash::Reset()
{
    Stop();
    cooldown_ = 0;
    splash_invincible_ = 0;
}

std::unique_ptr<PlayerDashMove> MakePlayerDash(DashFighter& fighter, const DashBlock& data)
{
    std::unique_ptr<PlayerDash> dash = NewOrFatal<PlayerDash>(fighter, data);
    // Null when NewOrFatal failed or the probe inside could not be made.
    if (!dash || !dash->IsMade())
        return nullptr;
    return dash;
}
