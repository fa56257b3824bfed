#pragma once

#include <deque>
#include <memory>
#include <string>

#include "engine/core/color.h"
#include "engine/core/matrix.h"
#include "engine/core/short_key.h"
#include "engine/core/tracking_ptr.h"
#include "engine/core/vec2.h"
#include "gameplay/attack/ruler_prey.h"
#include "gameplay/collision/collide_object_listener.h"
#include "gameplay/player/fighter_animation.h"
#include "gameplay/player/fighter_input.h"
#include "gameplay/player/fighter_services.h"
#include "gameplay/player/player_state.h"
#include "presentation/effect/effect_instance.h"

class CollideHitList;
class CollideObject;
class CollideProbe;
class Item;
class PlayerBlade;
class PlayerDashMove;
class PlayerData;
class PlayerManager;
class PlayerOverdriveMove;
class PlayerShield;
class PlayerWorld;
class SpriteFrame;

// The fighter the user steers: a skeletal sprite, a body, a probe and four moves (blade,
// overdrive, dash, shield) driven by an eleven-state machine.
//
// A frame: walk and drift, probe hits, the ruler effect, the sprite, regeneration (Normal
// only; the shield first, what is left to the blade, then the overdrive), the moves, a queued
// command, and, unless that command ran, the state handler, the RingDash ring and the tint.
// States change only through SetState, and any start of a locked action goes back to Normal
// instead. How animations play, are forced and count as ended is FighterAnimation's. Every
// move reads the sprite's notifications itself, during its own update (SpriteNotify). Init
// opens the rings "RingDash", "RingBlade" and "RingShield" from the fighter's file and the
// blade and shield show themselves on theirs; the overdrive opens "RingRuler" itself. The
// destructor takes the fighter's rings off the HUD.
//
// What the moves reach of the play through the fighter is FighterServices'; the fighter
// answers what is its own: where it is, what it is doing, its sprite and its blade.
class Player : public CollideObjectListener, public FighterServices, public RulerPrey {
public:
    // The animations the states play; a sprite lacking one of them is reported at Init.
    static constexpr int kAnimeCount = 24;
    static const ShortKey kAnimeNames[kAnimeCount];

    explicit Player(PlayerManager& owner);
    virtual ~Player();

    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    // False when a part could not be made (the out-of-memory message has been shown): such a
    // fighter is not to be updated.
    bool Init(const PlayerData& data, int index, float x, float y);
    void Update();
    void Draw();

    // False when the fighter was invincible and nothing happened.
    bool Damage(float amount, const Vec2& push, bool dash_only);
    // An enemy attack's blow: a negative (or NaN) amount is taken as done and changes nothing.
    bool Hit(float amount, const Vec2& push, bool dash_only);
    bool IsInvincible(bool dash_only) const;
    bool IsState(const ShortKey& name) const;
    void SetActionLock(const ShortKey& action, bool lock);
    // Clamped into the field shrunk by twice the hit radius on every side (to the field's
    // middle on an axis too narrow for that); a NaN coordinate keeps the old one.
    void SetPosition(float x, float y);
    void SetPosition(const Vec2& position) override { SetPosition(position.x, position.y); }
    void QueueCommand(const ShortKey& action, float x, float y);
    void QueueAnime(const ShortKey& name, int blend_frames);
    void Revive();
    void CollectItem(Item* item);
    // An item the hit names; nothing for a hit on anything else.
    void CollectItem(const CollideHit& hit) override;
    bool IsHudShown() const override;
    bool IsChargeReady() const;
    // The value of the sprite's notification of that key raised this frame, or null.
    const std::string* SpriteNotify(const ShortKey& key) const override;

    void SetMovable(bool movable) { movable_ = movable; }
    void SetActionEnabled(bool enabled) { action_enabled_ = enabled; }
    void SetHudShown(bool shown) { hud_shown_ = shown; }
    void SetHeldByRuler(bool held) override { held_by_ruler_ = held; }

    int Index() const { return index_; }
    PLAYER_STATE State() const { return state_; }
    int Counter() const { return counter_; }
    int InvincibleFrames() const { return invincible_; }
    bool IsFacingRight() const { return facing_right_ != 0; }
    const Vec2& Velocity() const { return velocity_; }
    bool IsHeldByRuler() const { return held_by_ruler_; }
    bool IsForcedAnime() const { return animation_.IsForced(); }
    unsigned ActionLock() const { return action_lock_; }
    std::size_t QueuedCommands() const { return commands_.size(); }
    PlayerBlade& Blade() const { return *blade_; }
    PlayerBlade& Blade() override { return *blade_; }
    PlayerOverdriveMove& Overdrive() const { return *overdrive_; }
    PlayerDashMove& Dash() const { return *dash_; }
    PlayerShield& Shield() const { return *shield_; }
    SpriteFrame* Sprite() const { return animation_.Sprite(); }
    EffectInstance* RulerEffect() const { return ruler_effect_.Get(); }

    TrackerList& Trackers() override { return trackers_; }

    // CollideObjectListener
    bool Accept(const CollideInfo& other) override;

    // What the moves ask of the fighter itself.
    Vec2 Position() const override { return position_; }
    bool IsInsideRuler() const override { return inside_ruler_; }
    bool IsOverdriving() const override { return state_ == PLAYER_STATE_OVERDRIVE; }
    bool IsDead() const override { return state_ == PLAYER_STATE_DEAD; }
    int StateCounter() const override { return counter_; }
    bool FindBladeBone(Matrix& transform) const override;
    void DeliverBladeHit(PlayerBlade& blade, const CollideHit& hit) override;
    void CrashBlade() override;
    int BodyAlpha() const override;

    // RulerPrey: only the dash, the debug switch and the Dead and Revive states protect the
    // fighter from a ruler's blow.
    bool HitByRuler(float damage, const Vec2& push) override { return Hit(damage, push, true); }

private:
    bool CreateSprite();
    void ReportMissingAnimes() const;
    bool CreateBodyAndProbe();
    void Walk();
    bool CanWalk() const;
    bool MayAct() const;
    float WalkSpeed() const;
    void QueryProbe();
    void UpdateRulerEffect();
    void UpdateSprite();
    void Regenerate();
    void UpdateTint();
    bool RunCommand();
    bool RunChargedCommand(const PlayerCommand& command, bool splash);
    void PopCommand() { commands_.pop_front(); }
    void RunStateHandler();
    void HandleNormal();
    void HandleCharge();
    void HandleBlade();
    void HandleRepulse();
    void HandleDash();
    void HandleKnock();
    void HandleDead();
    void EndOnAnimeEnd();
    // The first of the Normal state's input rules that matches.
    void ActOnNormalInput();
    // The spear or ruler that Dash held with Blade or Reload pressed asks for; true when one
    // started (false when it cannot start or a lock refused it).
    bool StartAskedSpecial();
    // The dash (a splash inside a ruler) that a lone Dash press with a direction asks for; true
    // when one started.
    bool StartAskedDash();
    void ChooseWalkAnime();
    void UpdateDashRing();
    void OpenRings();
    void RemoveRings();

    bool IsLocked(PLAYER_ACTION action) const;
    // A locked action goes back to Normal instead of starting.
    bool RefusedByLock(PLAYER_ACTION action);
    void SetState(PLAYER_STATE state);
    void BackToNormal();
    void StopMoves();
    void FaceByCounter();
    float DamageFactor() const;
    // The frame's input byte.
    FighterInput Input() const;

    // Each start but the charge's is false when a lock refused it (the fighter is then back in
    // Normal).
    void StartCharge(const Vec2& d);
    bool StartBlade(bool smash);
    bool StartReload();
    bool StartCancel();
    bool StartDash(const Vec2& d);
    bool StartSplash(const Vec2& d);
    bool StartSpear();
    bool StartRuler();
    void EnterOverdrive();
    void StartKnock(const Vec2& velocity);
    void Die(const Vec2& velocity);

    TrackerList trackers_;
    int index_ = 0;
    FighterAnimation animation_;
    std::unique_ptr<CollideObject> body_;
    std::unique_ptr<CollideProbe> probe_;
    std::unique_ptr<PlayerBlade> blade_;
    std::unique_ptr<PlayerOverdriveMove> overdrive_;
    std::unique_ptr<PlayerDashMove> dash_;
    std::unique_ptr<PlayerShield> shield_;
    TrackingPtr<EffectInstance> ruler_effect_;
    PLAYER_STATE state_ = PLAYER_STATE_NORMAL;
    int counter_ = 0;
    int invincible_ = 0;
    int facing_right_ = 1;
    Vec2 position_;
    Vec2 velocity_;
    bool movable_ = true;
    bool action_enabled_ = true;
    bool hud_shown_ = true;
    bool inside_ruler_ = false;
    bool held_by_ruler_ = false;
    std::deque<PlayerCommand> commands_;
    unsigned action_lock_ = 0;
    Matrix body_transform_;
    Matrix probe_transform_;
};
