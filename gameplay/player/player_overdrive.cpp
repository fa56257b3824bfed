/*
 * Runs the overdrive as a three-phase state machine that Update steps once a frame. Idle counts
 * the cooldown down, wind-up follows sprite notifies until "Exec" launches the chosen special, and
 * launched only follows the "Invincible" notify until Stop returns to idle. Launched spears and
 * rulers live in owned vectors: each update steps them and erases those that report ended, which
 * runs their destructors. Gauge energy passes through RegenWith, which fires a charge or max
 * effect whenever the gauge level rises.
 */
#include "gameplay/player/player_overdrive.h"

#include <algorithm>

#include "engine/core/angle.h"
#include "engine/core/fatal_error.h"
#include "engine/core/short_key.h"
#include "gameplay/player/count_down.h"
#include "gameplay/player/overdrive_fighter.h"
#include "gameplay/player/player_data.h"
#include "gameplay/player/ruler_ring.h"
#include "gameplay/player/scaled_matrix.h"
#include "presentation/hud/indicate.h"
#include "presentation/hud/indicate_manager.h"

namespace {

// Every special is updated first and only then swept, so a special that ends on its own last frame
// still got that frame's Update.
template <typename Special>
void UpdateAndSweep(std::vector<std::unique_ptr<Special>>& specials)
{
    for (const auto& special : specials)
        special->Update();
    std::erase_if(specials, [](const std::unique_ptr<Special>& special) { return special->IsEnded(); });
}

Matrix At(const Vec2& position)
{
    return Matrix::FromPosAngle(position, 0);
}

}  // namespace

PlayerOverdrive::PlayerOverdrive(OverdriveFighter& fighter, const OverdriveBlock& data)
    : fighter_(fighter), data_(data), gauge_(data)
{
}

// A ruler still in wind-up has opened a ring that no PlayerRuler owns yet, so it is removed here;
// launched rulers remove theirs in their own destructors.
PlayerOverdrive::~PlayerOverdrive()
{
    StopAndForget(level_effect_);
    StopAndForget(lock_effect_);
    if (phase_ == PHASE_WINDUP && kind_ == KIND_RULER)
        RulerRing::Remove(fighter_);
}

// Stops the effect only if the tracked instance still exists, and always clears the handle so
// later checks see no effect.
void PlayerOverdrive::StopAndForget(TrackingPtr<EffectInstance>& effect)
{
    if (effect)
        effect->Stop();
    effect.Reset();
}

// Infinite overdrive skips only the gauge test, not the phase or cooldown: with a gauge of 150 the
// spear (100) may start but the ruler (200) may not.
bool PlayerOverdrive::CanStart(float cost) const
{
    return phase_ == PHASE_IDLE && cooldown_ <= 0 && (gauge_.Value() >= cost || fighter_.IsOverdriveInfinite());
}

bool PlayerOverdrive::CanSpear() const
{
    return CanStart(kSpearCost);
}

// Also refuses while any ruler is alive, which keeps one ruler at a time.
bool PlayerOverdrive::CanRuler() const
{
    return CanStart(kRulerCost) && rulers_.empty();
}

void PlayerOverdrive::Begin(KIND kind, float cost)
{
    // Clears energy left from an earlier wind-up, pays the cost, and hides the level glow, which
    // UpdateLevelEffect may recreate on a later frame.
    windup_energy_ = 0;
    kind_ = kind;
    phase_ = PHASE_WINDUP;
    if (!fighter_.IsOverdriveInfinite())
        gauge_.Pay(cost);
    StopAndForget(level_effect_);
}

void PlayerOverdrive::StartSpear()
{
    Begin(KIND_SPEAR, kSpearCost);
    Vec2 target;
    // The lock marker is made only if a target exists at the start; AimLock drops it once none is
    // found.
    if (fighter_.FindBestTarget(target))
        lock_effect_.Assign(fighter_.CreateEffect(data_.spear.lock_effect, LockTransform(target)));
}

void PlayerOverdrive::StartRuler()
{
    Begin(KIND_RULER, kRulerCost);
    // The ring opens at the wind-up; Stop closes it if the wind-up is given up, and the launched
    // PlayerRuler later moves and closes it.
    RulerRing::Open(fighter_, At(fighter_.Position()));
}

Matrix PlayerOverdrive::LockTransform(const Vec2& target) const
{
    const Vec2 fighter = fighter_.Position();
    Matrix transform;
    // Built from the segment between target and fighter, so the marker lies along the line joining
    // them.
    transform.SetFromSegment(target.x, target.y, fighter.x, fighter.y);
    return transform;
}

// Returns to idle from any phase; launched specials keep running, and the cooldown set at launch
// is left as it is.
void PlayerOverdrive::Stop()
{
    StopAndForget(lock_effect_);
    if (phase_ == PHASE_WINDUP && kind_ == KIND_RULER)
        RulerRing::Close(fighter_);
    phase_ = PHASE_IDLE;
    windup_energy_ = 0;
    invincible_ = false;
}

// Unlike Stop, this also clears the cooldown and the gauge; it stops no effect, ends no special
// and closes no ring.
void PlayerOverdrive::Reset()
{
    windup_energy_ = 0;
    kind_ = KIND_SPEAR;
    phase_ = PHASE_IDLE;
    invincible_ = false;
    cooldown_ = 0;
    gauge_.Reset();
}

// Only asks each special to end; the next Update's sweep erases them.
void PlayerOverdrive::EndAll()
{
    for (const auto& spear : spears_)
        spear->End();
    for (const auto& ruler : rulers_)
        ruler->End();
}

float PlayerOverdrive::Regen(float x)
{
    // Passive energy reaches the gauge only while idle; in the other phases all of it passes on to
    // the next receiver.
    if (phase_ != PHASE_IDLE)
        return x;
    return RegenWith(&OverdriveGauge::Regen, x);
}

float PlayerOverdrive::ItemRegen(float x)
{
    // During wind-up, item energy is kept whole for the launch and nothing is passed on; Launch
    // receives it as the special's item energy.
    if (phase_ == PHASE_WINDUP) {
        windup_energy_ += x;
        return 0;
    }
    if (phase_ != PHASE_IDLE)
        return x;
    return RegenWith(&OverdriveGauge::ItemRegen, x);
}

// Compares the gauge level before and after the regen call made through the member pointer. A rise
// (say from 1 to 2) stops the level glow so that UpdateLevelEffect recreates it for the new level.
// It also shows the max effect if the gauge reached kMax, and the charge effect otherwise.
float PlayerOverdrive::RegenWith(float (OverdriveGauge::*regen)(float), float x)
{
    const int level = gauge_.Level();
    const float left = (gauge_.*regen)(x);
    if (gauge_.Level() > level) {
        StopAndForget(level_effect_);
        if (fighter_.IsHudShown()) {
            const ShortKey& key = gauge_.Value() >= OverdriveGauge::kMax ? data_.max_effect : data_.charge_effect;
            // A one-shot effect; it is not tracked.
            fighter_.CreateEffect(key, At(fighter_.Position()));
        }
    }
    return left;
}

void PlayerOverdrive::Update()
{
    // Specials are stepped in every phase, so they keep running through a new wind-up or a
    // cooldown.
    UpdateAndSweep(spears_);
    UpdateAndSweep(rulers_);
    switch (phase_) {
    case PHASE_IDLE:
        cooldown_ = CountDown(cooldown_);
        break;
    case PHASE_WINDUP:
        WindupStep();
        break;
    case PHASE_LAUNCHED:
        FollowInvincible();
        break;
    }
    UpdateIndicator();
    UpdateLevelEffect();
}

void PlayerOverdrive::FollowInvincible()
{
    const std::string* value = fighter_.SpriteNotify("Invincible");
    if (!value)
        return;
    const ShortKey key = ParseShortKey(*value);
    if (key == ShortKey("true"))
        invincible_ = true;
    else if (key == ShortKey("false"))
        invincible_ = false;
}

void PlayerOverdrive::WindupStep()
{
    FollowInvincible();
    if (kind_ == KIND_SPEAR && lock_effect_)
        AimLock();
    // The launch happens only on the frame the sprite sends "Exec"; until then the wind-up just
    // follows invincibility and the lock.
    if (!fighter_.SpriteNotify("Exec"))
        return;
    if (kind_ == KIND_SPEAR)
        LaunchSpear();
    else
        LaunchRuler();
    // The phase moves on whether or not a special was made; a failed launch sets no cooldown.
    phase_ = PHASE_LAUNCHED;
    windup_energy_ = 0;
}

void PlayerOverdrive::AimLock()
{
    // Moves the marker onto the current best target each frame; once no target is found, the
    // marker is gone for the rest of this wind-up.
    Vec2 target;
    if (fighter_.FindBestTarget(target))
        lock_effect_->SetMatrix(LockTransform(target));
    else
        StopAndForget(lock_effect_);
}

void PlayerOverdrive::LaunchSpear()
{
    std::unique_ptr<PlayerSpear> spear = NewOrFatal<PlayerSpear>(fighter_);
    if (!spear || !spear->IsMade())
        return;
    Matrix bone;
    // The launch point is the blade bone if one is found, else the fighter's position. The default
    // aim is one unit up (y minus 1) and is used unless FindBestTarget writes a target into it.
    const Vec2 launch = fighter_.FindBladeBone(bone) ? MatrixPosition(bone) : fighter_.Position();
    Vec2 aim(launch.x, launch.y - 1);
    fighter_.FindBestTarget(aim);
    // The angle is that of the vector from the launch point to the aim; if Launch fails, the spear
    // is dropped and the cooldown is unchanged.
    if (!spear->Launch(data_.spear,
                       Matrix::FromPosAngle(launch, VectorAngle(Vec2(aim.x - launch.x, aim.y - launch.y))),
                       windup_energy_))
        return;
    spears_.push_back(std::move(spear));
    cooldown_ = data_.delay;
}

void PlayerOverdrive::LaunchRuler()
{
    std::unique_ptr<PlayerRuler> ruler = NewOrFatal<PlayerRuler>(fighter_);
    if (!ruler || !ruler->IsMade())
        return;
    if (!ruler->Launch(data_.ruler, At(fighter_.Position()), windup_energy_))
        return;
    rulers_.push_back(std::move(ruler));
    cooldown_ = data_.delay;
}

Color PlayerOverdrive::LevelColor(int level)
{
    static const Color kColors[] = {
        Color(255, 255, 255, 255), Color(255, 192, 192, 255), Color(255, 128, 128, 255), Color(255, 64, 64, 255)};
    // The level is clamped into 0 to kMaxLevel before indexing; higher levels get less green and
    // blue, so they look redder.
    return kColors[std::clamp(level, 0, OverdriveGauge::kMaxLevel)];
}

void PlayerOverdrive::UpdateIndicator()
{
    IndicateManager* hud = fighter_.Hud();
    Indicate* bar = hud ? hud->Find("Overdrive") : nullptr;
    // Skipped when there is no HUD or no "Overdrive" indicator.
    if (!bar)
        return;
    const int level = gauge_.Level();
    bar->SetBoneScale("Gauge", gauge_.BarRatio(), 1);
    bar->SetTextF("Num", "%1d", level);
    bar->SetBoneColor("Num", LevelColor(level));
}

void PlayerOverdrive::UpdateLevelEffect()
{
    // Hidden while the HUD is off or a cooldown runs. From level 1 up it is made from
    // level_effects[level - 1] and moved to the fighter each frame. A level change alone does not
    // replace it; only a stop elsewhere does.
    if (!fighter_.IsHudShown() || cooldown_ > 0) {
        StopAndForget(level_effect_);
        return;
    }
    const int level = gauge_.Level();
    if (!level_effect_ && level > 0)
        level_effect_.Assign(fighter_.CreateEffect(data_.level_effects[level - 1], At(fighter_.Position())));
    if (level_effect_)
        level_effect_->SetMatrix(At(fighter_.Position()));
}

std::unique_ptr<PlayerOverdriveMove> MakePlayerOverdrive(OverdriveFighter& fighter, const OverdriveBlock& data)
{
    return NewOrFatal<PlayerOverdrive>(fighter, data);
}
