#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/matrix.h"
#include "engine/core/rect.h"
#include "engine/core/short_key.h"
#include "engine/core/tracking_ptr.h"
#include "engine/core/vec2.h"
#include "gameplay/collision/collide_object_listener.h"
#include "gameplay/player/blade_fighter.h"

class Attack;
class CollideObject;
class CollideProbe;
class EffectHandleList;
class EffectInstance;
class EnemyData;
class EnemyHost;
class EnemyScript;
class SpriteFrame;

namespace Tov {
class XORRand;
}

// One live opponent: a sprite frame placed by a transform, a body the fighter's blade, spear,
// ruler and body touch, a probe that lets grounds push it and rulers hold it, a life with
// invincibility, protection and knock-back timers, and the script that drives it.
//
// Rules:
// - Dead means life 0 or less while no ruler holds it; every defeat test uses IsDead. A held
//   enemy neither moves, thinks nor dies, and its knock-back time stands still.
// - A ground only moves the transform of the frame it pushes; the position stays.
// - The attacks it registers are not its own: they go on when it dies or goes.
// - Without a sprite frame (its file missing) the enemy runs unseen: its body falls back to
//   the circle of CollideRadius, bones read as its transform, the current animation counts
//   as ended and no notification is there.
// - A hit never heals: a negative defense takes nothing. At most kMaxChildren summoned
//   children are alive at once; further summons are refused with one log line.
// - Unless out-field, the centre is kept in the field; a boss is kept so far inside that its
//   whole picture (every piece of its sprite and of the parts riding on it, as last placed)
//   stays in sight, and its moves aim no further, so no hit or path leaves it half off the
//   screen. A boss without a sprite keeps its CollideRadius inside instead.
class Enemy final : public CollideObjectListener, public BladeTarget {
public:
    static constexpr int kMaxChildren = 64;

    explicit Enemy(EnemyHost& host);
    ~Enemy() override;

    Enemy(const Enemy&) = delete;
    Enemy& operator=(const Enemy&) = delete;

    void Init(const EnemyData& data, const Matrix& placement, const ShortKey& name);
    void Update();
    void Draw();

    // ExhaustRate times the life taken, or -1 when the hit is refused.
    float Damage(float amount, const Vec2& knock, int knock_time, bool repulse, bool ignore_protection) override;
    // "Break", "Crash" or "Repulse" from one of its attacks; every event is kept for the
    // script's next step.
    void OnEvent(const ShortKey& event);
    void ReceiveEvent(const ShortKey& event);
    bool HasEvent(const ShortKey& event) const;
    void AddEffect(EffectInstance* effect) override;
    bool Accept(const CollideInfo& other) override;

    // The script's operations.
    void SetHit(bool hit);
    void SetGroundHit(bool hit);
    void AddLife(int amount);
    EffectInstance* CreateEffect(const ShortKey& key);
    void PlaySound(const ShortKey& key, float volume);
    void Destroy();
    void Escape();
    void AddAttack(Attack* attack, const ShortKey& name, const ShortKey& bone, bool attach);
    void EndAttacks(const ShortKey& name);
    void SummonChild(const ShortKey& child, const ShortKey& bone, const Matrix& offset, bool attach,
                     const ShortKey& appear_name);
    void AttachToParent(Enemy& parent, const ShortKey& bone);
    // Makes a live enemy this one's child; refused for itself, for a child already linked
    // and past kMaxChildren.
    bool AdoptChild(Enemy& child);
    void NotifyParent(const ShortKey& event);
    void NotifyChildren(const ShortKey& filter, const ShortKey& event);
    bool ChildDefeated(const ShortKey& name) const;
    bool AllChildrenDefeated() const;
    bool NoCountedChild() const;
    void AddDefense(float amount) { defense_ += amount; }
    void SetInvincible(bool on) { invincible_ = on; }
    void SetHidden(bool on) { hidden_ = on; }
    void SetNoDamage(bool on) { no_damage_ = on; }
    void SetOutField(bool on) { out_field_ = on; }
    void SetNoCount(bool on) { no_count_ = on; }
    void SetRepulsible(bool on) { repulsible_ = on; }
    void SetAnimePaused(bool on) { anime_paused_ = on; }
    void AddMoveVelocity(const Vec2& v);
    void SetPosition(const Vec2& position) { position_ = position; }
    void SetAngle(float angle) { angle_ = angle; }
    // The sprite's animation; nothing without a sprite.
    void PlayAnime(const ShortKey& name, int smoothing);
    bool IsAnimeEnd() const;
    bool HasAnimeNotify(const ShortKey& name) const;
    void SetColor(const Color& color);
    // Leaves the play at the manager's next look, without items or score.
    void Erase() { erased_ = true; }

    // Queries.
    bool IsDead() const override;
    bool IsProtected() const;
    bool IsCollidable() const;
    bool IsRepulsible() const override;
    bool IsKnockedBack() const override { return knockback_time_ > 0; }
    float ScoreRate() const override;
    int GetMaxLife() const;
    bool IsBoss() const;
    bool IsOutField() const { return out_field_; }
    // Where the centre may go when not out-field: the field, or for a boss the field less the
    // reach of its picture; along an axis the picture overfills, the one place that centres it.
    Rect FieldForCentre() const;
    // How far the picture reaches around the centre; the CollideRadius without a sprite.
    Rect PictureReach() const;
    float GetBodyDamage() const;
    float GetBodyDamageVel() const;
    const std::string& GetPreviewName() const;
    // The sprite's world transform of the bone, or the enemy's transform without that bone.
    Matrix GetBoneMatrix(const ShortKey& bone) const;
    const Vec2* GetMoveTarget() const;
    const Vec2* GetRotTarget() const;
    EnemyHost& GetHost() const { return host_; }
    Tov::XORRand& GetRand() const;

    const EnemyData* GetData() const { return data_; }
    const ShortKey& GetName() const { return name_; }
    const Vec2& GetPosition() const { return position_; }
    float GetAngle() const { return angle_; }
    const Matrix& GetTransform() const { return transform_; }
    int GetLife() const { return life_; }
    float GetDefense() const { return defense_; }
    const Vec2& GetKnockVelocity() const { return knock_velocity_; }
    int GetKnockbackTime() const { return knockback_time_; }
    int GetInvincibleTime() const { return invincible_time_; }
    int GetProtectTime() const { return protect_time_; }
    int GetDamageCount() const { return damage_count_; }
    bool IsDamaged() const { return damaged_; }
    bool IsRepulsed() const { return repulsed_; }
    bool IsHeld() const { return held_; }
    bool IsErased() const { return erased_; }
    bool IsNoCount() const { return no_count_; }
    bool IsAttached() const { return attachment_ != nullptr; }
    Enemy* GetParent() const { return parent_.Get(); }
    std::vector<Enemy*> GetChildren() const;
    std::size_t GetAttackCount() const { return attacks_.size(); }
    SpriteFrame* GetSprite() const { return sprite_.get(); }
    const CollideObject* GetBody() const { return body_.get(); }
    EnemyScript* GetScript() const { return script_.get(); }
    TrackerList& Trackers() { return trackers_; }

private:
    struct AttackEntry {
        TrackingPtr<Attack> attack;
        ShortKey name;
        ShortKey bone;
        bool attach = false;
    };
    struct Attachment {
        TrackingPtr<Enemy> parent;
        ShortKey bone;
        Matrix last_bone;
    };

    void CreateBody();
    void CreateProbe();
    void FollowParent();
    void MoveByScript();
    // Widens the reach by every shown piece of its sprite and of the parts attached to it,
    // taken around the root and turned.
    void AddPictureTo(std::optional<Rect>& reach, const Matrix& root, const Matrix& turn) const;
    void RebuildTransform();
    void TestCollision();
    void PlaceAttacks();
    void CountDown();
    void Notify(const ShortKey& event);
    void ShowLifeGauge();
    void TakeLife(float amount);

    TrackerList trackers_;
    EnemyHost& host_;
    const EnemyData* data_ = nullptr;
    std::unique_ptr<SpriteFrame> sprite_;
    std::unique_ptr<EnemyScript> script_;
    std::unique_ptr<CollideObject> body_;
    std::unique_ptr<CollideProbe> probe_;
    bool erased_ = false;
    ShortKey name_;
    Matrix transform_;
    Vec2 move_velocity_;
    Vec2 knock_velocity_;
    Vec2 position_;
    float angle_ = 0;
    int life_ = 0;
    float defense_ = 0;
    int knockback_time_ = 0;
    int invincible_time_ = 0;
    int protect_time_ = 0;
    bool invincible_ = false;
    bool hidden_ = false;
    bool no_damage_ = false;
    bool out_field_ = false;
    bool no_count_ = false;
    bool repulsible_ = false;
    bool damaged_ = false;
    bool repulsed_ = false;
    bool held_ = false;
    bool anime_paused_ = false;
    int damage_count_ = 0;
    std::vector<AttackEntry> attacks_;
    std::set<ShortKey> received_;  // each once: a condition's look-up stays cheap however many arrive
    std::unique_ptr<EffectHandleList> effects_;
    std::unique_ptr<Attachment> attachment_;
    TrackingPtr<Enemy> parent_;
    std::vector<TrackingPtr<Enemy>> children_;
    bool children_refused_ = false;
};
