/*
 * Advances one animation of a bound file and keeps, per bone, the animated pose, the key cursors
 * and the frame's pending events in states_. Bind has to run first, since it sizes states_ and
 * every later loop walks that vector. Play picks the animation and places the cursors at frame 0;
 * Update steps them forward and rewrites the pose, and the getters read that pose plus the Index,
 * Piece and Text keys on demand. DispatchEvents drains what Update queued for one bone.
 */
#include "presentation/sprite_frame/sprite_frame_anime_player.h"

#include <climits>
#include <cmath>
#include <cstdint>

#include "engine/core/angle.h"
#include "engine/core/float_math.h"
#include "presentation/sprite_frame/local_matrix.h"
#include "presentation/sprite_frame/sprite_frame_anime.h"
#include "presentation/sprite_frame/sprite_frame_bone.h"
#include "presentation/sprite_frame/sprite_frame_file.h"

namespace {

constexpr SPRITE_FRAME_KEY_TYPE kChannels[kSpriteFrameKeyTypeCount] = {
    SPRITE_FRAME_KEY_POS,   SPRITE_FRAME_KEY_ROT,   SPRITE_FRAME_KEY_SCALE, SPRITE_FRAME_KEY_CENTER,
    SPRITE_FRAME_KEY_COLOR, SPRITE_FRAME_KEY_INDEX, SPRITE_FRAME_KEY_PIECE, SPRITE_FRAME_KEY_TEXT};

Vec2 Approach(const Vec2& from, const Vec2& to, float r)
{
    return Vec2(from.x + (to.x - from.x) * r, from.y + (to.y - from.y) * r);
}

}  // namespace

void SpriteFrameAnimePlayer::Bind(const SpriteFrameFile& file)
{
    // Rebinding drops the current animation, the smoothing and every bone's pose and cursors; each
    // new state starts with all key indexes at -1.
    file_ = &file;
    anime_ = nullptr;
    time_ = 0;
    paused_ = false;
    smoothing_ = 0;
    states_.assign(static_cast<std::size_t>(file.GetBoneCount()), SpriteFrameBoneState());
}

void SpriteFrameAnimePlayer::Play(const ShortKey& name, int smoothing)
{
    const bool had_anime = anime_ != nullptr;
    // anime_ is overwritten even when the lookup fails, so after a failed Play the next successful
    // one counts as a first start and resets the pose.
    anime_ = file_ ? file_->FindAnime(name) : nullptr;
    if (!anime_)
        return;
    time_ = 0;
    smoothing_ = smoothing > 0 ? smoothing : 0;
    paused_ = false;
    name_ = name;
    // Switching between animations keeps the old pose so smoothing can blend from it.
    if (!had_anime)
        ResetPose();
    // The cursors still point into the previous animation's lists and EvaluateBone only steps
    // forward, so they are rebuilt for frame 0.
    RefreshKeyIndexes();
    notifies_.clear();
}

void SpriteFrameAnimePlayer::Update()
{
    if (paused_ || !anime_)
        return;
    // Checked before this frame's work so the restart frame is processed in the same update: time
    // 30 with End 30 and LoopFrame 10 processes frame 10 now. The cursors are rebuilt because
    // EvaluateBone only steps forward.
    if (anime_->GetEnd() > 0 && anime_->IsLoop() && IsEnd()) {
        time_ = static_cast<float>(anime_->GetLoopFrame());
        RefreshKeyIndexes();
    }
    const int t = GetFrame();
    CollectEvents();
    EvaluateChannels();
    CollectNotifies(t);
    const float end = static_cast<float>(anime_->GetEnd());
    time_ = time_ + 1 < end ? time_ + 1 : end;
    // Smoothing counts down after the pose is blended: starting at 4 the blend fractions are 1/4,
    // 1/3, 1/2 and 1, after which the pose is set directly.
    if (smoothing_ > 0)
        --smoothing_;
}

// Rounded half up in single precision; a time beyond the int range saturates.
int SpriteFrameAnimePlayer::GetFrame() const
{
    const float rounded = std::floor(time_ + 0.5f);
    // The negated test also sends NaN to INT_MAX; 2147483648 is 2^31, the first float above
    // INT_MAX. Time 2.5 gives 3, time 2.49 gives 2.
    if (!(rounded < 2147483648.0f))
        return INT_MAX;
    if (rounded < -2147483648.0f)
        return INT_MIN;
    return static_cast<int>(rounded);
}

bool SpriteFrameAnimePlayer::IsEnd() const
{
    return anime_ && GetFrame() >= anime_->GetEnd();
}

bool SpriteFrameAnimePlayer::IsLoopFrameReached() const
{
    return anime_ && GetFrame() >= anime_->GetLoopFrame();
}

const std::string* SpriteFrameAnimePlayer::FindNotify(const ShortKey& key) const
{
    auto found = notifies_.find(key);
    return found == notifies_.end() ? nullptr : &found->second;
}

void SpriteFrameAnimePlayer::RefreshKeyIndexes()
{
    const int t = GetFrame();
    for (std::size_t b = 0; b < states_.size(); ++b) {
        SpriteFrameBoneState& state = states_[b];
        const int bone = static_cast<int>(b);
        // Resetting the cursor lets every event be found again after Play or a loop restart.
        state.event_cursor = 0;
        for (SPRITE_FRAME_KEY_TYPE channel : kChannels) {
            int& k = state.key_indexes[channel];
            if (anime_->IsChannelEmpty(bone, channel)) {
                k = -1;
                continue;
            }
            k = 0;
            // Walks from the first key, so keys at 0, 10, 20 with t 15 leave k at 1. The first key
            // is taken even when it lies after t; CurrentKey ignores it until t reaches it.
            while (const SpriteFrameKey* next = anime_->GetKey(bone, channel, k + 1)) {
                if (next->frame > t)
                    break;
                ++k;
            }
        }
    }
}

void SpriteFrameAnimePlayer::CollectEvents()
{
    const int t = GetFrame();
    for (std::size_t b = 0; b < states_.size(); ++b) {
        SpriteFrameBoneState& state = states_[b];
        const int bone = static_cast<int>(b);
        // Events queued but not dispatched since the previous update are dropped here.
        state.pending.clear();
        const int count = anime_->GetEventCount(bone);
        for (int i = state.event_cursor; i < count; ++i) {
            const SpriteFrameEvent* event = anime_->GetEvent(bone, i);
            // While a non-looping animation rests on End, an event there fires once, unlike a
            // notify, because the cursor has already moved past it.
            if (event->frame == t) {
                state.pending.push_back(event);
                state.event_cursor = i + 1;
            }
        }
    }
}

void SpriteFrameAnimePlayer::EvaluateChannels()
{
    const int t = GetFrame();
    for (std::size_t b = 0; b < states_.size(); ++b) {
        const int bone = static_cast<int>(b);
        if (!anime_->HasNoTrack(bone))
            EvaluateBone(bone, states_[b], t);
    }
}

void SpriteFrameAnimePlayer::EvaluateBone(int bone, SpriteFrameBoneState& state, int t)
{
    for (SPRITE_FRAME_KEY_TYPE channel : kChannels) {
        int& k = state.key_indexes[channel];
        if (k < 0)
            continue;
        const SpriteFrameKey* next = anime_->GetKey(bone, channel, k + 1);
        if (next && next->frame <= t)
            ++k;
    }
    // Only pose channels are blended into the state; Index, Piece and Text are read at their
    // cursor by the getters.
    const SpriteFrameBoneDef& def = *file_->GetBoneDef(bone);
    // A channel with no applying key falls back to the bone definition, not the previous pose, so
    // a tracked bone without rotation keys takes its defined rotation.
    const Vec2 pos = TargetVec(bone, state, SPRITE_FRAME_KEY_POS, t, def.pos);
    const Vec2 center = TargetVec(bone, state, SPRITE_FRAME_KEY_CENTER, t, def.center);
    const Vec2 scale = TargetVec(bone, state, SPRITE_FRAME_KEY_SCALE, t, def.scale);
    const float rot = TargetRot(bone, state, t, def.rot);
    const Color color = TargetColor(bone, state, t, def.color);
    if (smoothing_ > 0) {
        const float r = 1.0f / static_cast<float>(smoothing_);
        state.pos = Approach(state.pos, pos, r);
        state.center = Approach(state.center, center, r);
        state.scale = Approach(state.scale, scale, r);
        state.rot = LerpAngle(state.rot, rot, r);
        state.color = LerpColor(state.color.Argb(), color.Argb(), r);
        return;
    }
    state.pos = pos;
    state.center = center;
    state.scale = scale;
    state.rot = rot;
    state.color = color;
}

const SpriteFrameKey* SpriteFrameAnimePlayer::CurrentKey(int bone, const SpriteFrameBoneState& state,
                                                         SPRITE_FRAME_KEY_TYPE channel, int t,
                                                         const SpriteFrameKey** next) const
{
    const int k = state.key_indexes[channel];
    const SpriteFrameKey* key = k >= 0 && anime_ ? anime_->GetKey(bone, channel, k) : nullptr;
    // t is before the key only for a first key later than the current frame; next is filled only
    // when the key applies.
    if (!key || t < key->frame)
        return nullptr;
    if (next)
        *next = anime_->GetKey(bone, channel, k + 1);
    return key;
}

float SpriteFrameAnimePlayer::Weight(const SpriteFrameKey& key, const SpriteFrameKey& next) const
{
    return InverseLerp(time_, static_cast<float>(key.frame), static_cast<float>(next.frame));
}

Vec2 SpriteFrameAnimePlayer::TargetVec(int bone, const SpriteFrameBoneState& state, SPRITE_FRAME_KEY_TYPE channel,
                                       int t, const Vec2& fallback) const
{
    const SpriteFrameKey* next = nullptr;
    const SpriteFrameKey* key = CurrentKey(bone, state, channel, t, &next);
    if (!key)
        return fallback;
    // Without LERP, or on the last key, the key's value is held until the next key takes over.
    if (key->intp == TIME_KEY_INTP_LERP && next)
        return Vec2::Lerp(key->vec, next->vec, Weight(*key, *next));
    return key->vec;
}

float SpriteFrameAnimePlayer::TargetRot(int bone, const SpriteFrameBoneState& state, int t, float fallback) const
{
    const SpriteFrameKey* next = nullptr;
    const SpriteFrameKey* key = CurrentKey(bone, state, SPRITE_FRAME_KEY_ROT, t, &next);
    if (!key)
        return fallback;
    if (key->intp != TIME_KEY_INTP_LERP || !next)
        return NormalizeAngle(key->angle);
    const float w = Weight(*key, *next);
    // The next key's loop flag selects an angle-aware blend; otherwise raw angles are interpolated
    // and then normalized, so keys more than a turn apart spin through the whole difference.
    if (next->loop)
        return LerpAngle(key->angle, next->angle, w);
    return NormalizeAngle(LerpFloat(key->angle, next->angle, w));
}

Color SpriteFrameAnimePlayer::TargetColor(int bone, const SpriteFrameBoneState& state, int t,
                                          const Color& fallback) const
{
    const SpriteFrameKey* next = nullptr;
    const SpriteFrameKey* key = CurrentKey(bone, state, SPRITE_FRAME_KEY_COLOR, t, &next);
    if (!key)
        return fallback;
    if (key->intp != TIME_KEY_INTP_LERP || !next)
        return key->color;
    return LerpColor(key->color.Argb(), next->color.Argb(), Weight(*key, *next));
}

void SpriteFrameAnimePlayer::CollectNotifies(int t)
{
    notifies_.clear();
    const int count = anime_->GetNotifyCount();
    for (int i = 0; i < count; ++i) {
        const SpriteFrameNotify* notify = anime_->GetNotify(i);
        if (notify->frame == t)
            notifies_.emplace(notify->key, notify->value);
    }
}

const SpriteFrameBoneState* SpriteFrameAnimePlayer::GetBoneState(int bone) const
{
    return bone >= 0 && bone < static_cast<int>(states_.size()) ? &states_[static_cast<std::size_t>(bone)] : nullptr;
}

Vec2 SpriteFrameAnimePlayer::GetAnimatedCenter(int bone) const
{
    const SpriteFrameBoneState* state = GetBoneState(bone);
    return state ? state->center : Vec2();
}

Color SpriteFrameAnimePlayer::GetAnimatedColor(int bone) const
{
    const SpriteFrameBoneState* state = GetBoneState(bone);
    if (!state)
        return Color(0, 0, 0, 255);
    // The state colour is used only when this animation has colour keys for the bone, so colour
    // left in the state by an earlier animation is ignored.
    if (state->key_indexes[SPRITE_FRAME_KEY_COLOR] >= 0)
        return state->color;
    return file_->GetBoneDef(bone)->color;
}

int SpriteFrameAnimePlayer::GetAnimatedIndex(int bone) const
{
    const SpriteFrameBoneState* state = GetBoneState(bone);
    const int t = GetFrame();
    const SpriteFrameKey* key = state ? CurrentKey(bone, *state, SPRITE_FRAME_KEY_INDEX, t) : nullptr;
    if (!key)
        return 0;
    // Frames come from the file: the sum is formed wide and saturated.
    const std::int64_t steps = (static_cast<std::int64_t>(t) - key->frame) / key->interval;
    // Key frame 10, index 2, interval 3, step 1 at t 17: (17-10)/3 truncates to 2, giving index 4.
    const std::int64_t index = key->index + steps * key->step;
    return index > INT_MAX ? INT_MAX : index < INT_MIN ? INT_MIN : static_cast<int>(index);
}

ShortKey SpriteFrameAnimePlayer::GetAnimatedPiece(int bone) const
{
    const SpriteFrameBoneState* state = GetBoneState(bone);
    const SpriteFrameKey* key = state ? CurrentKey(bone, *state, SPRITE_FRAME_KEY_PIECE, GetFrame()) : nullptr;
    return key ? key->piece : ShortKey();
}

const std::string* SpriteFrameAnimePlayer::GetAnimatedText(int bone) const
{
    const SpriteFrameBoneState* state = GetBoneState(bone);
    const SpriteFrameKey* key = state ? CurrentKey(bone, *state, SPRITE_FRAME_KEY_TEXT, GetFrame()) : nullptr;
    return key ? &key->text : nullptr;
}

Matrix SpriteFrameAnimePlayer::BuildAnimatedLocal(int bone) const
{
    const SpriteFrameBoneState* state = GetBoneState(bone);
    // The center is not part of this matrix; callers read it separately through GetAnimatedCenter.
    return state ? BuildLocalMatrix(state->pos, state->rot, state->scale) : Matrix();
}

void SpriteFrameAnimePlayer::DispatchEvents(SpriteFrameBone& bone)
{
    const int index = bone.GetIndex();
    if (index < 0 || index >= static_cast<int>(states_.size()))
        return;
    // The bone's own index chooses the state; an index outside the bound file does nothing.
    std::vector<const SpriteFrameEvent*>& pending = states_[static_cast<std::size_t>(index)].pending;
    for (const SpriteFrameEvent* event : pending)
        bone.HandleEvent(*event);
    pending.clear();
}

void SpriteFrameAnimePlayer::ResetPose()
{
    for (std::size_t b = 0; b < states_.size(); ++b) {
        const SpriteFrameBoneDef& def = *file_->GetBoneDef(static_cast<int>(b));
        SpriteFrameBoneState& state = states_[b];
        state.pos = def.pos;
        state.rot = def.rot;
        state.scale = def.scale;
        state.center = def.center;
        state.color = def.color;
    }
}
