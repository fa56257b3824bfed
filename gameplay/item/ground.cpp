/*
 * Runs one ground object. Init reads its placement from the matrix and builds its sprite. When the
 * definition asks, it also builds a solid collision body shaped by that sprite. Update moves and
 * spins the ground, rebuilds its transform and steps the animation sequence from opening to main
 * to closing. Queued animations start only when the current one has ended. Accept tells the
 * collision system which kinds may touch the ground.
 */
#include "gameplay/item/ground.h"

#include "engine/core/angle.h"
#include "engine/core/fatal_error.h"
#include "gameplay/collision/collide_object.h"
#include "gameplay/collision/collide_shape_frame.h"
#include "gameplay/item/ground_data.h"
#include "gameplay/item/ground_list.h"
#include "presentation/effect/effect_manager.h"
#include "presentation/sprite_frame/sprite_frame.h"

Ground::Ground(GroundList& list) : list_(list) {}

Ground::~Ground() = default;

void Ground::Init(const GroundData& data, const Matrix& transform, const ShortKey& name, bool no_start)
{
    data_ = &data;
    transform_ = transform;
    // The translation comes from m[6] and m[7], the same slots Update writes back, and the angle
    // comes from the vector (m[3], m[4]).
    position_ = Vec2(transform.m[6], transform.m[7]);
    angle_ = NormalizeAngle(VectorAngleXY(transform.m[3], transform.m[4]));
    name_ = name;
    frame_ = 0;
    if (const SpriteFrameFile* file = data.FindSprite(data.sprite)) {
        sprite_ = NewOrFatal<SpriteFrame>(list_.GetServices());
        if (sprite_)
            sprite_->Init(file, transform_);
    }
    // An empty StartAnime skips the opening phase just as no_start does.
    const bool opens = !data.start_anime.IsZero() && !no_start;
    phase_ = opens ? kOpening : kMain;
    Play(opens ? data.start_anime : data.anime);
    if (data.hit)
        CreateBody();
}

void Ground::CreateBody()
{
    if (!sprite_)
        return;
    body_ = NewOrFatal<CollideObject>();
    if (!body_)
        return;
    // Tags the body as ground, with this object as its owner, for the collision callbacks.
    body_->Info() = CollideInfo{COLLISION_KIND_GROUND, this};
    body_->SetSolid(true);
    body_->SetListener(this);
    body_->SetShape(NewOrFatal<CollideShapeFrame>(*sprite_), COLLISION_GROUP_GROUND);
    // The body is given the address of transform_, and Update passes it again after each rebuild.
    body_->SetMatrix(&transform_);
}

void Ground::Update()
{
    position_.x += data_->speed.x;
    position_.y += data_->speed.y;
    angle_ = NormalizeAngle(angle_ + data_->rot_speed);
    // Rebuilt from position and angle alone, so any scale or skew in the Init matrix is gone after
    // the first update.
    transform_ = Matrix();
    transform_.SetRotation(angle_);
    transform_.m[6] = position_.x;
    transform_.m[7] = position_.y;
    if (sprite_)
        sprite_->Update(&transform_);
    if (body_)
        body_->SetMatrix(&transform_);
    StepAnimation();
    // Held below a billion so a long-lived ground cannot overflow the counter.
    frame_ = frame_ >= 999999999 ? frame_ : frame_ + 1;
    if (data_->time > 0 && frame_ >= data_->time)
        ended_ = true;
}

void Ground::StepAnimation()
{
    // Nothing advances until the current animation ends. Without a sprite the sequence never
    // moves, so only Time, Erase or an End with no closing animation can end such a ground.
    if (!sprite_ || !sprite_->IsAnimeEnd())
        return;
    switch (phase_) {
    case kOpening:
        Play(data_->anime);
        phase_ = kMain;
        break;
    case kMain:
        if (queue_.empty())
            break;
        Play(queue_.front());
        queue_.pop_front();
        // Whichever queued animation plays first after End moves the phase to closing, and the
        // ground ends when that animation finishes.
        if (end_requested_)
            phase_ = kClosing;
        break;
    case kClosing:
        ended_ = true;
        break;
    }
}

void Ground::Draw()
{
    if (sprite_)
        sprite_->Draw(Matrix::kIdentity);
}

void Ground::Play(const ShortKey& anime)
{
    if (sprite_)
        sprite_->Play(anime, 0);
}

bool Ground::Accept(const CollideInfo& other)
{
    switch (other.kind) {
    case COLLISION_KIND_PLAYER:
        // Each switch turns off contact with one group of kinds; any kind not listed always
        // collides.
        return !data_->not_player_hit;
    case COLLISION_KIND_PLAYER_BLADE:
    case COLLISION_KIND_PLAYER_SPEAR:
    case COLLISION_KIND_ATTACK:
        return !data_->not_attack_hit;
    case COLLISION_KIND_ENEMY:
        return !data_->not_enemy_hit;
    default:
        return true;
    }
}

void Ground::QueueAnime(const ShortKey& name)
{
    queue_.push_back(name);
}

void Ground::End()
{
    // With no closing animation the ground ends at once, and anything still queued never plays.
    if (data_->end_anime.IsZero()) {
        ended_ = true;
        return;
    }
    queue_.push_back(data_->end_anime);
    end_requested_ = true;
}

void Ground::PlayHitEffect(const Matrix& transform) const
{
    const EffectFile* effect = data_->FindEffect(data_->hit_effect);
    if (effect && list_.GetEffectManager())
        list_.GetEffectManager()->Create(effect, transform);
}

bool Ground::AttackErase() const
{
    return data_->attack_erase;
}

bool Ground::AttackHitEffect() const
{
    return data_->attack_hit_effect;
}
