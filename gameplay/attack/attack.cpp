/*
 * Drives one hostile shot through its life. Init takes the data and transform, lets the kind set
 * up, attaches the body effect, builds the probe when the kind gives a shape, and makes the key
 * cursor only for keyed data. Each Update moves the kind, handles the probe's hits, plays the
 * tracks and tests the end, and it does nothing once ended_ is set. The cursor calls back into
 * ApplyKey and ApplyLerp, which change the effect colour and the probe's radius, length or
 * enabling, or start effects and attacks turned by a key's angle; applied_ limits each key to once
 * per loop.
 */
#include "gameplay/attack/attack.h"

#include "engine/core/angle.h"
#include "engine/core/float_math.h"
#include "engine/core/prefetch.h"
#include "gameplay/attack/attack_data.h"
#include "gameplay/attack/attack_manager.h"
#include "gameplay/attack/attack_world.h"
#include "gameplay/collision/collide_hit.h"
#include "gameplay/collision/collide_kernels.h"
#include "gameplay/collision/collide_shape_point.h"
#include "presentation/effect/effect_manager.h"

namespace {

// Player, blade and spear, ruler, grounds.
constexpr int kProbeGroups = (1 << COLLISION_GROUP_PLAYER) | (1 << COLLISION_GROUP_PLAYER_BLADE) |
                             (1 << COLLISION_GROUP_PLAYER_RULER) | (1 << COLLISION_GROUP_GROUND);

}  // namespace

Attack::Attack(AttackManager& manager) : manager_(manager) {}

Attack::~Attack()
{
    // The effect is stopped, when it still exists, before the tracking pointer to it is cleared.
    if (EffectInstance* effect = effect_.Get())
        effect->Stop();
    effect_.Reset();
}

bool Attack::Accept(const CollideInfo& other)
{
    // Filters what the probe may hit. The player counts only when the data allows it and the world
    // does not report it invincible, blades and spears and the ground count by their own flags,
    // and anything else is accepted.
    switch (other.kind) {
    case COLLISION_KIND_PLAYER:
        return !data_->not_player_hit && !manager_.World().IsInvincible(other, false);
    case COLLISION_KIND_PLAYER_BLADE:
    case COLLISION_KIND_PLAYER_SPEAR:
        return !data_->not_attack_hit;
    case COLLISION_KIND_GROUND:
        return !data_->not_ground_hit;
    default:
        return true;
    }
}

int Attack::EndFrame() const
{
    return data_->end;
}

void Attack::Init(const AttackData* data, const Matrix& transform)
{
    data_ = data;
    transform_ = transform;
    frame_ = 0;
    // InitKind runs before OutMargin and LeavesFieldAtItsEdge are asked, so a kind can set what
    // they read; both answers are cached and never asked again.
    InitKind();
    out_margin_ = OutMargin();
    leaves_at_edge_ = LeavesFieldAtItsEdge();
    if (const EffectFile* file = data_->FindEffect(data_->effect))
        if (EffectManager* effects = manager_.World().GetEffectManager()) {
            effect_.Assign(effects->CreateBody(file, transform_));
            // Set only when the data names a known effect and an effect manager exists, but
            // CreateBody returned nothing.
            body_refused_ = effect_.Get() == nullptr;
        }
    if (std::unique_ptr<CollideShape> shape = CreateShape()) {
        probe_.emplace();
        probe_->SetShape(std::move(shape));
        probe_->SetResultFlags(COLLIDE_RESULT_CONTACT | COLLIDE_RESULT_NORMAL);
        probe_->Info() = CollideInfo{COLLISION_KIND_ATTACK, this};
        probe_->SetGroupMask(kProbeGroups);
        probe_->SetListener(this);
    }
    if (IsKeyed())
        keys_.emplace(*this);
    // One flag per key number, all clear; PlayTracks clears them again at each loop.
    applied_.assign(data_->TimeKeyCount(), false);
}

void Attack::Update()
{
    if (ended_)
        return;
    MoveKind();
    HandleHits();
    PlayTracks();
    TestEnd();
}

bool Attack::IsKeyed() const
{
    return data_->TimeKeyCount() != 0;
}

void Attack::PrefetchHead() const
{
    // The head ends where the keys' bookkeeping begins.
    const char* start = reinterpret_cast<const char*>(this);
    // The span runs from the object's start up to applied_, so it covers every member declared
    // before it; reordering the fields changes what is loaded.
    PrefetchBytes(start, static_cast<std::size_t>(reinterpret_cast<const char*>(&applied_) - start));
}

void Attack::PrefetchUpdate(int step) const
{
    // At this level, steps other than 0 load nothing.
    if (step != 0)
        return;
    if (probe_)
        PrefetchBytes(probe_->GetShape(), sizeof(CollideShapePoint));
    if (const EffectInstance* effect = effect_.Get())
        PrefetchBytes(&effect->GetMatrix(), sizeof(Matrix));
    if (IsKeyed())
        PrefetchBytes(&keys_, sizeof keys_);
}

void Attack::HandleHits()
{
    if (!probe_)
        return;
    // The probe reads the transform through this pointer, which is set again each frame before the
    // query.
    probe_->SetMatrix(&transform_);
    CollideHitList hits;
    probe_->Query(hits);
    // A false return from OnHit stops the walk; the default OnHit returns false, so a kind that
    // does not override it handles only the first hit.
    for (const CollideHit& hit : hits)
        if (!OnHit(hit))
            break;
}

void Attack::PlayTracks()
{
    const int loop = data_->time_key_loop_frame;
    const bool keyed = IsKeyed();
    // Example: with a loop of 60, frame 130 plays key time 10; without a loop the raw frame is
    // used.
    if (keyed)
        keys_->Update(static_cast<std::uint32_t>(loop > 0 ? frame_ % loop : frame_));
    // The counter stops at INT32_MAX rather than overflowing.
    if (frame_ < INT32_MAX)
        ++frame_;
    // Example: with a loop of 60, after frame 59 plays, frame_ becomes 60, the flags clear and the
    // cursor resets, so the next call plays time 0 with every key fresh.
    if (keyed && loop > 0 && frame_ % loop == 0) {
        applied_.assign(applied_.size(), false);
        keys_->Reset();
    }
}

void Attack::TestEnd()
{
    if (ended_)
        return;
    const int end = EndFrame();
    // An end of 0 means the data gives no timed end; only then does the lifetime cap below apply.
    if (end != 0 && frame_ >= end) {
        OnEnd();
        ended_ = true;
        return;
    }
    if (IsOutOfField()) {
        OnOut();
        ended_ = true;
        return;
    }
    // kMaxLifetime is 5 * 60 * 60 = 18000 frames.
    if (end == 0 && frame_ >= kMaxLifetime) {
        manager_.NoteLifetimeEnd();
        OnOut();
        ended_ = true;
    }
}

bool Attack::IsOutOfField() const
{
    const float margin = out_margin_;
    // A margin of 0 without the edge rule keeps the attack however far it goes.
    if (margin == 0 && !leaves_at_edge_)
        return false;
    const Rect& field = manager_.World().GetFieldRect();
    const Vec2 at = Position();
    // The comparisons are strict, so a point on the grown edge counts as inside. Example: with
    // field left 0 and margin 16, x = -16 stays and x = -16.1 leaves.
    return at.x < field.left - margin || at.x > field.right + margin || at.y < field.top - margin ||
           at.y > field.bottom + margin;
}

void Attack::SetMatrix(const Matrix& transform)
{
    transform_ = transform;
    if (EffectInstance* effect = effect_.Get())
        effect->SetMatrix(transform_);
}

void Attack::Erase()
{
    if (ended_)
        return;
    // The ended_ test above means erasing twice drops the items once.
    if (data_->item_num > 0)
        manager_.World().DropItems(data_->item_num, Position(), data_->item_speed);
    ended_ = true;
}

Vec2 Attack::HitDirection(const Vec2& normal) const
{
    switch (data_->hit_vel_type) {
    case HIT_VEL_TYPE_NORMAL:
        // The opposite of the contact normal.
        return Vec2(-normal.x, -normal.y);
    case HIT_VEL_TYPE_DIR:
        // Elements 3 and 4 are the transform's second row, its +y forward axis.
        return Vec2(transform_.m[3], transform_.m[4]);
    default:
        return Vec2();
    }
}

Vec2 Attack::KnockBack(const Vec2& normal) const
{
    const Vec2 direction = HitDirection(normal);
    return Vec2(direction.x * data_->hit_vel, direction.y * data_->hit_vel);
}

void Attack::PlayEffect(const ShortKey& key)
{
    PlayEffectAt(key, transform_);
}

void Attack::PlayEffectAt(const ShortKey& key, const Matrix& transform)
{
    if (key.IsZero())
        return;
    if (const EffectFile* file = data_->FindEffect(key))
        if (EffectManager* effects = manager_.World().GetEffectManager())
            effects->Create(file, transform);
}

void Attack::FireAttack(const ShortKey& key)
{
    FireAttackAt(key, transform_);
}

void Attack::FireAttackAt(const ShortKey& key, const Matrix& transform)
{
    if (key.IsZero())
        return;
    if (const AttackData* data = data_->FindAttack(key))
        manager_.Fire(data, transform);
}

void Attack::SetLength(float length)
{
    if (probe_)
        probe_->GetShape()->SetLength(length);
}

int Attack::KeyCount(int track) const
{
    return static_cast<int>(data_->Track(track).size());
}

const AttackTimeKey* Attack::Keys(int track) const
{
    return data_->Track(track).data();
}

bool Attack::MarkApplied(const ATTACK_TIME_KEY_PARAM& value)
{
    const std::uint32_t number = value.Number();
    // A key whose number lies past the flags is never recorded, so it takes effect at every call.
    if (number >= applied_.size())
        return true;
    if (applied_[number])
        return false;
    applied_[number] = true;
    return true;
}

Matrix Attack::TurnedBy(float angle) const
{
    // The rotation is applied before the transform, so the turn is about the attack's own origin
    // and its position stays the same.
    return Matrix::Rotation(angle).Multiplied(transform_);
}

void Attack::ApplyKey(int track, const ATTACK_TIME_KEY_PARAM& value)
{
    // A key already applied in this loop is skipped whatever its track.
    if (!MarkApplied(value))
        return;
    switch (track) {
    case ATTACK_TIME_KEY_EFFECT:
        PlayEffectAt(value.Name(), TurnedBy(value.Float()));
        break;
    case ATTACK_TIME_KEY_ATTACK:
        FireAttackAt(value.Name(), TurnedBy(value.Float()));
        break;
    case ATTACK_TIME_KEY_COLOR:
        if (EffectInstance* effect = effect_.Get())
            effect->SetColor(value.GetColor());
        break;
    case ATTACK_TIME_KEY_HIT:
        if (probe_)
            probe_->SetEnabled(value.Flag());
        break;
    case ATTACK_TIME_KEY_RADIUS:
        if (probe_)
            probe_->GetShape()->SetRadius(value.Float());
        break;
    case ATTACK_TIME_KEY_LENGTH:
        SetLength(value.Float());
        break;
    default:
        break;
    }
}

// Only colour, radius and length have in-between values; interpolation marks no key as applied.
void Attack::ApplyLerp(int track, const ATTACK_TIME_KEY_PARAM& from, const ATTACK_TIME_KEY_PARAM& to, float t)
{
    switch (track) {
    case ATTACK_TIME_KEY_COLOR:
        if (EffectInstance* effect = effect_.Get())
            effect->SetColor(LerpColor(from.GetColor().Argb(), to.GetColor().Argb(), t));
        break;
    case ATTACK_TIME_KEY_RADIUS:
        if (probe_)
            probe_->GetShape()->SetRadius(LerpFloat(from, to, t));
        break;
    case ATTACK_TIME_KEY_LENGTH:
        SetLength(LerpFloat(from, to, t));
        break;
    default:
        break;
    }
}
