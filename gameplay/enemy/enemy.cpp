/*
 * An enemy run by its script. Init copies tuning from EnemyData, starts the sprite and the script,
 * then builds a solid collision body in the enemy group and a point probe that queries the ruler
 * and ground groups. Update runs once a frame in a fixed order: follow an attached parent bone,
 * move by the script unless held, query the probe, update effects and sprite, place the body and
 * the bone-attached attacks, then count timers down. Damage, OnEvent and the life helpers change
 * state and tell the script through Notify. Children, the parent and attacks are held through
 * TrackingPtr, and entries whose Get() is null are skipped or pruned.
 */
#include "gameplay/enemy/enemy.h"

#include <algorithm>
#include <cmath>

#include "engine/core/angle.h"
#include "engine/core/fatal_error.h"
#include "engine/core/float_math.h"
#include "engine/core/log.h"
#include "engine/sound/sound_manager.h"
#include "gameplay/attack/attack.h"
#include "gameplay/collision/collide_hit.h"
#include "gameplay/collision/collide_object.h"
#include "gameplay/collision/collide_probe.h"
#include "gameplay/collision/collide_shape_frame.h"
#include "gameplay/collision/collide_shape_point.h"
#include "gameplay/enemy/enemy_data.h"
#include "gameplay/enemy/enemy_host.h"
#include "gameplay/enemy/enemy_script.h"
#include "presentation/effect/effect_handle_list.h"
#include "presentation/effect/effect_manager.h"
#include "presentation/sprite_frame/sprite_frame.h"
#include "presentation/sprite_frame/sprite_frame_bone.h"

namespace {

// The ruler group and the ground group.
constexpr int kProbeGroups = (1 << COLLISION_GROUP_PLAYER_RULER) | (1 << COLLISION_GROUP_GROUND);
// All bits are set, so every result flag, push-out included, is asked for.
constexpr int kAllResults = -1;
constexpr int kSoundGroupEffects = 1;
// Share of the damage invincibility given while held: 30 frames become 12.
constexpr float kHeldInvincibleFactor = 0.4f;
constexpr float kHyperAttackFactor = 100.0f;

const ShortKey kEventDamage("Damage");
const ShortKey kEventDead("Dead");
const ShortKey kEventRepulse("Repulse");
const ShortKey kEventCrash("Crash");
const ShortKey kEventBreak("Break");

// Counts a frame timer down by one, stopping at zero; a negative value becomes zero.
int CountDownToZero(int frames)
{
    return frames > 0 ? frames - 1 : 0;
}

Vec2 Added(const Vec2& a, const Vec2& b)
{
    return Vec2(a.x + b.x, a.y + b.y);
}

Vec2 Scaled(const Vec2& v, float factor)
{
    return Vec2(v.x * factor, v.y * factor);
}

}  // namespace

Enemy::Enemy(EnemyHost& host) : host_(host) {}

// Members are released in this written order, so the body, whose shape may be made from the
// sprite, goes before the sprite.
Enemy::~Enemy()
{
    attachment_.reset();
    effects_.reset();
    script_.reset();
    body_.reset();
    probe_.reset();
    sprite_.reset();
    children_.clear();
    parent_.Reset();
    attacks_.clear();
    trackers_.Clear();
}

void Enemy::Init(const EnemyData& data, const Matrix& placement, const ShortKey& name)
{
    data_ = &data;
    name_ = name;
    transform_ = placement;
    position_ = Vec2(placement.m[6], placement.m[7]);
    // The facing comes from the matrix's column m[3], m[4]. Position and angle are the state the
    // transform is later rebuilt from.
    angle_ = NormalizeAngle(VectorAngleXY(placement.m[3], placement.m[4]));
    life_ = data.life;
    defense_ = data.defense;
    out_field_ = data.out_field;
    no_count_ = data.no_count;
    repulsible_ = data.repulse;
    if (const SpriteFrameFile* file = data.FindSprite(data.sprite)) {
        sprite_ = NewOrFatal<SpriteFrame>(host_.GetSpriteServices());
        if (sprite_)
            sprite_->Init(file, transform_);
    }
    // The script starts before the body and probe exist, so SetHit or SetGroundHit called during
    // Start finds them null and does nothing. CreateBody and CreateProbe then set enablement from
    // the data.
    script_ = host_.CreateScript(*this);
    if (script_)
        script_->Start();
    CreateBody();
    CreateProbe();
    effects_ = NewOrFatal<EffectHandleList>();
}

void Enemy::CreateBody()
{
    body_ = NewOrFatal<CollideObject>();
    if (!body_)
        return;
    body_->Info() = CollideInfo{COLLISION_KIND_ENEMY, this};
    body_->SetEnabled(data_->hit);
    // Being solid, the body moves any point probe that asks for push-out out of this enemy. As
    // listener, Accept can veto players.
    body_->SetSolid(true);
    body_->SetListener(this);
    std::unique_ptr<CollideShape> shape;
    // The frame shape needs a sprite; without one the body is a circle of collide_radius.
    if (data_->collide_frame && sprite_)
        shape = NewOrFatal<CollideShapeFrame>(*sprite_);
    else
        shape = NewOrFatal<CollideShapePoint>(data_->collide_radius);
    body_->SetShape(std::move(shape), COLLISION_GROUP_ENEMY);
    body_->SetMatrix(&transform_);
}

void Enemy::CreateProbe()
{
    probe_ = NewOrFatal<CollideProbe>();
    if (!probe_)
        return;
    probe_->SetShape(NewOrFatal<CollideShapePoint>(data_->collide_radius));
    probe_->Info() = CollideInfo{COLLISION_KIND_ENEMY, this};
    probe_->SetGroupMask(kProbeGroups);
    probe_->SetResultFlags(kAllResults);
    probe_->SetEnabled(data_->hit);
}

void Enemy::Update()
{
    if (erased_ || !data_)
        return;
    FollowParent();
    // held_ is the previous frame's ruler hit. It is spent here and skips this frame's script and
    // movement, and TestCollision sets it again while the ruler still touches.
    if (held_)
        held_ = false;
    else
        MoveByScript();
    TestCollision();
    if (effects_) {
        // Effects and sprite pause on the held_ just decided by this frame's collision.
        effects_->SetPause(held_);
        effects_->Prune();
    }
    if (sprite_) {
        sprite_->SetPause(anime_paused_ || held_);
        sprite_->Update(&transform_);
    }
    // The body takes this frame's final transform, ground push included.
    if (body_)
        body_->SetMatrix(&transform_);
    PlaceAttacks();
    CountDown();
}

void Enemy::FollowParent()
{
    if (!attachment_)
        return;
    Enemy* parent = attachment_->parent.Get();
    // A parent that is gone ends the attachment; the enemy stays where it is.
    if (!parent) {
        attachment_.reset();
        return;
    }
    const Matrix bone = parent->GetBoneMatrix(attachment_->bone);
    const Matrix& last = attachment_->last_bone;
    // Only the bone's change since last frame is applied, so the enemy keeps its own offset: a
    // bone moved from x 100 to 104 moves it 4 to the right.
    position_.x += bone.m[6] - last.m[6];
    position_.y += bone.m[7] - last.m[7];
    angle_ = NormalizeAngle(angle_ + VectorAngleXY(bone.m[3], bone.m[4]) - VectorAngleXY(last.m[3], last.m[4]));
    RebuildTransform();
    attachment_->last_bone = bone;
}

void Enemy::MoveByScript()
{
    if (script_)
        script_->Update();
    position_ = Added(position_, Added(move_velocity_, knock_velocity_));
    if (!out_field_)
        position_ = FieldForCentre().ClampPoint(position_);
    // Knockback decays geometrically: decel 0.5 turns (8, 0) into (4, 0) for the next frame. The
    // script's velocity must be given anew each frame through AddMoveVelocity.
    knock_velocity_ = Scaled(knock_velocity_, data_->decel);
    move_velocity_ = Vec2();
    RebuildTransform();
    // Events recorded since the last script run stay visible to HasEvent during it and are dropped
    // only now; while the enemy is held they keep piling up.
    received_.clear();
}

Rect Enemy::FieldForCentre() const
{
    const Rect& field = host_.GetFieldRect();
    // An ordinary enemy's centre may reach the field edge; a boss is kept in so that its whole
    // picture stays inside.
    if (!data_->boss)
        return field;
    const Rect reach = PictureReach();
    // Example: field (0, 0, 480, 640) and reach (-40, -30, 40, 30) give (40, 30, 440, 610).
    Rect inner(field.left - reach.left, field.top - reach.top, field.right - reach.right, field.bottom - reach.bottom);
    // A picture wider than the field pins the centre midway. A field from 0 to 60 with reach -40
    // to 40 gives left 40 past right 20, so both become (0 + 60 + 40 - 40) / 2 = 30.
    if (inner.left > inner.right)
        inner.left = inner.right = (field.left + field.right - reach.left - reach.right) * 0.5f;
    if (inner.top > inner.bottom)
        inner.top = inner.bottom = (field.top + field.bottom - reach.top - reach.bottom) * 0.5f;
    return inner;
}

// The corners are taken from the last placed pose and turned to the angle the enemy has now,
// so a boss that turns keeps its picture in as it turns; a pose still animating lags a frame.
Rect Enemy::PictureReach() const
{
    // A negative radius counts as zero. The square of this radius is used when there is no sprite
    // or no visible bone bounds.
    const float r = std::max(data_->collide_radius, 0.0f);
    if (!sprite_)
        return Rect(-r, -r, r, r);
    Matrix turn;
    turn.SetRotation(angle_);
    std::optional<Rect> reach;
    AddPictureTo(reach, sprite_->GetRoot(), turn);
    return reach.value_or(Rect(-r, -r, r, r));
}

void Enemy::AddPictureTo(std::optional<Rect>& reach, const Matrix& root, const Matrix& turn) const
{
    if (sprite_ && sprite_->IsVisible())
        for (int i = 0; i < sprite_->GetBoneCount(); ++i) {
            const SpriteFrameBone* bone = sprite_->GetBone(i);
            const Rect piece = bone->GetBounds();
            // Hidden bones and bones with empty bounds add nothing.
            if (!bone->IsVisible() || piece == Rect())
                continue;
            const Matrix& world = bone->GetWorld();
            for (const Vec2& corner : {Vec2(piece.left, piece.top), Vec2(piece.right, piece.top),
                                       Vec2(piece.left, piece.bottom), Vec2(piece.right, piece.bottom)}) {
                const Vec2 at = world.TransformPoint(corner);
                const Vec2 d(at.x - root.m[6], at.y - root.m[7]);
                // Back into the enemy's own frame (the root only turns), then turned as it is now.
                const Vec2 p =
                    turn.TransformVector(Vec2(root.m[0] * d.x + root.m[1] * d.y, root.m[3] * d.x + root.m[4] * d.y));
                // The first corner opens the rectangle, and every later one widens it.
                reach = reach ? Rect(std::min(reach->left, p.x), std::min(reach->top, p.y), std::max(reach->right, p.x),
                                     std::max(reach->bottom, p.y))
                              : Rect(p.x, p.y, p.x, p.y);
            }
        }
    // Children attached to this enemy add their pictures in the same root frame, recursively, so
    // attached parts count toward a boss's reach.
    for (const TrackingPtr<Enemy>& entry : children_)
        if (const Enemy* child = entry.Get(); child && child->attachment_ && child->attachment_->parent.Get() == this)
            child->AddPictureTo(reach, root, turn);
}

void Enemy::RebuildTransform()
{
    // The transform is rebuilt from angle and position alone, so it keeps nothing else the
    // placement matrix carried.
    transform_ = Matrix();
    transform_.SetRotation(angle_);
    transform_.m[6] = position_.x;
    transform_.m[7] = position_.y;
}

void Enemy::TestCollision()
{
    if (!probe_)
        return;
    probe_->SetMatrix(&transform_);
    CollideHitList hits;
    if (!probe_->Query(hits) || hits.IsEmpty())
        return;
    // Any ruler hit holds the enemy for the next frame, unless it takes no damage.
    for (const CollideHit& hit : hits)
        if (hit.other->kind == COLLISION_KIND_PLAYER_RULER && !no_damage_)
            held_ = true;
    if (data_->ground_hit) {
        // The push point is the probe's centre after solid ground bodies pushed it. Only the
        // transform moves, so position_ keeps the scripted value for the next rebuild.
        transform_.m[6] = hits.push_point.x;
        transform_.m[7] = hits.push_point.y;
    }
}

void Enemy::PlaceAttacks()
{
    // Attacks that are gone are pruned first. GetBoneMatrix then gives an attached attack the
    // enemy's own transform for an empty or unknown bone.
    attacks_.erase(std::remove_if(attacks_.begin(), attacks_.end(),
                                  [](const AttackEntry& entry) { return entry.attack.Get() == nullptr; }),
                   attacks_.end());
    for (AttackEntry& entry : attacks_)
        if (entry.attach)
            entry.attack->SetMatrix(GetBoneMatrix(entry.bone));
}

void Enemy::CountDown()
{
    // These flags hold from Damage or OnEvent until this enemy's next CountDown.
    damaged_ = false;
    repulsed_ = false;
    invincible_time_ = CountDownToZero(invincible_time_);
    protect_time_ = CountDownToZero(protect_time_);
    // While life stays below 1 and the enemy is not held, the body is disabled and Dead is sent to
    // the script again every frame.
    if (life_ < 1) {
        if (!held_) {
            if (body_)
                body_->SetEnabled(false);
            Notify(kEventDead);
        }
        if (sprite_)
            sprite_->SetColor(data_->dead_color);
    }
    // Knockback runs down only while the enemy is not held; once it ends, the run of hits is
    // forgotten.
    if (!held_) {
        knockback_time_ = CountDownToZero(knockback_time_);
        if (knockback_time_ < 1)
            damage_count_ = 0;
    }
}

void Enemy::Draw()
{
    if (sprite_)
        sprite_->Draw(Matrix::kIdentity);
}

float Enemy::Damage(float amount, const Vec2& knock, int knock_time, bool repulse, bool ignore_protection)
{
    // A return of -1 means the hit was refused by invincibility, its timer, no_damage_ or
    // protection; protection is skipped when ignore_protection is set.
    if (!data_ || invincible_ || invincible_time_ > 0 || no_damage_ || (!ignore_protection && IsProtected()))
        return -1.0f;
    ShowLifeGauge();
    // The share counted for the return is the raw amount capped by life before the loss: 30
    // against life 20 counts 20, which is then multiplied by exhaust_rate.
    const float taken = std::min(amount, static_cast<float>(life_));
    // A hyper attack multiplies the damage by 100; defense is applied in TakeLife.
    TakeLife(host_.IsPlayerHyperAttack() ? amount * kHyperAttackFactor : amount);
    // A held enemy at zero life falls through to the damage branch and does not die yet.
    if (life_ <= 0 && !held_) {
        knock_velocity_ = Added(knock_velocity_, Scaled(knock, data_->reduce_vel));
        knockback_time_ = invincible_time_ = protect_time_ = 0;
        damage_count_ = 0;
        if (body_)
            body_->SetEnabled(false);
        Notify(kEventDead);
    } else if (repulse && repulsible_ && !held_) {
        // A repulse cancels knockback and timers and grants no invincibility.
        knock_velocity_ = Vec2();
        knockback_time_ = invincible_time_ = protect_time_ = 0;
        damage_count_ = 0;
        repulsed_ = true;
        if (!data_->not_repulse_notify)
            Notify(kEventRepulse);
    } else {
        knock_velocity_ = Added(knock_velocity_, Scaled(knock, data_->reduce_vel));
        // A held enemy gets 0.4 of the invincibility, and the longer of the old and new timers is
        // kept.
        const int invincible = held_ ? SaturateToInt(static_cast<float>(data_->damage_invincible) * kHeldInvincibleFactor)
                                     : data_->damage_invincible;
        invincible_time_ = std::max(invincible_time_, invincible);
        // Knockback frames are reduce_knockback times knock_time, saturated to int: 0.5 and 20
        // give 10.
        knockback_time_ = std::max(knockback_time_, SaturateToInt(data_->reduce_knockback * static_cast<float>(knock_time)));
        if (damage_count_ < INT32_MAX)
            ++damage_count_;
        damaged_ = true;
        Notify(kEventDamage);
        for (AttackEntry& entry : attacks_)
            if (Attack* attack = entry.attack.Get())
                attack->OnOwnerDamage(0);
    }
    return data_->exhaust_rate * taken;
}

void Enemy::TakeLife(float amount)
{
    // Defense scales the loss, truncated toward zero: defense 0.5 on 7 takes 3.
    const float loss = std::trunc(defense_ * amount);
    // A zero, negative or NaN loss changes nothing.
    if (!(loss > 0))
        return;
    // The loss is compared as a float first, so a loss beyond int range is never converted.
    if (loss >= static_cast<float>(life_))
        life_ = 0;
    else
        life_ -= static_cast<int>(loss);
    if (life_ < 1)
        life_ = 0;
}

void Enemy::OnEvent(const ShortKey& event)
{
    if (event == kEventBreak) {
        // Break and Crash both protect the enemy for damage_invincible frames.
        protect_time_ = data_->damage_invincible;
        Notify(kEventBreak);
        ShowLifeGauge();
    } else if (event == kEventCrash) {
        protect_time_ = data_->damage_invincible;
        knockback_time_ = std::max(
            knockback_time_, SaturateToInt(static_cast<float>(data_->crash_knockback) * data_->reduce_knockback));
        // Crash pushes the enemy back against its facing axis by crash_vel.
        knock_velocity_.x -= data_->crash_vel * transform_.m[3];
        knock_velocity_.y -= data_->crash_vel * transform_.m[4];
        Notify(kEventCrash);
        ShowLifeGauge();
    } else if (event == kEventRepulse) {
        Notify(kEventRepulse);
        repulsed_ = true;
        ShowLifeGauge();
    }
    // Every event, known or not, is recorded for HasEvent until the next script move.
    received_.insert(event);
}

void Enemy::ReceiveEvent(const ShortKey& event)
{
    received_.insert(event);
    Notify(event);
}

bool Enemy::HasEvent(const ShortKey& event) const
{
    return received_.count(event) != 0;
}

void Enemy::Notify(const ShortKey& event)
{
    if (script_)
        script_->Notify(event);
}

void Enemy::ShowLifeGauge()
{
    if (!data_->no_indicate)
        host_.ShowLifeGauge(*this);
}

void Enemy::AddEffect(EffectInstance* effect)
{
    if (effects_)
        effects_->Add(effect, 0);
}

bool Enemy::Accept(const CollideInfo& other)
{
    if (other.kind != COLLISION_KIND_PLAYER)
        return true;
    // A player is accepted only while neither side is invincible, the enemy is unprotected and
    // player_hit is set.
    return !host_.IsPlayerInvincible(other) && !invincible_ && invincible_time_ <= 0 && !IsProtected() &&
           data_->player_hit;
}

void Enemy::SetHit(bool hit)
{
    if (body_)
        body_->SetEnabled(hit);
    if (probe_)
        probe_->SetEnabled(hit);
}

void Enemy::SetGroundHit(bool hit)
{
    // Ground contact goes through the probe alone, which also queries the ruler group, so this
    // turns both off while the body stays as it was.
    if (probe_)
        probe_->SetEnabled(hit);
}

void Enemy::AddLife(int amount)
{
    // The sum is taken in long long so a large amount cannot overflow, then clamped to
    // 0..max(life, 0): life 90, max 100, plus 50 gives 100.
    const long long life = static_cast<long long>(life_) + amount;
    life_ = static_cast<int>(std::clamp<long long>(life, 0, std::max(data_->life, 0)));
    ShowLifeGauge();
}

EffectInstance* Enemy::CreateEffect(const ShortKey& key)
{
    // A zero key names no effect.
    if (key.IsZero())
        return nullptr;
    const EffectFile* file = data_->FindEffect(key);
    EffectManager* effects = host_.GetEffectManager();
    return file && effects ? effects->Create(file, transform_) : nullptr;
}

void Enemy::PlaySound(const ShortKey& key, float volume)
{
    const Tov::SoundFile* file = data_->FindSound(key);
    SoundManager* sounds = host_.GetSoundManager();
    if (file && sounds)
        sounds->Play(file, kSoundGroupEffects, false, volume);
}

void Enemy::Destroy()
{
    // Items and score come from the current transform; erased_ then stops Update.
    host_.DropItems(data_->item_num, Vec2(transform_.m[6], transform_.m[7]), data_->item_speed);
    host_.ScoreEvent(SCORE_EVENT_ENEMY_DESTROY, data_->score_rate);
    erased_ = true;
}

void Enemy::Escape()
{
    // Escapes of uncounted enemies score nothing.
    if (!no_count_)
        host_.ScoreEvent(SCORE_EVENT_ENEMY_ESCAPE, 1.0f);
    erased_ = true;
}

void Enemy::AddAttack(Attack* attack, const ShortKey& name, const ShortKey& bone, bool attach)
{
    if (!attack)
        return;
    attack->SetOwner(this);
    attacks_.push_back(AttackEntry{TrackingPtr<Attack>(attack), name, bone, attach});
}

void Enemy::EndAttacks(const ShortKey& name)
{
    // A zero name ends every attack.
    for (AttackEntry& entry : attacks_)
        if (Attack* attack = entry.attack.Get(); attack && (name.IsZero() || entry.name == name))
            attack->End();
}

void Enemy::SummonChild(const ShortKey& child, const ShortKey& bone, const Matrix& offset, bool attach,
                        const ShortKey& appear_name)
{
    const EnemyData* child_data = data_->FindChild(child);
    if (!child_data)
        return;
    // Links to children that are gone are pruned before counting, so only live children fill the
    // kMaxChildren places.
    children_.erase(std::remove_if(children_.begin(), children_.end(),
                                   [](const TrackingPtr<Enemy>& entry) { return entry.Get() == nullptr; }),
                    children_.end());
    if (children_.size() >= static_cast<std::size_t>(kMaxChildren)) {
        // The refusal is logged once per enemy; later ones are silent.
        if (!children_refused_)
            Log::Write("▽ an enemy summons more than %d live children; the summons beyond are refused", kMaxChildren);
        children_refused_ = true;
        return;
    }
    // The child is placed at offset multiplied by the bone matrix, which is the enemy's own
    // transform when the bone is empty or unknown.
    Enemy* spawned = host_.Spawn(*child_data, offset.Multiplied(GetBoneMatrix(bone)), appear_name);
    if (!spawned)
        return;
    children_.emplace_back(spawned);
    spawned->parent_.Assign(this);
    // Without attach the child is linked but moves on its own.
    if (attach)
        spawned->AttachToParent(*this, bone);
}

bool Enemy::AdoptChild(Enemy& child)
{
    // Self, an existing link and a full list are refused. Unlike SummonChild, nothing is pruned
    // first, logged or attached, so an adopted child does not follow a bone.
    if (&child == this)
        return false;
    const auto linked = [&child](const TrackingPtr<Enemy>& entry) { return entry.Get() == &child; };
    if (std::any_of(children_.begin(), children_.end(), linked))
        return false;
    if (children_.size() >= static_cast<std::size_t>(kMaxChildren))
        return false;
    children_.emplace_back(&child);
    child.parent_.Assign(this);
    return true;
}

void Enemy::AttachToParent(Enemy& parent, const ShortKey& bone)
{
    attachment_ = NewOrFatal<Attachment>();
    if (!attachment_)
        return;
    attachment_->parent.Assign(&parent);
    attachment_->bone = bone;
    attachment_->last_bone = parent.GetBoneMatrix(bone);
}

void Enemy::NotifyParent(const ShortKey& event)
{
    if (Enemy* parent = parent_.Get())
        parent->ReceiveEvent(event);
}

void Enemy::NotifyChildren(const ShortKey& filter, const ShortKey& event)
{
    // A zero filter reaches every live child.
    for (Enemy* child : GetChildren())
        if (filter.IsZero() || child->name_ == filter)
            child->ReceiveEvent(event);
}

bool Enemy::ChildDefeated(const ShortKey& name) const
{
    // A child counts as defeated when it is dead or marked no_count_; children that are gone are
    // not found.
    for (const TrackingPtr<Enemy>& entry : children_)
        if (const Enemy* child = entry.Get(); child && child->name_ == name && (child->IsDead() || child->no_count_))
            return true;
    return false;
}

bool Enemy::AllChildrenDefeated() const
{
    // Gone and uncounted children are ignored, so with none left this returns true.
    for (const TrackingPtr<Enemy>& entry : children_)
        if (const Enemy* child = entry.Get(); child && !child->no_count_ && !child->IsDead())
            return false;
    return true;
}

bool Enemy::NoCountedChild() const
{
    for (const TrackingPtr<Enemy>& entry : children_)
        if (const Enemy* child = entry.Get(); child && !child->no_count_)
            return false;
    return true;
}

std::vector<Enemy*> Enemy::GetChildren() const
{
    std::vector<Enemy*> live;
    for (const TrackingPtr<Enemy>& entry : children_)
        if (Enemy* child = entry.Get())
            live.push_back(child);
    return live;
}

void Enemy::AddMoveVelocity(const Vec2& v)
{
    move_velocity_ = Added(move_velocity_, v);
}

void Enemy::PlayAnime(const ShortKey& name, int smoothing)
{
    if (sprite_)
        sprite_->Play(name, smoothing);
}

bool Enemy::IsAnimeEnd() const
{
    return !sprite_ || sprite_->IsAnimeEnd();
}

bool Enemy::HasAnimeNotify(const ShortKey& name) const
{
    return sprite_ && sprite_->GetNotify(name) != nullptr;
}

void Enemy::SetColor(const Color& color)
{
    if (sprite_)
        sprite_->SetColor(color);
}

bool Enemy::IsDead() const
{
    // A held enemy is not dead even at zero life.
    return life_ <= 0 && !held_;
}

bool Enemy::IsProtected() const
{
    // The enemy is protected while hidden, while its protect timer runs, or while it carries any
    // hidden attack.
    if (hidden_ || protect_time_ > 0)
        return true;
    for (const AttackEntry& entry : attacks_)
        if (const Attack* attack = entry.attack.Get(); attack && attack->IsHidden())
            return true;
    return false;
}

bool Enemy::IsCollidable() const
{
    return (body_ && body_->IsEnabled()) || (probe_ && probe_->IsEnabled());
}

bool Enemy::IsRepulsible() const
{
    return repulsible_ && !held_;
}

float Enemy::ScoreRate() const
{
    return data_->score_rate;
}

int Enemy::GetMaxLife() const
{
    return data_->life;
}

bool Enemy::IsBoss() const
{
    return data_->boss;
}

float Enemy::GetBodyDamage() const
{
    return data_->body_damage;
}

float Enemy::GetBodyDamageVel() const
{
    return data_->body_damage_vel;
}

const std::string& Enemy::GetPreviewName() const
{
    return data_->preview_name;
}

Matrix Enemy::GetBoneMatrix(const ShortKey& bone) const
{
    // Falls back to the transform when there is no sprite, the key is zero or the bone is unknown.
    if (sprite_ && !bone.IsZero())
        if (const Matrix* matrix = sprite_->GetBoneWorldMatrix(bone))
            return *matrix;
    return transform_;
}

const Vec2* Enemy::GetMoveTarget() const
{
    return script_ ? script_->MoveTarget() : nullptr;
}

const Vec2* Enemy::GetRotTarget() const
{
    return script_ ? script_->RotTarget() : nullptr;
}

Tov::XORRand& Enemy::GetRand() const
{
    return host_.GetRand();
}
