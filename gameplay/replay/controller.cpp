/*
 * Keeps the current and previous input bytes. Test derives held, pressed and released for each bit
 * from the two, and SetBits shifts the pair every frame.
 */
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
    // A byte has no hold count, so there is no repeat.
    if (query == INPUT_QUERY_REPEAT)
        return false;
    // A hold count of 0 is passed because the bytes carry no duration.
    return TestInputQuery(HasBit(current_, bit), HasBit(previous_, bit), 0, query);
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
    // Both bytes are copied so that the next SetBits sees a correct previous byte.
    current_ = other.current_;
    previous_ = other.previous_;
}

Vec2 Controller::GetDirection() const
{
    return DirectionVector(current_);
}
