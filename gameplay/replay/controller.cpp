#include "gameplay/replay/controller.h"

#include "engine/input/input_query.h"
#include "gameplay/replay/direction_vector.h"

namespace {

bool HasBit(std::uint8_t bits, int bit)
{
    return ((bits >> bit) & 1) != 0;
}

}  // namespace

bool Controller::Test(int bit, int query) const
{
    if (bit < 0 || bit > kMenuKeyBit)
        return false;
    const bool now = HasBit(current_, bit);
    const bool before = HasBit(previous_, bit);
    switch (query) {
    case INPUT_QUERY_HOLD:
        return now;
    case INPUT_QUERY_PRESS:
        return now && !before;
    case INPUT_QUERY_RELEASE:
        return !now && before;
    default:
        return false;
    }
}

std::uint8_t Controller::SetBits(std::uint8_t bits)
{
    const std::uint8_t old = current_;
    previous_ = current_;
    current_ = bits;
    return old;
}

void Controller::TakeBytesFrom(const Controller& other)
{
    current_ = other.current_;
    previous_ = other.previous_;
}

Vec2 Controller::GetDirection() const
{
    return DirectionVector(current_);
}
