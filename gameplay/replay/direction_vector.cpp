/*
 * Turns the four direction bits into a movement vector by a table lookup.
 */
#include "gameplay/replay/direction_vector.h"

#include "engine/input/input_config.h"

namespace {

// This is 1/√2, so diagonals have length 1.
constexpr float kDiagonal = 0.70710677f;
constexpr int kLeft = 1;
constexpr int kUp = 2;
constexpr int kRight = 4;
constexpr int kDown = 8;

}  // namespace

Vec2 DirectionVector(std::uint8_t bits)
{
    // The shift puts Left, Up, Right and Down at the values 1, 2, 4 and 8. Any mix that isn't
    // listed, such as 5 for left plus right, falls to the default.
    switch ((bits >> INPUT_BIT_LEFT) & 0xF) {
    case kLeft:
        return Vec2(-1.0f, 0.0f);
    case kUp:
        return Vec2(0.0f, -1.0f);
    case kRight:
        return Vec2(1.0f, 0.0f);
    case kDown:
        return Vec2(0.0f, 1.0f);
    case kLeft | kUp:
        return Vec2(-kDiagonal, -kDiagonal);
    case kRight | kUp:
        return Vec2(kDiagonal, -kDiagonal);
    case kLeft | kDown:
        return Vec2(-kDiagonal, kDiagonal);
    case kRight | kDown:
        return Vec2(kDiagonal, kDiagonal);
    default:
        return Vec2();
    }
}
