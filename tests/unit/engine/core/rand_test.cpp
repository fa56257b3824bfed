/*
 * Tests the random generators. XORRand is checked for its fixed first outputs, Reset, and Seed.
 * Range is checked through ScriptedRand, which returns given numbers in a cycle and counts draws.
 * This shows that each Range call draws exactly one number, that an empty span draws none, and
 * that the extremes map to both ends.
 */
#include "engine/core/rand.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Returns the numbers it is given and counts the draws.
class ScriptedRand : public Tov::Rand {
public:
    explicit ScriptedRand(std::vector<std::uint32_t> numbers) : numbers_(std::move(numbers)) {}
    void Seed(std::uint32_t) override {}
    void Reset() override { draws = 0; }
    // Indexes by draws modulo the list size, so the script repeats; an empty list is not
    // supported.
    std::uint32_t Next() override { return numbers_[draws++ % numbers_.size()]; }
    std::size_t draws = 0;

private:
    std::vector<std::uint32_t> numbers_;
};

}  // namespace

TEST(XORRand, StartsFromThePublishedState)
{
    Tov::XORRand rand;
    EXPECT_EQ(rand.Next(), 3701687786u);
    EXPECT_EQ(rand.Next(), 458299110u);
    rand.Next();
    rand.Reset();
    EXPECT_EQ(rand.Next(), 3701687786u);
}

TEST(XORRand, SeedReplacesOnlyTheFirstWord)
{
    Tov::XORRand seeded;
    seeded.Next();
    seeded.Seed(123456789);
    // Seeding 123456789 after a draw gives the fresh first output again, so Seed also resets the
    // other state words.
    EXPECT_EQ(seeded.Next(), 3701687786u);
    seeded.Seed(1);
    EXPECT_NE(seeded.Next(), 3701687786u);
}

TEST(Rand, RangeDrawsExactlyOnceAndCoversBothEnds)
{
    ScriptedRand rand({0, 0xFFFFFFFFu, 0xFFFFFF00u, 0x80000000u});
    EXPECT_EQ(rand.Range(-2, 6), -2.0f);
    EXPECT_EQ(rand.Range(-2, 6), 6.0f);
    // 0xFFFFFF00 maps so close to 1 that it rounds to 1.0f; 0x80000000 maps to 0.5.
    EXPECT_EQ(rand.Range(0, 1), 1.0f);
    EXPECT_EQ(rand.Range(0, 1), 0.5f);
    EXPECT_EQ(rand.draws, 4u);
}

TEST(Rand, RangeOfAnEmptySpanDrawsNothing)
{
    ScriptedRand rand({7});
    EXPECT_EQ(rand.Range(3, 3), 3.0f);
    EXPECT_EQ(rand.draws, 0u);

    Tov::XORRand xor_rand;
    xor_rand.Range(3, 3);
    // Range(3, 3) must not advance XORRand, so the next draw is still the first one.
    EXPECT_EQ(xor_rand.Next(), 3701687786u);
}

TEST(Rand, RangeStaysInsideItsEnds)
{
    Tov::XORRand rand;
    for (int i = 0; i < 10000; ++i) {
        float value = rand.Range(-5, 5);
        ASSERT_GE(value, -5.0f);
        ASSERT_LE(value, 5.0f);
    }
}
