#pragma once

#include <memory>
#include <vector>

#include "engine/core/matrix.h"
#include "engine/core/rand.h"

class Attack;
class AttackData;
class AttackWorld;

// The owner of every live attack of a play, and of the generator that every random choice
// of every attack draws from, so that a replay fires the same volleys.
//
// Fire draws, in order: the turn of the whole volley (when AngleRange is set), then per copy
// its own turn (when Range is set) and the draws of that copy's kind. Copies go 0, +Offset,
// -Offset, +2 Offset, ... around the heading; the firing transform's scale is dropped.
// Attacks fired while Update runs join the end of the list and are updated in that same
// pass. At most kMaxFiredPerFrame attacks are made from one Update to the next; the rest of
// that frame's shots are refused, with one log line per frame.
class AttackManager {
public:
    static constexpr int kMaxFiredPerFrame = 4096;

    explicit AttackManager(AttackWorld& world);
    ~AttackManager();

    AttackManager(const AttackManager&) = delete;
    AttackManager& operator=(const AttackManager&) = delete;

    // The attacks made, in creation order; they stay the manager's.
    std::vector<Attack*> Fire(const AttackData* data, Matrix transform);
    // One attack of the data's kind, initialised and not listed; null for a kind that has no
    // attack object here.
    std::unique_ptr<Attack> Create(const AttackData* data, const Matrix& transform);
    void Update();

    AttackWorld& World() const { return world_; }
    Tov::XORRand& Random() { return random_; }
    const std::vector<std::unique_ptr<Attack>>& Attacks() const { return attacks_; }

private:
    // The copy's transform: the heading (the firing transform's, measured once per volley)
    // turned by the copy's offset and its own draw.
    Matrix SpreadTransform(const AttackData& data, const Matrix& transform, float heading, int index);
    bool MayFire();
    void PlayAppear(const AttackData& data, const Matrix& transform);

    AttackWorld& world_;
    std::vector<std::unique_ptr<Attack>> attacks_;
    Tov::XORRand random_;
    int fired_this_frame_ = 0;
    bool refusal_logged_ = false;
};
