/*
 * Rand's float range and XORRand's xorshift state, which is reset to fixed defaults.
 */
#include "engine/core/rand.h"

#include <cstring>

namespace Tov {

namespace {

constexpr std::uint32_t kDefaultX = 123456789;
constexpr std::uint32_t kDefaultY = 362436069;
constexpr std::uint32_t kDefaultZ = 521288629;
constexpr std::uint32_t kDefaultW = 88675123;

}  // namespace

float Rand::Range(float min, float max)
{
    const float span = max - min;
    if (span == 0)
        return min;
    const std::uint32_t n = Next();
    // The 24 high bits of n rounded to 23 as the mantissa of a float in [1, 2].
    const std::uint32_t bits = 0x3F800000u + (n >> 9) + ((n >> 8) & 1u);
    float one_to_two;
    std::memcpy(&one_to_two, &bits, sizeof one_to_two);
    const float fraction = one_to_two - 1.0f;
    const float offset = span * fraction;
    return min + offset;
}

void XORRand::Seed(std::uint32_t value)
{
    Reset();
    // Only x takes the seed; y, z and w keep their defaults.
    x_ = value;
}

void XORRand::Reset()
{
    x_ = kDefaultX;
    y_ = kDefaultY;
    z_ = kDefaultZ;
    w_ = kDefaultW;
}

std::uint32_t XORRand::Next()
{
    const std::uint32_t t = x_ ^ (x_ << 11);
    x_ = y_;
    y_ = z_;
    z_ = w_;
    w_ = w_ ^ (w_ >> 19) ^ t ^ (t >> 8);
    return w_;
}

}  // namespace Tov
