#pragma once

#include "engine/core/vec2.h"

#include <cstdint>

// The source of a play's input byte, one per frame: bit 0 Blade, 1 Reload, 2 Dash, 3 Left,
// 4 Up, 5 Right, 6 Down, and bit 7 set in a frame in which any player pressed a menu key
// (a telop skip reads it, so a skipped telop replays as skipped). The play sees nothing
// but these bytes, so replaying them reproduces it. The controller keeps the byte before
// the current one, from which a press or a release is told.
class Controller {
public:
    static constexpr int kMenuKeyBit = 7;

    virtual ~Controller() = default;

    // Makes the frame's byte current; returns the byte that was current before.
    virtual std::uint8_t Update(int frame) = 0;

    // Queries 0 held, 1 pressed (set now, clear before), 2 released (clear now, set
    // before); any other query, and any bit outside 0-7, is false.
    bool Test(int bit, int query) const;
    // The previous byte becomes the current one's; returns the old current byte.
    std::uint8_t SetBits(std::uint8_t bits);
    // Continues from another controller's two bytes, so edges stay whole across a switch.
    void TakeBytesFrom(const Controller& other);
    Vec2 GetDirection() const;

    std::uint8_t Current() const { return current_; }
    std::uint8_t Previous() const { return previous_; }

private:
    std::uint8_t current_ = 0;
    std::uint8_t previous_ = 0;
};
