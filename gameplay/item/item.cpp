/*
 * Moves one dropped item each frame until it is collected or lost. Init places its effect and a
 * point-shaped collision body that starts disabled. Update uses free motion (damping, delayed
 * gravity, a sideways clamp) until the living fighter comes within the manager's attract radius.
 * From then on it pulls the item toward the fighter, then moves the effect and body and checks for
 * loss. Collect and the loss check both set finished_, so each item finishes only once.
 */
#include "gameplay/item/item.h"

#include <algorithm>

#include "engine/core/fatal_error.h"
#include "engine/core/matrix.h"
#include "engine/core/rect.h"
#include "gameplay/collision/collide_object.h"
#include "gameplay/collision/collide_shape_point.h"
#include "gameplay/item/item_data.h"
#include "gameplay/item/item_manager.h"
#include "gameplay/item/item_world.h"
#include "gameplay/score/score.h"
#include "presentation/effect/effect_instance.h"
#include "presentation/effect/effect_manager.h"

namespace {

Matrix Translation(const Vec2& position)
{
    Matrix matrix;
    matrix.m[6] = position.x;
    matrix.m[7] = position.y;
    return matrix;
}

}  // namespace

Item::Item(ItemManager& manager, const ItemData& data) : manager_(manager), data_(data) {}

Item::~Item()
{
    Destroy();
}

void Item::Init(float x, float y, float vx, float vy)
{
    position_ = Vec2(x, y);
    velocity_ = Vec2(vx, vy);
    const Matrix placement = Translation(position_);
    EffectManager* effects = manager_.GetWorld().GetEffectManager();
    if (const EffectFile* look = data_.FindEffect(data_.effect); look && effects)
        effect_.Assign(effects->Create(look, placement));
    body_ = NewOrFatal<CollideObject>();
    if (!body_)
        return;
    body_->Info() = CollideInfo{COLLISION_KIND_ITEM, this};
    // Kept disabled until the frame counter reaches CollectTime, so a fresh drop cannot be picked
    // up at once.
    body_->SetEnabled(false);
    body_->SetShape(NewOrFatal<CollideShapePoint>(data_.collide_radius), COLLISION_GROUP_ITEM);
    body_->SetMatrix(&placement);
}

void Item::Update()
{
    if (finished_)
        return;
    Vec2 fighter;
    const bool fighter_alive = manager_.GetWorld().FindLivingFighter(fighter);
    if (attracted_)
        MoveAttracted(fighter_alive, fighter);
    else
        MoveFree(fighter_alive, fighter);
    Place();
    frame_ = std::min(frame_ + 1, 999999999);
    // Only when the counter reaches CollectTime: with CollectTime 0 it never does, so such
    // items can only be lost.
    if (body_ && frame_ == data_.collect_time)
        body_->SetEnabled(true);
    CheckLost();
}

void Item::MoveAttracted(bool fighter_alive, const Vec2& fighter)
{
    // With no living fighter the last velocity is kept, so the item drifts on in a straight line.
    if (fighter_alive) {
        // The pull grows by CollectAccel each frame up to CollectSpeedMax. With accel 0.5 and max
        // 2 it goes 0.5, 1, 1.5, 2, 2.
        pull_speed_ = std::min(pull_speed_ + data_.collect_accel, data_.collect_speed_max);
        Vec2 toward(fighter.x - position_.x, fighter.y - position_.y);
        toward.Normalize();
        velocity_ = Vec2(toward.x * pull_speed_, toward.y * pull_speed_);
    }
    position_.x += velocity_.x;
    position_.y += velocity_.y;
}

void Item::MoveFree(bool fighter_alive, const Vec2& fighter)
{
    velocity_.x *= data_.decel;
    velocity_.y *= data_.decel;
    // Gravity starts once GravityTime frames have passed and builds up to GravityMax. It goes into
    // fall_speed_ alone, never into the damped velocity.
    if (frame_ >= data_.gravity_time)
        fall_speed_ = std::min(fall_speed_ + data_.gravity, data_.gravity_max);
    position_.x += velocity_.x;
    position_.y += velocity_.y;
    position_.y += fall_speed_;
    const Rect& field = manager_.GetWorld().GetFieldRect();
    // Only x is clamped, to the field widened by FieldOutRadius on each side; y stays free so the
    // item can fall past the bottom.
    const float left = field.left - data_.field_out_radius;
    const float right = field.right + data_.field_out_radius;
    if (position_.x < left)
        position_.x = left;
    if (position_.x > right)
        position_.x = right;
    // Attraction needs a frame strictly later than CollectTime, and once set it is never cleared.
    if (fighter_alive && frame_ > data_.collect_time) {
        const float dx = fighter.x - position_.x;
        const float dy = fighter.y - position_.y;
        const float radius = manager_.GetAttractRadius();
        if (dx * dx + dy * dy < radius * radius)
            attracted_ = true;
    }
}

void Item::Place()
{
    const Matrix placement = Translation(position_);
    if (EffectInstance* effect = effect_.Get())
        effect->SetMatrix(placement);
    if (body_)
        body_->SetMatrix(&placement);
}

void Item::CheckLost()
{
    const Rect& field = manager_.GetWorld().GetFieldRect();
    // Lost once frame_ reaches Time or y reaches field.bottom plus DeleteHeight. With Time 0,
    // every item is lost on its first update.
    if (frame_ < data_.time && position_.y < field.bottom + data_.delete_height)
        return;
    finished_ = true;
    // Every loss counts as one lost item in the score, when there is a score.
    if (Score* score = manager_.GetWorld().GetScore())
        score->Event(SCORE_EVENT_LOST_ITEM, 1.0f);
}

bool Item::Collect()
{
    // A second call returns false, so one item is never collected twice.
    if (finished_)
        return false;
    finished_ = true;
    manager_.PlayCollectSound();
    return true;
}

void Item::Destroy()
{
    // The effect is told to end before the handle lets go of it.
    if (EffectInstance* effect = effect_.Get())
        effect->End();
    effect_.Reset();
    body_.reset();
}
