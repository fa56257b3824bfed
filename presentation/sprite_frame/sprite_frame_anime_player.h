#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/matrix.h"
#include "engine/core/short_key.h"
#include "engine/core/vec2.h"
#include "presentation/sprite_frame/sprite_frame_records.h"

class SpriteFrameAnime;
class SpriteFrameBone;
class SpriteFrameFile;

// The animated pose of one bone and its cursors into the current animation.
struct SpriteFrameBoneState {
    int key_indexes[kSpriteFrameKeyTypeCount] = {-1, -1, -1, -1, -1, -1, -1, -1};  // -1: no key applies
    Vec2 pos;
    float rot = 0;
    Vec2 scale;
    Vec2 center;
    Color color{0, 0, 0, 255};
    int event_cursor = 0;
    std::vector<const SpriteFrameEvent*> pending;  // the events of the current frame
};

// Plays the animations of one sprite-frame file for one instance. Each update restarts a
// looping animation that reached its End (at LoopFrame), collects the events of the current
// frame, evaluates the channels (blending from the previous pose while smoothing lasts),
// collects the frame's notifies and moves the time on by one frame, stopping at End.
//
// The current frame t is the time rounded half up; every frame test uses t, weights use the
// time itself. A looping animation shows 0 .. End-1, then LoopFrame .. End-1 again and
// again; one that does not loop rests on End and processes it on every further update (so
// a notify there repeats). A channel's key index moves by at most one key per frame. A
// bone's events fire reliably only when listed in frame order: once one fires, those listed
// before it are passed over until the next restart. A bone without a track keeps its pose.
// The getters read the player's current frame, so right after an update the Index, Piece
// and Text keys are read at the frame that follows the one just processed, while the pose
// is that of the processed frame.
class SpriteFrameAnimePlayer {
public:
    void Bind(const SpriteFrameFile& file);
    // An unknown name leaves no current animation and keeps time, pose, name and notifies.
    void Play(const ShortKey& name, int smoothing);
    void Update();

    bool HasAnime() const { return anime_ != nullptr; }
    const ShortKey& GetName() const { return name_; }
    bool IsEnd() const;
    bool IsLoopFrameReached() const;
    int GetFrame() const;
    void SetPause(bool pause) { paused_ = pause; }
    bool IsPaused() const { return paused_; }
    // The value of the notify with that key raised in the current frame, or null.
    const std::string* FindNotify(const ShortKey& key) const;

    // Bone indexes out of range give neutral values.
    Vec2 GetAnimatedCenter(int bone) const;
    Color GetAnimatedColor(int bone) const;
    int GetAnimatedIndex(int bone) const;
    ShortKey GetAnimatedPiece(int bone) const;
    const std::string* GetAnimatedText(int bone) const;
    Matrix BuildAnimatedLocal(int bone) const;
    const SpriteFrameBoneState* GetBoneState(int bone) const;

    // The bone's pending events go to SpriteFrameBone::HandleEvent in order, then are dropped.
    void DispatchEvents(SpriteFrameBone& bone);
    void ResetPose();

private:
    void RefreshKeyIndexes();
    void CollectEvents();
    void EvaluateChannels();
    void EvaluateBone(int bone, SpriteFrameBoneState& state, int t);
    void CollectNotifies(int t);
    // The key at the bone's current index of the channel when it applies at t, else null;
    // next gets its successor, or null.
    const SpriteFrameKey* CurrentKey(int bone, const SpriteFrameBoneState& state, SPRITE_FRAME_KEY_TYPE channel,
                                     int t, const SpriteFrameKey** next = nullptr) const;
    float Weight(const SpriteFrameKey& key, const SpriteFrameKey& next) const;
    Vec2 TargetVec(int bone, const SpriteFrameBoneState& state, SPRITE_FRAME_KEY_TYPE channel, int t,
                   const Vec2& fallback) const;
    float TargetRot(int bone, const SpriteFrameBoneState& state, int t, float fallback) const;
    Color TargetColor(int bone, const SpriteFrameBoneState& state, int t, const Color& fallback) const;

    const SpriteFrameFile* file_ = nullptr;
    const SpriteFrameAnime* anime_ = nullptr;
    ShortKey name_;
    std::vector<SpriteFrameBoneState> states_;
    float time_ = 0;
    int smoothing_ = 0;
    bool paused_ = false;
    std::map<ShortKey, std::string> notifies_;
};
