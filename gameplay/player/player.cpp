/*
 * Runs one fighter, frame by frame. Update counts down invincibility, walks and clamps the
 * position, and queries the probe for rulers, items and enemy blows. It then steps the sprite,
 * regenerates the gauges and updates the blade, overdrive, dash and shield. Finally it runs either
 * a queued script command or the current state's handler. States change through SetState, which
 * zeroes counter_, so every timed check in a handler counts frames since that state began. Moves
 * begin in the Start methods, which first check the script's action locks. Blows go through the
 * shield, which chooses between a push, a knock and death.
 */
#include "gameplay/player/player.h"

#include <algorithm>
#include <cmath>

#include "engine/core/angle.h"
#include "engine/core/float_math.h"
#include "engine/core/log.h"
#include "engine/input/config.h"
#include "gameplay/collision/collide_hit.h"
#include "gameplay/collision/collide_kernels.h"
#include "gameplay/collision/collide_object.h"
#include "gameplay/collision/collide_probe.h"
#include "gameplay/collision/collide_shape_point.h"
#include "gameplay/item/item.h"
#include "gameplay/player/blade_hud.h"
#include "gameplay/player/count_down.h"
#include "gameplay/player/dash_ring_hud.h"
#include "gameplay/player/fighter_animation.h"
#include "gameplay/player/fighter_parts.h"
#include "gameplay/player/player_blade.h"
#include "gameplay/player/player_data.h"
#include "gameplay/player/player_manager.h"
#include "gameplay/player/player_shield.h"
#include "gameplay/player/player_specials.h"
#include "gameplay/player/player_world.h"
#include "gameplay/player/shield_hud.h"
#include "gameplay/replay/controller.h"
#include "presentation/effect/effect_manager.h"
#include "presentation/hud/indicate.h"
#include "presentation/hud/indicate_manager.h"
#include "presentation/sprite_frame/sprite_frame.h"

namespace {

// This is the component of a unit vector at 45 degrees, used for the forward and back charge
// directions.
constexpr float kDiagonal = 0.70710677f;
// A Smash or Splash command waits this long past ChargeTime before it strikes.
constexpr int kCommandSmashDelay = 20;

// The probe's groups: rulers, enemies, items and grounds.
constexpr int kProbeGroups = 60;
constexpr int kAllResults = COLLIDE_RESULT_CONTACT | COLLIDE_RESULT_NORMAL | COLLIDE_RESULT_PUSH;

constexpr Color kShieldTint(160, 255, 220, 255);

const ShortKey kBodyBone = "Body";
const ShortKey kBladeBone = "Blade";
// The rings the fighter itself opens and removes.
const ShortKey kFighterRings[] = {DashRingHud::kRing, BladeHud::kRing, ShieldHud::kRing};

// Writes the position into elements 6 and 7, the slots this file treats as the translation; the
// other elements keep their default values.
Matrix Translation(const Vec2& at)
{
    Matrix m;
    m.m[6] = at.x;
    m.m[7] = at.y;
    return m;
}

Vec2 Scaled(const Vec2& v, float factor)
{
    return Vec2(v.x * factor, v.y * factor);
}

// One axis of a position kept between low + inset and high - inset, the low bound tested
// first. A field too narrow for the inset (narrower than twice it) holds the axis at its
// middle: clamping to either bound would put the fighter beyond the other.
float ClampIntoInset(float at, float low, float high, float inset)
{
    const float from = low + inset;
    const float to = high - inset;
    // For example, with low 0, high 100 and inset 10, a value of 5 becomes 10 and 95 becomes 90.
    // With high 15 instead, from is 10 and to is 5, so the middle, 7.5, is returned.
    if (!(from <= to))
        return low + (high - low) * 0.5f;
    if (at < from)
        return from;
    if (at > to)
        return to;
    return at;
}

}  // namespace

// These are all the animation names the fighter's states play. ReportMissingAnimes checks the
// sprite for each one when the sprite is created.
const ShortKey Player::kAnimeNames[kAnimeCount] = {
    "Wait",   "MoveF",  "MoveS",  "MoveB",  "ChargeF", "ChargeS", "ChargeB", "BladeF",
    "BladeS", "BladeB", "SmashF", "SmashS", "SmashB",  "Reload",  "Cancel",  "DashN",
    "DashS",  "SplashN", "SplashS", "Spear", "Ruler",  "Knock",   "Dead",    "Revive",
};

Player::Player(PlayerManager& owner) : FighterServices(owner) {}

Player::~Player()
{
    if (ruler_effect_)
        ruler_effect_->Stop();
    // The overdrive goes first: a live ruler or a ruler's wind-up takes "RingRuler" off the
    // HUD itself, while everything it asks of the fighter is still there.
    overdrive_.reset();
    RemoveRings();
    blade_.reset();
    dash_.reset();
    shield_.reset();
    body_.reset();
    probe_.reset();
    animation_.Destroy();
    trackers_.Clear();
}

// Each part is made in turn, and the first failure returns false. Parts already made are left for
// the destructor to release. The rings open only after every part exists, because OpenRings
// attaches the blade and the shield.
bool Player::Init(const PlayerData& data, int index, float x, float y)
{
    // SetData must come first, because CreateSprite and CreateBodyAndProbe read the file through
    // data_.
    SetData(data);
    index_ = index;
    facing_right_ = 1;
    SetState(PLAYER_STATE_NORMAL);
    invincible_ = 0;
    position_ = Vec2(x, y);
    if (!CreateSprite() || !CreateBodyAndProbe())
        return false;
    if (!(blade_ = MakePlayerBlade(*this, data.blade)))
        return false;
    if (!(overdrive_ = World().CreateOverdrive(*this, data.overdrive)))
        return false;
    if (!(dash_ = World().CreateDash(*this, data.dash)))
        return false;
    if (!(shield_ = NewOrFatal<PlayerShield>(*this, data.shield)))
        return false;
    OpenRings();
    // Wait with 10 blend frames matches what ChooseWalkAnime plays when no direction is held.
    animation_.Play("Wait", 10);
    return true;
}

bool Player::CreateSprite()
{
    const SpriteFrameFile* file = data_->FindSprite(data_->player.sprite);
    // A missing sprite file is only logged. Create still makes a sprite for the null file and
    // returns true; only running out of memory fails.
    if (!file)
        Log::Write("The fighter's sprite frame \"%s\" did not load; the fighter shows nothing.",
                   data_->player.sprite.Text().c_str());
    if (!animation_.Create(file, Translation(position_)))
        return false;
    // Only a loaded file is checked, so a null file does not log one line per animation.
    if (file)
        ReportMissingAnimes();
    return true;
}

void Player::ReportMissingAnimes() const
{
    for (const ShortKey& name : kAnimeNames) {
        if (!animation_.Sprite()->HasAnime(name))
            Log::Write("The fighter's sprite frame has no animation \"%s\"; it counts as ended at once.",
                       name.Text().c_str());
    }
}

// The body is what others collide with, in the player group, with this fighter as listener. The
// probe has the same radius and is queried by the fighter itself each frame.
bool Player::CreateBodyAndProbe()
{
    const float radius = data_->player.hit_radius;
    body_transform_ = Translation(position_);
    if (!(body_ = NewBodyOrFatal<CollideShapePoint>(COLLISION_GROUP_PLAYER, radius)))
        return false;
    body_->Info() = CollideInfo{COLLISION_KIND_PLAYER, this};
    body_->SetListener(this);
    // The body is given the member's address, which is why Update rewrites body_transform_ in
    // place rather than passing a local.
    body_->SetMatrix(&body_transform_);
    if (!(probe_ = NewProbeOrFatal<CollideShapePoint>(radius)))
        return false;
    probe_->SetGroupMask(kProbeGroups);
    probe_->SetResultFlags(kAllResults);
    probe_->Info() = CollideInfo{COLLISION_KIND_PLAYER, this};
    return true;
}

void Player::Update()
{
    // counter_ rises before the handlers run, so on the frame after SetState a handler sees 1.
    ++counter_;
    invincible_ = CountDown(invincible_);
    Walk();
    // inside_ruler_ is cleared just before the probe can set it again, so it holds only on frames
    // where the probe touches a ruler.
    inside_ruler_ = false;
    QueryProbe();
    UpdateRulerEffect();
    UpdateSprite();
    // The body moves to the position after the probe's push, so others test against where the
    // fighter ended up.
    body_transform_ = Translation(position_);
    body_->SetMatrix(&body_transform_);
    // The gauges refill only while the fighter is in Normal and not held by a ruler.
    if (state_ == PLAYER_STATE_NORMAL && !held_by_ruler_)
        Regenerate();
    blade_->Update();
    overdrive_->Update();
    dash_->Update();
    shield_->Update();
    // A command that reports true skips the state handler, the dash ring and the tint for this
    // frame.
    if (RunCommand())
        return;
    RunStateHandler();
    UpdateDashRing();
    UpdateTint();
}

void Player::Draw()
{
    if (SpriteFrame* sprite = animation_.Sprite())
        sprite->Draw(Matrix::kIdentity);
}

// Walking and drift

bool Player::CanWalk() const
{
    switch (state_) {
    case PLAYER_STATE_DASH:
    case PLAYER_STATE_OVERDRIVE:
    case PLAYER_STATE_KNOCK:
    case PLAYER_STATE_DEAD:
    case PLAYER_STATE_REVIVE:
        return false;
    default:
        break;
    }
    return shield_->NoMove() <= 0 && !World().IsFading() && !held_by_ruler_ && movable_;
}

bool Player::MayAct() const
{
    return !World().IsFading() && !held_by_ruler_ && action_enabled_;
}

float Player::WalkSpeed() const
{
    // Charging slows the walk only once counter_ reaches charge_start_time. For example, with 15,
    // frames 0 to 14 of a charge walk at full speed and frame 15 onward at slow_speed.
    const bool slow = state_ == PLAYER_STATE_REPULSE ||
                      (state_ == PLAYER_STATE_CHARGE && counter_ >= data_->blade.smash.charge_start_time);
    if (slow)
        return data_->player.slow_speed;
    // The ruler speed uses inside_ruler_ from the previous frame's probe, since Walk runs before
    // QueryProbe.
    return inside_ruler_ ? data_->player.ruler_move_speed : data_->player.move_speed;
}

void Player::Walk()
{
    // A held fighter neither walks nor drifts, and its velocity does not decay while held.
    if (held_by_ruler_)
        return;
    Vec2 at = position_;
    // When walking is barred, only the input step is skipped; the drift below still applies.
    if (CanWalk()) {
        const Vec2 d = Input().Direction();
        const float speed = WalkSpeed();
        at = Vec2(at.x + d.x * speed, at.y + d.y * speed);
    }
    // velocity_ from pushes and knocks is added, then decays by decel each frame. For example,
    // with decel 0.9 a velocity of 10 becomes 9 on the next frame.
    at = Vec2(at.x + velocity_.x, at.y + velocity_.y);
    SetPosition(at.x, at.y);
    velocity_ = Scaled(velocity_, data_->player.decel);
}

void Player::SetPosition(float x, float y)
{
    const Rect& field = World().GetFieldRect();
    // The inset is twice the hit radius. Without a file it is 0, so the position is clamped only
    // to the field's own edges.
    const float inset = 2 * (data_ ? data_->player.hit_radius : 0);
    // A NaN coordinate (from a NaN push or speed in a file) keeps the old one, since no clamp
    // could bring it back.
    position_ = Vec2(std::isnan(x) ? position_.x : x, std::isnan(y) ? position_.y : y);
    // Each axis is clamped on its own, so a fighter pressed into a corner keeps moving along the
    // free edge.
    position_.x = ClampIntoInset(position_.x, field.left, field.right, inset);
    position_.y = ClampIntoInset(position_.y, field.top, field.bottom, inset);
}

// Probe hits

void Player::QueryProbe()
{
    // The probe is placed at the walked position before the query, so hits reflect this frame's
    // movement.
    probe_transform_ = Translation(position_);
    probe_->SetMatrix(&probe_transform_);
    CollideHitList hits;
    if (!probe_->Query(hits))
        return;
    // Rulers and items are handled in a first pass, so inside_ruler_ is already set when enemy
    // blows are dealt and IsInvincible counts it.
    for (const CollideHit& hit : hits) {
        if (!hit.other)
            continue;
        if (hit.other->kind == COLLISION_KIND_PLAYER_RULER)
            inside_ruler_ = true;
        else if (hit.other->kind == COLLISION_KIND_ITEM)
            CollectItem(static_cast<Item*>(hit.other->owner));
    }
    for (const CollideHit& hit : hits) {
        EnemyBodyBlow blow;
        // Each enemy touched deals its own blow, with a push of the hit normal times the blow's
        // push. Passing dash_only as false lets every protection apply.
        if (hit.other && hit.other->kind == COLLISION_KIND_ENEMY && World().FindEnemyBlow(*hit.other, blow))
            Damage(blow.damage, Scaled(hit.normal, blow.push), false);
    }
    // The query's push point replaces the position, moving the fighter out of what it overlaps. It
    // is taken as given, without the field clamp of SetPosition.
    position_ = hits.push_point;
}

void Player::UpdateRulerEffect()
{
    // Leaving the ruler stops the effect and drops the pointer, so entering again creates a fresh
    // one.
    if (!inside_ruler_) {
        if (ruler_effect_)
            ruler_effect_->Stop();
        ruler_effect_ = TrackingPtr<EffectInstance>();
        return;
    }
    const Matrix at = Translation(position_);
    if (ruler_effect_)
        ruler_effect_->SetMatrix(at);
    else
        ruler_effect_ = TrackingPtr<EffectInstance>(CreateEffect(data_->overdrive.ruler.player_effect, &at));
}

void Player::UpdateSprite()
{
    Matrix root = Translation(position_);
    // A value of -1 in element 0 mirrors the sprite horizontally for a left-facing fighter.
    root.m[0] = facing_right_ ? 1.0f : -1.0f;
    // The sprite freezes during Repulse and while the fighter is held by a ruler.
    animation_.Step(root, state_ == PLAYER_STATE_REPULSE || held_by_ruler_);
}

const std::string* Player::SpriteNotify(const ShortKey& key) const
{
    return animation_.Notify(key);
}

void Player::Regenerate()
{
    // Energy passes to the shield, then the blade, then the overdrive. Each takes its share and
    // returns what it passes on, so the shield is served first.
    float energy = data_->player.regen_energy;
    energy = shield_->Regen(energy);
    energy = blade_->Regen(energy);
    overdrive_->Regen(energy);
}

void Player::UpdateTint()
{
    // Shield invincibility tints the sprite; at any other time the colour is set back to plain
    // white.
    animation_.Sprite()->SetColor(shield_->Invincible() > 0 ? kShieldTint : Color(255, 255, 255, 255));
}

// Damage and protection

bool Player::Hit(float amount, const Vec2& push, bool dash_only)
{
    // A NaN blow, like a negative one, would leave the shield gauge NaN for good.
    if (!(amount >= 0))
        return true;
    return Damage(amount, push, dash_only);
}

bool Player::Damage(float amount, const Vec2& push, bool dash_only)
{
    // The debug hyper attack multiplies the blow by 100 before protection is checked, so 3 becomes
    // 300.
    if (World().GetDebug().enemy_hyper_attack)
        amount *= 100;
    if (IsInvincible(dash_only))
        return false;
    const float break_vel = data_->player.break_vel;
    // A deadly shield kills at once, whatever the amount. The shield takes no damage, and the push
    // is scaled by break_vel.
    if (shield_->IsDeadly()) {
        Die(Scaled(push, break_vel));
        return true;
    }
    // For example, a blow of 10 during Reload takes 15 from the shield.
    shield_->Damage(amount * DamageFactor());
    // A blow that breaks the shield knocks the fighter back. Otherwise only the plain push is
    // added to the velocity.
    if (shield_->State() == PlayerShield::STATE_BROKEN) {
        StartKnock(Scaled(push, break_vel));
        return true;
    }
    velocity_ = Vec2(velocity_.x + push.x, velocity_.y + push.y);
    return true;
}

// States take precedence. A crashed blade raises the factor to 1.8 only outside the listed states,
// and a dash cooldown counts only after that check.
float Player::DamageFactor() const
{
    switch (state_) {
    case PLAYER_STATE_OVERDRIVE:
        return 2.0f;
    case PLAYER_STATE_CHARGE:
    case PLAYER_STATE_BLADE:
    case PLAYER_STATE_CANCEL:
        return 1.25f;
    case PLAYER_STATE_RELOAD:
        return 1.5f;
    default:
        break;
    }
    if (blade_->IsCrashed())
        return 1.8f;
    return dash_->Cooldown() > 0 ? 1.25f : 1.0f;
}

bool Player::IsInvincible(bool dash_only) const
{
    if (World().GetDebug().player_invincible)
        return true;
    if (state_ == PLAYER_STATE_DEAD || state_ == PLAYER_STATE_REVIVE)
        return true;
    if (dash_->IsInvincible())
        return true;
    // Dead and Revive, the debug switch and the dash's own invincibility guard even against
    // dash-only blows. The protections below guard only against ordinary blows.
    if (dash_only)
        return false;
    return shield_->Invincible() > 0 || overdrive_->IsInvincible() || inside_ruler_ || held_by_ruler_ ||
           invincible_ > 0;
}

bool Player::Accept(const CollideInfo&)
{
    return true;
}

// Queries and script operations

bool Player::IsState(const ShortKey& name) const
{
    return FindPlayerState(name) == state_;
}

bool Player::IsHudShown() const
{
    if (inside_ruler_ || held_by_ruler_)
        return false;
    if (state_ == PLAYER_STATE_DEAD || state_ == PLAYER_STATE_REVIVE || state_ == PLAYER_STATE_OVERDRIVE)
        return false;
    return hud_shown_;
}

bool Player::IsChargeReady() const
{
    const BladeSmashBlock& smash = data_->blade.smash;
    // The ruler has its own charge time, and readiness counts frames since the charge began.
    return state_ == PLAYER_STATE_CHARGE && counter_ >= (inside_ruler_ ? smash.ruler_charge_time : smash.charge_time);
}

void Player::SetActionLock(const ShortKey& action, bool lock)
{
    const PLAYER_ACTION index = FindPlayerAction(action);
    // An unknown action name sets or clears every bit at once, locking or unlocking all actions.
    const unsigned bits = index == PLAYER_ACTION_UNKNOWN ? ~0u : 1u << index;
    if (lock)
        action_lock_ |= bits;
    else
        action_lock_ &= ~bits;
}

void Player::QueueCommand(const ShortKey& action, float x, float y)
{
    // An unknown name still queues, as PLAYER_ACTION_UNKNOWN, and RunCommand drops it.
    commands_.push_back(PlayerCommand{FindPlayerAction(action), x, y});
}

void Player::QueueAnime(const ShortKey& name, int blend_frames)
{
    animation_.Queue(name, blend_frames);
}

void Player::Revive()
{
    // Every move is reset and the shield revived. Revive then lasts as long as its animation,
    // through EndOnAnimeEnd.
    animation_.Play("Revive", 0);
    blade_->Reset();
    dash_->Reset();
    overdrive_->Reset();
    shield_->Reset();
    shield_->Revive();
    // Any velocity left over from a knock or death is cleared, so the revived fighter does not
    // drift.
    velocity_ = Vec2();
    SetState(PLAYER_STATE_REVIVE);
}

void Player::CollectItem(Item* item)
{
    // A collected item stays in the collision world until the item manager's next update, so
    // the probe, a swing and a splash of one frame may all touch it.
    if (!item || item->IsFinished() || state_ == PLAYER_STATE_DEAD)
        return;
    float energy = data_->player.item_energy;
    // During an overdrive wind-up, the item's energy goes to the overdrive alone, with no score
    // and no hit count.
    if (overdrive_->IsWindingUp()) {
        overdrive_->ItemRegen(energy);
        item->Collect();
        return;
    }
    // Otherwise the energy runs through the shield, blade and overdrive as in regeneration, and
    // the item scores and counts as a hit.
    energy = shield_->ItemRegen(energy);
    energy = blade_->ItemRegen(energy);
    overdrive_->ItemRegen(energy);
    World().ScoreEvent(SCORE_EVENT_GET_ITEM, 1.0f);
    World().AddHit();
    item->Collect();
}

// What the blade and the shield reach through the fighter

bool Player::FindBladeBone(Matrix& transform) const
{
    SpriteFrame* sprite = animation_.Sprite();
    const Matrix* bone = sprite ? sprite->GetBoneWorldMatrix(kBladeBone) : nullptr;
    if (!bone)
        return false;
    transform = *bone;
    return true;
}

void Player::DeliverBladeHit(PlayerBlade& blade, const CollideHit& hit)
{
    // Routes one blade hit by what it touched. An enemy or ground with no matching world object is
    // skipped, and other kinds are ignored.
    if (!hit.other)
        return;
    switch (hit.other->kind) {
    case COLLISION_KIND_ENEMY:
        if (BladeTarget* enemy = World().FindBladeTarget(*hit.other))
            blade.HitEnemyBySwing(*enemy, hit.contact);
        break;
    case COLLISION_KIND_ITEM:
        CollectItem(static_cast<Item*>(hit.other->owner));
        break;
    case COLLISION_KIND_GROUND:
        if (BladeGround* ground = World().FindBladeGround(*hit.other))
            blade.HitGround(*ground, hit.contact);
        break;
    default:
        break;
    }
}

// What the dash and the specials reach through the fighter

void Player::CollectItem(const CollideHit& hit)
{
    if (hit.other && hit.other->kind == COLLISION_KIND_ITEM)
        CollectItem(static_cast<Item*>(hit.other->owner));
}

void Player::CrashBlade()
{
    blade_->Crash();
}

// The HUD

void Player::UpdateDashRing()
{
    // The dash ring is updated only when the play has indicators and the ring exists among them.
    // It uses this frame's direction, charge readiness and auto-collect rate.
    IndicateManager* hud = Indicators();
    if (Indicate* ring = hud ? hud->Find(DashRingHud::kRing) : nullptr)
        DashRingHud::Show(*ring, *this, *dash_, {Input().Direction(), IsChargeReady(), World().AutoCollectRate()});
}

void Player::OpenRings()
{
    if (IndicateManager* hud = Indicators()) {
        for (const ShortKey& ring : kFighterRings)
            hud->Open(ring, data_->FindIndicate(ring));
    }
    // The blade and the shield are attached even when the play has no indicators.
    blade_->AttachHud(this);
    shield_->AttachHud(this);
}

// "RingRuler" is the overdrive's to remove.
void Player::RemoveRings()
{
    // data_ is null only before Init, when no ring has been opened.
    if (!data_)
        return;
    IndicateManager* hud = Indicators();
    if (!hud)
        return;
    for (const ShortKey& ring : kFighterRings)
        hud->Remove(ring);
}

int Player::BodyAlpha() const
{
    const SpriteFrame* sprite = animation_.Sprite();
    // The Body bone's alpha is used only when the bone exists; otherwise the result is 255, fully
    // opaque.
    return sprite && sprite->FindBone(kBodyBone) >= 0 ? sprite->GetBoneColor(kBodyBone).a : 255;
}

// Input

FighterInput Player::Input() const
{
    // A new reader is built over the world's controller on each call; it holds only a reference.
    return FighterInput(World().GetController());
}

// Animations and states

bool Player::IsLocked(PLAYER_ACTION action) const
{
    // Bit n of action_lock_ belongs to the action whose value is n. For example, a mask of 0b100
    // locks only the action with value 2.
    return (action_lock_ >> action) & 1u;
}

bool Player::RefusedByLock(PLAYER_ACTION action)
{
    if (!IsLocked(action))
        return false;
    // A locked action stops the moves and returns the fighter to Normal, so callers return false
    // instead of starting it.
    BackToNormal();
    return true;
}

void Player::SetState(PLAYER_STATE state)
{
    state_ = state;
    counter_ = 0;
}

void Player::StopMoves()
{
    // Only the blade, dash and overdrive stop; the shield keeps running.
    blade_->Stop();
    dash_->Stop();
    overdrive_->Stop();
}

void Player::BackToNormal()
{
    StopMoves();
    SetState(PLAYER_STATE_NORMAL);
}

void Player::FaceByCounter()
{
    // Odd counters face right and even ones face left, so the facing depends on the frame on which
    // the move ends.
    facing_right_ = counter_ % 2 != 0 ? 1 : 0;
}

// Queued commands. A command that cannot run yet stays at the front; one that reports true
// ends the frame's update before the state handler.

bool Player::RunCommand()
{
    if (commands_.empty())
        return false;
    // The command is copied because PopCommand removes it from the deque.
    const PlayerCommand command = commands_.front();
    const Vec2 d(command.x, command.y);
    const bool normal = state_ == PLAYER_STATE_NORMAL;
    switch (command.action) {
    case PLAYER_ACTION_BLADE:
        // A Blade command first starts a charge and stays queued. On a later frame in Charge it
        // swings a tap and is popped; both paths end the frame.
        if (normal && blade_->CanCharge()) {
            StartCharge(d);
            return true;
        }
        if (state_ == PLAYER_STATE_CHARGE) {
            StartBlade(false);
            PopCommand();
            return true;
        }
        return false;
    case PLAYER_ACTION_SMASH:
        return RunChargedCommand(command, false);
    case PLAYER_ACTION_SPLASH:
        return RunChargedCommand(command, true);
    // An unknown action is dropped at once and still uses up the frame.
    case PLAYER_ACTION_UNKNOWN:
        PopCommand();
        return true;
    default:
        break;
    }
    // Every other action stays queued until the fighter is back in Normal.
    if (!normal)
        return false;
    switch (command.action) {
    case PLAYER_ACTION_CHARGE:
        if (!blade_->CanCharge())
            return false;
        StartCharge(d);
        break;
    case PLAYER_ACTION_RELOAD:
        if (!blade_->CanReload())
            return false;
        StartReload();
        break;
    case PLAYER_ACTION_CANCEL:
        if (!blade_->CanCancel())
            return false;
        StartCancel();
        break;
    case PLAYER_ACTION_DASH:
        // A dash waits out the cooldown, and its direction comes from the command rather than the
        // input.
        if (dash_->Cooldown() > 0)
            return false;
        StartDash(d);
        break;
    case PLAYER_ACTION_SPEAR:
        if (!overdrive_->CanSpear())
            return false;
        StartSpear();
        break;
    case PLAYER_ACTION_RULER:
        if (!overdrive_->CanRuler())
            return false;
        StartRuler();
        break;
    default:
        return false;
    }
    PopCommand();
    return true;
}

bool Player::RunChargedCommand(const PlayerCommand& command, bool splash)
{
    const Vec2 d(command.x, command.y);
    // As with Blade, a Smash or Splash first starts a charge and stays queued.
    if (state_ == PLAYER_STATE_NORMAL && blade_->CanCharge()) {
        StartCharge(d);
        return true;
    }
    if (state_ != PLAYER_STATE_CHARGE)
        return false;
    // Until counter_ reaches charge_time plus the delay, the command holds the frame, so
    // HandleCharge cannot release the charge early. For example, with charge_time 40 the strike
    // comes at counter 60.
    if (counter_ < AddSaturated(data_->blade.smash.charge_time, kCommandSmashDelay))
        return true;
    // A Splash uses the command's direction, while a Smash takes its pose from the charge
    // animation.
    if (splash)
        StartSplash(d);
    else
        StartBlade(true);
    PopCommand();
    return true;
}

// State handlers

void Player::RunStateHandler()
{
    switch (state_) {
    case PLAYER_STATE_NORMAL:
        HandleNormal();
        break;
    case PLAYER_STATE_CHARGE:
        HandleCharge();
        break;
    case PLAYER_STATE_BLADE:
        HandleBlade();
        break;
    case PLAYER_STATE_REPULSE:
        HandleRepulse();
        break;
    case PLAYER_STATE_DASH:
        HandleDash();
        break;
    case PLAYER_STATE_KNOCK:
        HandleKnock();
        break;
    case PLAYER_STATE_DEAD:
        HandleDead();
        break;
    case PLAYER_STATE_RELOAD:
    case PLAYER_STATE_CANCEL:
    case PLAYER_STATE_OVERDRIVE:
    case PLAYER_STATE_REVIVE:
        // These four states last exactly as long as their animation.
        EndOnAnimeEnd();
        break;
    }
}

void Player::EndOnAnimeEnd()
{
    // A missing animation counts as ended, so these states end at once rather than waiting.
    if (animation_.IsEnded())
        BackToNormal();
}

void Player::ChooseWalkAnime()
{
    ShortKey name = "Wait";
    bool turned = false;
    if (CanWalk()) {
        const Vec2 d = Input().Direction();
        // Negative y plays MoveF and positive y plays MoveB; a purely sideways direction plays
        // MoveS.
        if (d.y > 0)
            name = "MoveB";
        else if (d.y == 0 && d.x != 0)
            name = "MoveS";
        else if (d.y < 0)
            name = "MoveF";
        // Only horizontal input turns the fighter; purely vertical input keeps the old facing.
        if (d.x != 0) {
            const int right = d.x > 0 ? 1 : 0;
            turned = right != facing_right_;
            facing_right_ = right;
        }
    }
    // The animation restarts on a turn or a change of name. The same name with the same facing
    // keeps playing instead of restarting each frame.
    if (turned || !animation_.Sprite() || !animation_.Name().Equals(name))
        animation_.Play(name, 10);
}

void Player::HandleNormal()
{
    // The queued animation is tried first. While it plays forced, the Play from ChooseWalkAnime is
    // ignored.
    animation_.PlayQueued();
    ChooseWalkAnime();
    if (MayAct())
        ActOnNormalInput();
}

bool Player::StartAskedSpecial()
{
    const FighterInput input = Input();
    if (!input.Held(FighterInput::BUTTON_DASH))
        return false;
    // Blade wins when both Blade and Reload are pressed: only the spear is tried, and the ruler is
    // not tried if the spear cannot start.
    if (input.Pressed(FighterInput::BUTTON_BLADE) && overdrive_->CanSpear())
        return StartSpear();
    if (!input.Pressed(FighterInput::BUTTON_BLADE) && input.Pressed(FighterInput::BUTTON_RELOAD) &&
        overdrive_->CanRuler())
        return StartRuler();
    return false;
}

bool Player::StartAskedDash()
{
    const FighterInput input = Input();
    if (!input.AsksDashAlone())
        return false;
    const Vec2 d = input.Direction();
    // No direction, or a dash still cooling down, starts nothing. Inside a ruler, the dash becomes
    // a splash.
    if (d.IsZero() || dash_->Cooldown() > 0)
        return false;
    return inside_ruler_ ? StartSplash(d) : StartDash(d);
}

void Player::ActOnNormalInput()
{
    // Priority runs from a special, to Reload (Cancel before Reload), to a charge on held Blade
    // without Dash, and finally to a lone dash.
    const FighterInput input = Input();
    if (input.AsksSpecial()) {
        StartAskedSpecial();
        return;
    }
    if (input.Pressed(FighterInput::BUTTON_RELOAD)) {
        if (blade_->CanCancel())
            StartCancel();
        else if (blade_->CanReload())
            StartReload();
        return;
    }
    // Blade held together with held Dash skips the charge and falls through to the dash check
    // below.
    if (input.Held(FighterInput::BUTTON_BLADE) && !input.Held(FighterInput::BUTTON_DASH)) {
        if (blade_->CanCharge())
            StartCharge(input.Direction());
        else
            blade_->Refuse();
        return;
    }
    StartAskedDash();
}

void Player::HandleCharge()
{
    if (IsLocked(PLAYER_ACTION_CHARGE)) {
        StartBlade(false);
        return;
    }
    // A blade that crashes mid-charge knocks the fighter along y by crash_vel.
    if (blade_->IsCrashed()) {
        StartKnock(Vec2(0, data_->player.crash_vel));
        return;
    }
    const FighterInput input = Input();
    // Reload abandons the charge without a swing and restarts the blade's delay.
    if (input.Pressed(FighterInput::BUTTON_RELOAD)) {
        blade_->RestartDelay();
        BackToNormal();
        return;
    }
    const BladeSmashBlock& smash = data_->blade.smash;
    const int ready = inside_ruler_ ? smash.ruler_charge_time : smash.charge_time;
    const bool held = input.Held(FighterInput::BUTTON_BLADE);
    // Releasing before ready swings a tap; holding keeps charging. For example, with charge_time
    // 30, letting go at counter 12 swings a Blade.
    if (counter_ < ready) {
        if (!held)
            StartBlade(false);
        return;
    }
    // Once ready, a smash fires on release, at charge_max_time, or at once inside a ruler. While
    // Blade is still held, a Dash press with a direction turns the charge into a splash.
    if (counter_ >= smash.charge_max_time || !held || inside_ruler_) {
        StartBlade(true);
        return;
    }
    const Vec2 d = input.Direction();
    if (input.Pressed(FighterInput::BUTTON_DASH) && !d.IsZero())
        StartSplash(d);
}

void Player::HandleBlade()
{
    if (blade_->IsCrashed()) {
        StartKnock(Vec2(0, data_->player.crash_vel));
        return;
    }
    if (blade_->IsRepulsed()) {
        SetState(PLAYER_STATE_REPULSE);
        return;
    }
    const Vec2 d = Input().Direction();
    // Inside a ruler, a swing that hit can chain straight into a new charge while Blade is held,
    // without waiting for the animation to end.
    if (inside_ruler_ && blade_->HasHit() && blade_->CanCharge() && Input().Held(FighterInput::BUTTON_BLADE)) {
        if (d.IsZero())
            FaceByCounter();
        blade_->Stop();
        StartCharge(d);
        return;
    }
    if (!animation_.IsEnded())
        return;
    // A swing that ends without a hit scores a miss.
    if (!blade_->HasHit())
        World().ScoreEvent(SCORE_EVENT_MISS, 1.0f);
    if (inside_ruler_ && d.IsZero())
        FaceByCounter();
    BackToNormal();
}

void Player::HandleRepulse()
{
    if (blade_->IsCrashed()) {
        StartKnock(Vec2(0, data_->player.crash_vel));
        return;
    }
    // During a repulse, a dash or a Reload press may break out. Otherwise the fighter returns to
    // Blade once the blade is no longer repulsed.
    if (MayAct()) {
        const FighterInput input = Input();
        const Vec2 d = input.Direction();
        if (input.AsksDashAlone() && !d.IsZero() && dash_->Cooldown() <= 0) {
            StartDash(d);
            return;
        }
        if (input.Pressed(FighterInput::BUTTON_RELOAD)) {
            BackToNormal();
            return;
        }
    }
    if (!blade_->IsRepulsed()) {
        // Using max keeps any longer invincibility that is already running.
        invincible_ = std::max(invincible_, data_->player.repulse_invincible);
        SetState(PLAYER_STATE_BLADE);
    }
}

void Player::HandleDash()
{
    // Blade can start a charge out of a dash only while the dash allows a follow-up. Otherwise the
    // dash lasts as long as its animation.
    if (dash_->AllowsFollowUp() && MayAct() && Input().Held(FighterInput::BUTTON_BLADE)) {
        if (blade_->CanCharge()) {
            StartCharge(Input().Direction());
            return;
        }
        blade_->Refuse();
    }
    EndOnAnimeEnd();
}

void Player::HandleKnock()
{
    // From reversal_time on, a special or a dash may cut the knock short and end a shield break.
    // Otherwise Normal returns at knockback_time. For example, with values 20 and 60, frames 20 to
    // 59 allow the cut.
    if (counter_ >= data_->player.reversal_time && MayAct()) {
        if (Input().AsksSpecial() ? StartAskedSpecial() : StartAskedDash()) {
            if (shield_->State() == PlayerShield::STATE_BROKEN)
                shield_->EndBreak();
            return;
        }
        // A lock sent the fighter back to Normal: the break runs on.
        if (state_ != PLAYER_STATE_KNOCK)
            return;
    }
    if (counter_ >= data_->player.knockback_time)
        BackToNormal();
}

void Player::HandleDead()
{
    // The world is told once the death animation ends. A missing Dead animation counts as ended at
    // once.
    if (animation_.IsEnded())
        World().PlayerDead();
}

// Starting a move: a locked action goes back to Normal instead. The charge is never
// refused: a locked one turns into a tap in its first frame.

void Player::StartCharge(const Vec2& d)
{
    ShortKey anime = "ChargeF";
    // Forward is the up-right diagonal, back is down-right, and sideways is straight right. The x
    // sign is flipped for a left-facing fighter.
    Vec2 direction(kDiagonal, -kDiagonal);
    if (d.y > 0) {
        anime = "ChargeB";
        direction = Vec2(kDiagonal, kDiagonal);
    } else if (d.y == 0 && d.x != 0) {
        anime = "ChargeS";
        direction = Vec2(1, 0);
    }
    if (!facing_right_)
        direction.x = -direction.x;
    animation_.Play(anime, 3);
    blade_->StartCharge(direction);
    SetState(PLAYER_STATE_CHARGE);
}

bool Player::StartBlade(bool smash)
{
    if (RefusedByLock(smash ? PLAYER_ACTION_SMASH : PLAYER_ACTION_BLADE))
        return false;
    // The pose follows the playing charge animation: ChargeB gives pose 2, ChargeS gives pose 1,
    // and anything else gives pose 0.
    const ShortKey current = animation_.Name();
    int pose = 0;
    if (current.Equals("ChargeB"))
        pose = 2;
    else if (current.Equals("ChargeS"))
        pose = 1;
    // A tap inside a ruler with no direction picks its pose by counter_ % 3. For example, counter
    // 7 gives pose 1, BladeS.
    if (!smash && inside_ruler_ && Input().Direction().IsZero())
        pose = counter_ % 3;
    static const ShortKey kBlades[] = {"BladeF", "BladeS", "BladeB"};
    static const ShortKey kSmashes[] = {"SmashF", "SmashS", "SmashB"};
    animation_.Play(smash ? kSmashes[pose] : kBlades[pose], 3);
    blade_->Swing(smash);
    SetState(PLAYER_STATE_BLADE);
    return true;
}

bool Player::StartReload()
{
    if (RefusedByLock(PLAYER_ACTION_RELOAD))
        return false;
    animation_.Play("Reload", 5);
    blade_->Reload();
    // Reload and Cancel both start the item manager's auto-collect window.
    World().StartAutoCollect();
    SetState(PLAYER_STATE_RELOAD);
    return true;
}

bool Player::StartCancel()
{
    if (RefusedByLock(PLAYER_ACTION_CANCEL))
        return false;
    animation_.Play("Cancel", 5);
    blade_->Cancel();
    World().StartAutoCollect();
    SetState(PLAYER_STATE_CANCEL);
    return true;
}

bool Player::StartDash(const Vec2& d)
{
    if (RefusedByLock(PLAYER_ACTION_DASH))
        return false;
    // A purely vertical dash plays DashN; any sideways part plays DashS.
    animation_.Play(d.x == 0 ? "DashN" : "DashS", 0);
    dash_->Start(d);
    SetState(PLAYER_STATE_DASH);
    return true;
}

bool Player::StartSplash(const Vec2& d)
{
    if (RefusedByLock(PLAYER_ACTION_SPLASH))
        return false;
    animation_.Play(d.x == 0 ? "SplashN" : "SplashS", 0);
    dash_->StartSplash(d);
    blade_->RestartDelay();
    // A splash shares the Dash state, so HandleDash runs it.
    SetState(PLAYER_STATE_DASH);
    return true;
}

bool Player::StartSpear()
{
    if (RefusedByLock(PLAYER_ACTION_SPEAR))
        return false;
    animation_.Play("Spear", 0);
    overdrive_->StartSpear();
    EnterOverdrive();
    return true;
}

bool Player::StartRuler()
{
    if (RefusedByLock(PLAYER_ACTION_RULER))
        return false;
    animation_.Play("Ruler", 0);
    overdrive_->StartRuler();
    EnterOverdrive();
    return true;
}

// Every item is pulled toward the fighter as a special starts.
void Player::EnterOverdrive()
{
    World().AttractAllItems();
    World().ScoreEvent(SCORE_EVENT_OVERDRIVE, 1.0f);
    SetState(PLAYER_STATE_OVERDRIVE);
}

void Player::StartKnock(const Vec2& velocity)
{
    animation_.Play("Knock", 0);
    StopMoves();
    // The knock stops the moves and adds its velocity to any drift already present.
    velocity_ = Vec2(velocity_.x + velocity.x, velocity_.y + velocity.y);
    SetState(PLAYER_STATE_KNOCK);
}

void Player::Die(const Vec2& velocity)
{
    animation_.Play("Dead", 0);
    StopMoves();
    // Death also calls EndAll on the overdrive, beyond the Stop that every knock does.
    overdrive_->EndAll();
    velocity_ = Vec2(velocity_.x + velocity.x, velocity_.y + velocity.y);
    SetState(PLAYER_STATE_DEAD);
}
