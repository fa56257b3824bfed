#pragma once

#include <cstdint>

#include "engine/core/rand.h"

// A player of the play for the tests who knows nothing of it, as a newcomer mashing keys
// would play: it walks one of the eight directions (or stands) for a while, then picks
// another at random, and now and then taps the blade. It never looks at the play, so a seed
// gives the same bytes whatever happens.
class WanderPlayer {
public:
    explicit WanderPlayer(std::uint32_t seed) { random_.Seed(seed); }

    std::uint8_t Decide();

private:
    // How long one direction is held, in frames, and one frame's chance in 256 of a tap.
    static constexpr int kShortestWalk = 12;
    static constexpr int kLongestWalk = 48;
    static constexpr std::uint32_t kTapChance = 12;
    static constexpr int kTapHold = 3;

    Tov::XORRand random_;
    std::uint8_t walk_ = 0;
    int walk_left_ = 0;
    int tap_left_ = 0;
};
