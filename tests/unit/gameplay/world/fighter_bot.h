#pragma once

#include <cstdint>

#include "engine/core/tracking_ptr.h"
#include "engine/core/vec2.h"
#include "gameplay/enemy/enemy.h"

class Attack;
class Player;
class World;

// A player of the play for the tests: each frame it looks at the fighter, its gauges, the
// enemies, their shots and the items, and decides that frame's input byte (the bits of the
// controller's byte).
//
// It picks the nearest enemy that can be struck, walks to a point just below it and swings:
// taps against small foes, charged smashes against bosses and sturdy ones. A full overdrive
// gauge goes into the spear, or into the ruler when a boss is near; a far target is closed
// with a dash. A shot about to land is swatted with the blade, or stepped away from. A
// target that loses no life for a while is left alone for a while (a shielded part, a foe
// behind a wall). Between waves it gathers items, reloads a tired blade and waits low in the
// middle. It keeps only its own last byte and a few counters, so a play gives the same bytes.
class FighterBot {
public:
    std::uint8_t Decide(World& world);
    // A fighter that means to lose: it walks to just in front of the nearest enemy it could
    // strike (into the nearest shot while there is none) and never swings, so its shield
    // breaks and it is knocked out.
    std::uint8_t WalkIntoFire(World& world) const;

private:
    // How far in front of an enemy a fighter that means to lose stands.
    static constexpr float kFrontDistance = 40.0f;

    Enemy* ChooseTarget(World& world, const Vec2& from) const;
    const Attack* NearestShot(World& world, const Vec2& from, float& distance) const;
    void WatchProgress(Enemy* target);
    std::uint8_t Charge(const Player& fighter, const Enemy* target);
    std::uint8_t Approach(const Player& fighter, const Enemy& target);
    std::uint8_t Strike(const Player& fighter, const Enemy& target, float distance);
    std::uint8_t Evade(const Player& fighter, const Attack& shot, float distance);
    std::uint8_t Rest(World& world, const Player& fighter);
    std::uint8_t StartSwing(int hold);
    std::uint8_t Finish(std::uint8_t bits);
    bool WasHeld(int bit) const { return (previous_ >> bit) & 1u; }

    std::uint8_t previous_ = 0;
    // Frames the blade has been held for the charge under way; 0 when not charging.
    int charge_ = 0;
    // Frames to hold it in all.
    int charge_goal_ = 0;
    // The target followed, the life it had when last hurt and the frames since.
    TrackingPtr<Enemy> followed_;
    int followed_life_ = 0;
    int unhurt_ = 0;
    // A target given up on, and the frames it stays given up.
    TrackingPtr<Enemy> ignored_;
    int ignore_left_ = 0;
};
