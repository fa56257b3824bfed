/*
 * Runs one particle. Start builds its motion and draw object in place inside the particle's
 * variants, plus a key cursor over its definition's keys. Update plays the keys and moves the
 * particle, and Draw hands over deferred values and draws. Keys come back through ApplyKey and
 * ApplyLerp, which route colour, piece index, the update switch and volume to the particle or its
 * draw object, and every other channel to the motion.
 */
#include "presentation/effect/effect_particle.h"

#include <algorithm>
#include <limits>

#include "engine/core/float_math.h"
#include "presentation/effect/effect_appear.h"
#include "presentation/effect/effect_instance.h"
#include "presentation/effect/effect_particle_def.h"

namespace {

// trunc(value) kept inside the int range, where a plain conversion would be undefined.
int TruncSaturated(float value)
{
    // This is the largest float below 2^31, so clamped values convert within range; NaN, the only
    // value unequal to itself, gives 0.
    constexpr float kLimit = 2147483520.0f;
    return value != value ? 0 : static_cast<int>(std::clamp(value, -kLimit, kLimit));
}

}  // namespace

EffectParticle::EffectParticle(EffectInstance& instance, const EffectParticleDef& def)
    : def_(def), instance_(instance), color_(def.color)
{
}

EffectParticle::~EffectParticle() = default;

EffectMove& EffectParticle::MakeMove(EFFECT_MOVE_TYPE type)
{
    // emplace destroys whatever motion the variant held before, so a restart leaves no earlier one
    // behind.
    switch (type) {
    case EFFECT_MOVE_VELOCITY:
        return motion_.emplace<EffectMoveVelocity>(*this, def_.Velocity());
    case EFFECT_MOVE_FOLLOW:
        return motion_.emplace<EffectMoveFollow>(*this);
    case EFFECT_MOVE_CIRCULAR:
        return motion_.emplace<EffectMoveCircular>(*this);
    case EFFECT_MOVE_DEFAULT:
        break;
    }
    // EFFECT_MOVE_DEFAULT and any value outside the switch both end here.
    return motion_.emplace<EffectMoveDefault>(*this);
}

EffectDrawObj* EffectParticle::MakeDrawObj()
{
    switch (def_.draw_type) {
    case EFFECT_DRAW_SPRITE:
        return &drawing_.emplace<EffectDrawObjSprite>(def_, *this);
    case EFFECT_DRAW_FRAME:
        return &drawing_.emplace<EffectDrawObjSpriteFrame>(def_, *this);
    case EFFECT_DRAW_LINE:
        return &drawing_.emplace<EffectDrawObjLine>(def_, *this);
    case EFFECT_DRAW_FONT:
        return &drawing_.emplace<EffectDrawObjFont>(def_, *this);
    case EFFECT_DRAW_SOUND:
        return &drawing_.emplace<EffectDrawObjSound>(def_, *this);
    case EFFECT_DRAW_EFFECT:
        return &drawing_.emplace<EffectDrawObjEffect>(def_, *this);
    case EFFECT_DRAW_DUMMY:
        break;
    }
    // Clearing the variant also destroys any earlier draw object.
    drawing_.emplace<std::monostate>();
    return nullptr;
}

void EffectParticle::Start(EffectManager& manager, const EffectFile& file, const Matrix& parent,
                           const EffectAppear& appear)
{
    appear_ = &appear;
    // The counter, done flag and colour are reset, so a particle can be started again.
    frame_ = 0;
    done_ = false;
    color_ = def_.color;
    // The motion starts before the draw object is created, because Create is handed the motion's
    // matrix.
    move_ = &MakeMove(appear.MoveType());
    move_->Start(manager, parent, appear);
    draw_ = MakeDrawObj();
    draw_follows_ = draw_ && draw_->FollowsMotion();
    if (draw_)
        draw_->Create(manager, file, move_->GetMatrix());
    // The cursor comes last: its ApplyKey calls reach move_ and draw_, which are set by now, and
    // emplace drops any cursor from an earlier start.
    keys_.emplace(*this);
    PassColor();
}

bool EffectParticle::IsEndless() const
{
    return def_.IsEndless();
}

const Matrix& EffectParticle::GetMatrix() const
{
    return move_ ? move_->GetMatrix() : Matrix::kIdentity;
}

void EffectParticle::Update(EffectManager& manager)
{
    if (done_ || !move_)
        return;
    const bool paused = instance_.IsPaused();
    if (!paused) {
        if (def_.end > 0 && frame_ >= static_cast<std::uint32_t>(def_.end)) {
            if (def_.loop) {
                frame_ = 0;
                keys_->Reset();
            } else {
                // A particle marked done here still plays its keys and moves this frame; the next
                // call returns at once.
                done_ = true;
            }
        }
        keys_->Update(frame_);
        if (update_enabled_)
            move_->Update(manager);
    }
    // Unlike the steps above, this runs while paused; it is skipped when an UpdateEnable key
    // switched updating off.
    if (update_enabled_ && draw_follows_)
        draw_->Update(manager, *move_);
    if (!paused)
        ++frame_;
}

void EffectParticle::Draw(const Matrix& outer)
{
    if (done_ || !draw_)
        return;
    // Endless particles stop showing while the instance winds down; finite ones play out.
    if (IsEndless() && instance_.IsWindingDown())
        return;
    move_->GetMatrix();  // built now, where the draw object reads it
    HandOverPending();
    draw_->Draw(outer);
}

void EffectParticle::SetDone()
{
    done_ = true;
    if (draw_)
        draw_->End();
}

void EffectParticle::PassColor()
{
    if (!draw_)
        return;
    // A deferred colour is worked out only at the next Draw, so it uses the instance and particle
    // colours current then.
    if (!draw_follows_)
        color_pending_ = true;
    else
        SendColor();
}

void EffectParticle::SendColor()
{
    Color color = instance_.GetColor();
    draw_->SetColor(color.Modulate(color_));
}

void EffectParticle::PassIndex(const Index& index)
{
    if (!draw_)
        return;
    if (!draw_follows_)
        index_pending_ = index;
    else
        draw_->SetIndex(index.id, index.index);
}

void EffectParticle::HandOverPending()
{
    if (color_pending_) {
        color_pending_ = false;
        SendColor();
    }
    if (index_pending_) {
        draw_->SetIndex(index_pending_->id, index_pending_->index);
        index_pending_.reset();
    }
}

void EffectParticle::SetOwnColor(const Color& color)
{
    color_ = color;
    PassColor();
}

int EffectParticle::KeyCount(int channel) const
{
    // channel indexes the keys array without a check, so it must be below EFFECT_TIME_KEY_COUNT.
    return static_cast<int>(def_.keys[static_cast<std::size_t>(channel)].size());
}

const EffectTimeKey* EffectParticle::Keys(int channel) const
{
    return def_.keys[static_cast<std::size_t>(channel)].data();
}

void EffectParticle::ApplyKey(int channel, const EFFECT_TIME_KEY_PARAM& value)
{
    switch (channel) {
    case EFFECT_TIME_KEY_COLOR:
        SetOwnColor(value.GetColor());
        break;
    case EFFECT_TIME_KEY_INDEX:
        PassIndex({value.Id(), value.Index()});
        break;
    case EFFECT_TIME_KEY_UPDATE_ENABLE:
        // Off stops the motion's Update and the draw object's follow step; keys and the counter
        // still run.
        update_enabled_ = value.Flag();
        break;
    case EFFECT_TIME_KEY_VOL:
        if (draw_)
            draw_->SetVolume(value.X());
        break;
    default:
        move_->SetChannel(channel, value.X(), value.Y());
        break;
    }
}

void EffectParticle::ApplyLerp(int channel, const EFFECT_TIME_KEY_PARAM& from, const EFFECT_TIME_KEY_PARAM& to,
                               float t)
{
    switch (channel) {
    case EFFECT_TIME_KEY_COLOR:
        SetOwnColor(LerpColor(from.GetColor().Argb(), to.GetColor().Argb(), t));
        break;
    case EFFECT_TIME_KEY_INDEX:
        if (draw_) {
            // Interpolated as a float, then truncated: from 2 to 5 at t 0.5 gives 3.5, handing
            // over index 3. The id always comes from the from key.
            const float index = static_cast<float>(from.Index()) +
                                static_cast<float>(to.Index() - from.Index()) * t;
            PassIndex({from.Id(), TruncSaturated(index)});
        }
        break;
    // A switch has no in-between, so only a key's own ApplyKey sets it.
    case EFFECT_TIME_KEY_UPDATE_ENABLE:
        break;
    case EFFECT_TIME_KEY_VOL:
        if (draw_)
            draw_->SetVolume(LerpFloat(from.X(), to.X(), t));
        break;
    default:
        // Every other channel goes to the motion, with x and y interpolated separately.
        move_->SetChannel(channel, LerpFloat(from.X(), to.X(), t), LerpFloat(from.Y(), to.Y(), t));
        break;
    }
}
