#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/matrix.h"
#include "engine/core/rand.h"
#include "gameplay/attack/fired_per_frame_cap.h"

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
// pass.
//
// What live attacks cost is bounded, however the files fire one another:
// - at most kMaxFiredPerFrame attacks are made from one Update to the next; the rest of
//   that frame's shots are refused, counted and logged at most twice a play (FiredPerFrameCap);
// - at most kMaxLive attacks live at once, and together they carry at most kMaxLiveTimeKeys
//   keys of their files' tracks; a shot past either is refused, with one log line per play;
// - an attack whose body effect the effect manager refuses is not fired (what hurts must be
//   seen), with one log line per play.
class AttackManager {
public:
    static constexpr int kMaxFiredPerFrame = 4096;
    static constexpr std::size_t kMaxLive = 8192;
    static constexpr std::size_t kMaxLiveTimeKeys = std::size_t{1} << 20;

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
    // An attack that stayed for Attack::kMaxLifetime frames ends; the first is logged.
    void NoteLifetimeEnd();

    AttackWorld& World() const { return world_; }
    std::size_t LiveTimeKeys() const { return live_time_keys_; }
    Tov::XORRand& Random() { return random_; }
    const std::vector<std::unique_ptr<Attack>>& Attacks() const { return attacks_; }

private:
    // The copy's transform: the heading (the firing transform's, measured once per volley)
    // turned by the copy's offset and its own draw.
    Matrix SpreadTransform(const AttackData& data, const Matrix& transform, float heading, int index);
    bool MayFire(const AttackData& data, int volley_left);
    void LogBodyRefusal();
    void PlayAppear(const AttackData& data, const Matrix& transform);
    void PrefetchAhead(std::size_t index) const;
    void RemoveEnded();

    AttackWorld& world_;
    std::vector<std::unique_ptr<Attack>> attacks_;
    Tov::XORRand random_;
    std::size_t live_time_keys_ = 0;
    FiredPerFrameCap fired_cap_{kMaxFiredPerFrame};
    bool live_refusal_logged_ = false;
    bool keys_refusal_logged_ = false;
    bool body_refusal_logged_ = false;
    bool lifetime_logged_ = false;
};
