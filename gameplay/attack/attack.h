#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/matrix.h"
#include "engine/core/short_key.h"
#include "engine/core/tracking_ptr.h"
#include "gameplay/attack/attack_time_key.h"
#include "gameplay/collision/collide_object_listener.h"
#include "gameplay/collision/collide_probe.h"
#include "presentation/effect/effect_instance.h"

class AttackData;
class AttackManager;
struct CollideHit;
class Enemy;

// The base of every hostile shot: a transform (+y is forward), an attached effect, one probe,
// a frame counter and the nine tracks of its data.
//
// A frame (Update): the kind moves; the probe's hits are handled nearest first until a
// handler says stop; the tracks play (frame modulo the loop length); the counter grows and
// the tracks loop at each multiple of the loop length; then the end by time and the end by
// leaving the field (on the grown edge is inside) are tested. An attack with no margin
// stays however far it goes, unless its kind flies: a shot that flies leaves the field
// past its very edge, so a shot without Radius, Length or OutRadius does not fly on
// forever. One that its file gives no end and that stays in the field ends after
// kMaxLifetime frames (about five minutes) as if it had left it, with one log line per
// play. Ending is done once: an attack that a hit (or an end by time) has already ended in
// this frame runs no end-by-time or out-of-field rule, and erasing it again drops no items;
// from the next frame on its Update does nothing.
//
// Each key of a track takes effect once per loop, except the kinds' Speed, RotSpeed and
// Accel keys, which apply in every call.
class Attack : public CollideObjectListener, public AttackTimeKeyCursor::Owner {
public:
    static constexpr int kMaxLifetime = 5 * 60 * 60;

    explicit Attack(AttackManager& manager);
    virtual ~Attack();

    Attack(const Attack&) = delete;
    Attack& operator=(const Attack&) = delete;

    bool Accept(const CollideInfo& other) override;
    virtual bool FollowsOwner() const { return false; }
    virtual bool IsRepulsible() const { return false; }
    virtual bool IsHidden() const { return false; }
    virtual int EndFrame() const;
    virtual void SetOwner(Enemy*) {}
    virtual void OnOwnerDamage(int) {}

    void Init(const AttackData* data, const Matrix& transform);
    void Update();
    // Hints for the manager's walk, which updates thousands of attacks lying apart on the
    // heap: some attacks ahead of the one it updates, it starts loading an attack's head (what
    // every update reads first); nearer, it asks for steps 0, 1 and 2 in turn, each loading
    // what the next Update reads through what the steps before brought in. They change no
    // result.
    static constexpr int kPrefetchSteps = 3;
    void PrefetchHead() const;
    virtual void PrefetchUpdate(int step) const;
    void SetMatrix(const Matrix& transform);
    // Drops the data's items and ends the attack; nothing once it has ended.
    void Erase();
    void End() { ended_ = true; }
    Vec2 HitDirection(const Vec2& normal) const;
    // The velocity handed to a fighter that the attack hits: HitDirection times HitVel.
    Vec2 KnockBack(const Vec2& normal) const;
    void PlayEffect(const ShortKey& key);
    void PlayEffectAt(const ShortKey& key, const Matrix& transform);
    void FireAttack(const ShortKey& key);
    void FireAttackAt(const ShortKey& key, const Matrix& transform);

    bool IsEnded() const { return ended_; }
    // The data names a body effect that the effect manager could not make.
    bool IsBodyRefused() const { return body_refused_; }
    int Frame() const { return frame_; }
    const Matrix& Transform() const { return transform_; }
    Vec2 Position() const { return Vec2(transform_.m[6], transform_.m[7]); }
    const AttackData* Data() const { return data_; }
    EffectInstance* AttachedEffect() const { return effect_.Get(); }
    CollideProbe* Probe() { return probe_ ? &*probe_ : nullptr; }
    const CollideProbe* Probe() const { return probe_ ? &*probe_ : nullptr; }
    TrackerList& Trackers() { return trackers_; }

    int KeyCount(int track) const override;
    const AttackTimeKey* Keys(int track) const override;
    void ApplyLerp(int track, const ATTACK_TIME_KEY_PARAM& from, const ATTACK_TIME_KEY_PARAM& to, float t) override;
    void ApplyKey(int track, const ATTACK_TIME_KEY_PARAM& value) override;

protected:
    virtual void InitKind() = 0;
    virtual void MoveKind() = 0;
    virtual void OnEnd() {}
    virtual void OnOut() {}
    // Asked once, when the attack is made: a kind's margin stays what its data gives.
    virtual float OutMargin() const { return 0; }
    // Whether a margin of 0 still ends the attack past the field's edge (asked once too).
    virtual bool LeavesFieldAtItsEdge() const { return false; }
    virtual std::unique_ptr<CollideShape> CreateShape() { return nullptr; }
    virtual bool OnHit(const CollideHit&) { return false; }
    virtual void SetLength(float length);

    AttackManager& Manager() const { return manager_; }

private:
    void HandleHits();
    void PlayTracks();
    void TestEnd();
    bool IsOutOfField() const;
    // False when the key has taken effect since the tracks last looped; else marks it.
    bool MarkApplied(const ATTACK_TIME_KEY_PARAM& value);
    // Whether the data has keys on any track; the cursor exists only then.
    bool IsKeyed() const;
    // The transform turned by the angle about its own origin: where a key's effect or shot starts.
    Matrix TurnedBy(float angle) const;

    // What every update reads comes first, together (the head that the manager's walk loads
    // ahead); what only keyed attacks read comes after it.
    TrackerList trackers_;
    const AttackData* data_ = nullptr;
    bool ended_ = false;
    bool body_refused_ = false;
    bool leaves_at_edge_ = false;  // LeavesFieldAtItsEdge(), taken at Init
    int frame_ = 0;
    float out_margin_ = 0;  // OutMargin(), taken at Init
    Matrix transform_;
    TrackingPtr<EffectInstance> effect_;
    std::optional<CollideProbe> probe_;  // in place: one allocation less per shot
    AttackManager& manager_;
    std::vector<bool> applied_;  // by the keys' numbers in the file
    // Only for data with keys; in place, as the keys are read beside the attack.
    std::optional<AttackTimeKeyCursor> keys_;
};
