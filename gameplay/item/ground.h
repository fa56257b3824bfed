#pragma once

#include <deque>
#include <memory>

#include "engine/core/matrix.h"
#include "engine/core/short_key.h"
#include "engine/core/vec2.h"
#include "gameplay/collision/collide_object_listener.h"

class CollideObject;
class GroundData;
class GroundList;
class SpriteFrame;

// One live ground object: it drifts by its definition's Speed and spins by RotSpeed about
// its own origin every update, and plays its animations in sequence: the opening one (unless
// skipped), then the main one, then each queued one once the one before has ended. End
// queues the closing animation, and the ground ends when the animation played after the
// End has finished; without a closing animation it ends at once. Time, when above 0, ends it
// after that many updates whatever it plays. A ground whose sprite file did not load moves
// and ends like any other but shows nothing and has no body, since its body is built from
// the sprite's collision bones.
class Ground final : public CollideObjectListener {
public:
    explicit Ground(GroundList& list);
    ~Ground();

    Ground(const Ground&) = delete;
    Ground& operator=(const Ground&) = delete;

    // Once, right after construction; the definition must outlive the ground.
    void Init(const GroundData& data, const Matrix& transform, const ShortKey& name, bool no_start);
    void Update();
    void Draw();
    bool Accept(const CollideInfo& other) override;
    void QueueAnime(const ShortKey& name);
    void End();
    // Ends without the closing animation, at the list's next update.
    void Erase() { ended_ = true; }
    // The definition's hit effect at the transform; nothing without one.
    void PlayHitEffect(const Matrix& transform) const;

    bool AttackErase() const;
    bool AttackHitEffect() const;
    bool IsEnded() const { return ended_; }
    bool IsEndRequested() const { return end_requested_; }
    int GetPhase() const { return phase_; }
    int GetFrame() const { return frame_; }
    const ShortKey& GetName() const { return name_; }
    const Vec2& GetPosition() const { return position_; }
    float GetAngle() const { return angle_; }
    const Matrix& GetTransform() const { return transform_; }
    const GroundData* GetData() const { return data_; }
    SpriteFrame* GetSprite() const { return sprite_.get(); }
    const CollideObject* GetBody() const { return body_.get(); }
    std::size_t GetQueueSize() const { return queue_.size(); }

private:
    enum Phase { kOpening = 0, kMain = 1, kClosing = 2 };

    void Play(const ShortKey& anime);
    void CreateBody();
    void StepAnimation();

    GroundList& list_;
    const GroundData* data_ = nullptr;
    std::unique_ptr<SpriteFrame> sprite_;
    std::unique_ptr<CollideObject> body_;
    bool ended_ = false;
    int phase_ = kOpening;
    ShortKey name_;
    Matrix transform_;
    Vec2 position_;
    float angle_ = 0;
    int frame_ = 0;
    bool end_requested_ = false;
    std::deque<ShortKey> queue_;
};
