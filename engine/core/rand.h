#pragma once

#include <cstdint>

namespace Tov {

// A source of random 32-bit numbers. Range draws exactly one number per call (none when
// min equals max): a replay draws the same count in the same order, so it reproduces.
class Rand {
public:
    virtual ~Rand() = default;
    virtual void Seed(std::uint32_t value) = 0;
    virtual void Reset() = 0;
    virtual std::uint32_t Next() = 0;

    // A float from min to max, both ends included, made from the 24 high bits of one Next.
    float Range(float min, float max);
};

// Marsaglia's xorshift128 with its published default state.
class XORRand : public Rand {
public:
    XORRand() { Reset(); }
    void Seed(std::uint32_t value) override;
    void Reset() override;
    std::uint32_t Next() override;

private:
    std::uint32_t x_ = 0;
    std::uint32_t y_ = 0;
    std::uint32_t z_ = 0;
    std::uint32_t w_ = 0;
};

}  // namespace Tov
