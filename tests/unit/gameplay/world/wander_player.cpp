#include "tests/unit/gameplay/world/wander_player.h"

#include <array>

#include "engine/input/input_config.h"

namespace {

constexpr std::uint8_t WalkBit(int bit) { return static_cast<std::uint8_t>(1u << bit); }

// Standing still and the eight directions.
constexpr std::array<std::uint8_t, 9> kWalks = {
    0,
    WalkBit(INPUT_BIT_LEFT),
    WalkBit(INPUT_BIT_RIGHT),
    WalkBit(INPUT_BIT_UP),
    WalkBit(INPUT_BIT_DOWN),
    static_cast<std::uint8_t>(WalkBit(INPUT_BIT_LEFT) | WalkBit(INPUT_BIT_UP)),
    static_cast<std::uint8_t>(WalkBit(INPUT_BIT_RIGHT) | WalkBit(INPUT_BIT_UP)),
    static_cast<std::uint8_t>(WalkBit(INPUT_BIT_LEFT) | WalkBit(INPUT_BIT_DOWN)),
    static_cast<std::uint8_t>(WalkBit(INPUT_BIT_RIGHT) | WalkBit(INPUT_BIT_DOWN)),
};

}  // namespace

std::uint8_t WanderPlayer::Decide()
{
    if (walk_left_ <= 0) {
        walk_ = kWalks[random_.Next() % kWalks.size()];
        walk_left_ = kShortestWalk + static_cast<int>(random_.Next() % (kLongestWalk - kShortestWalk + 1));
    }
    --walk_left_;
    // A tap is held a few frames and let go before the next, as a press of a key is.
    if (tap_left_ > 0) {
        --tap_left_;
    } else if (random_.Next() % 256 < kTapChance) {
        tap_left_ = kTapHold + kTapHold;
    }
    const bool blade = tap_left_ > kTapHold;
    return static_cast<std::uint8_t>(walk_ | (blade ? WalkBit(INPUT_BIT_BLADE) : 0));
}
