/*
 * A launched ruler keeps a transform scaled to its radius. Its collision body reads that transform
 * by address, and its effect and the HUD ring follow it. It counts frames up to a lifetime fixed
 * at launch. End, called from Update when the life runs out or from outside, runs the crash only
 * once. The destructor removes the ring only for a ruler that was launched but never ended.
 */
#include "gameplay/player/player_ruler.h"

#include <algorithm>

#include "engine/core/fatal_error.h"
#include "engine/core/float_math.h"
#include "gameplay/collision/collide_info.h"
#include "gameplay/collision/collide_object.h"
#include "gameplay/collision/collide_shape_point.h"
#include "gameplay/player/overdrive_fighter.h"
#include "gameplay/player/player_data.h"
#include "gameplay/player/ruler_ring.h"
#include "gameplay/player/scaled_matrix.h"
#include "presentation/hud/indicate.h"

PlayerRuler::PlayerRuler(OverdriveFighter& fighter) : fighter_(fighter), body_(NewOrFatal<CollideObject>()) {}

PlayerRuler::~PlayerRuler()
{
    if (effect_)
        effect_->Stop();
    if (data_ && !ended_)
        RulerRing::Remove(fighter_);
}

bool PlayerRuler::Launch(const RulerBlock& data, const Matrix& transform, float item_energy)
{
    // Setting data_ marks the ruler as launched; Update, End and the destructor all test it.
    data_ = &data;
    // Item energy widens the radius linearly up to the cap: radius 50, rate 2 and energy 10 give
    // 70, or radius_max if that is smaller.
    radius_ = std::min(data.radius + item_energy * data.radius_item_rate, data.radius_max);
    lifetime_ = SaturateToInt(std::min(static_cast<float>(data.time) + item_energy * data.time_item_rate,
                                       static_cast<float>(data.time_max)));
    frame_counter_ = 0;
    // A radius of 70 over the file's 50 draws the ring at scale 1.4.
    transform_ = ScaledMatrix(data.radius > 0 ? radius_ / data.radius : 1.0f, transform);
    effect_.Assign(fighter_.CreateEffect(data.effect, transform_));
    std::unique_ptr<CollideShapePoint> shape = NewOrFatal<CollideShapePoint>(radius_);
    if (!shape)
        return false;
    body_->SetShape(std::move(shape), COLLISION_GROUP_PLAYER_RULER);
    body_->Info() = CollideInfo{COLLISION_KIND_PLAYER_RULER, this};
    // The body keeps the address of transform_, so the ruler must stay in place; it cannot be
    // copied and is held through a unique_ptr.
    body_->SetMatrix(&transform_);
    return true;
}

float PlayerRuler::Spent() const
{
    if (lifetime_ <= 0)
        return 1.0f;
    return static_cast<float>(frame_counter_) / static_cast<float>(lifetime_);
}

void PlayerRuler::Update()
{
    if (ended_ || !data_)
        return;
    ++frame_counter_;
    if (Indicate* ring = RulerRing::Find(fighter_)) {
        ring->SetMatrix(transform_);
        ring->SetSpin("Short", Spent());
        ring->SetSpin("Long", Spent());
    }
    // A lifetime of 3 ends the ruler on its third update.
    if (frame_counter_ >= lifetime_) {
        End();
        fighter_.CrashBlade();
    }
}

void PlayerRuler::End()
{
    // The ended_ test keeps the crash, items and score to once, and a ruler that was never
    // launched does nothing.
    if (ended_ || !data_)
        return;
    fighter_.CreateEffect(data_->crash_effect, transform_);
    fighter_.DropItems(data_->crash_item_num, MatrixPosition(transform_), data_->item_speed);
    fighter_.ScoreEvent(SCORE_EVENT_RULER, 1.0f);
    RulerRing::Close(fighter_);
    ended_ = true;
}
