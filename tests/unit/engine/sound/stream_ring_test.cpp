#include "engine/sound/stream_ring.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

constexpr std::size_t kHalf = 1000;
constexpr std::optional<std::size_t> kNone = std::nullopt;

TEST(StreamRing, RefillsEachHalfOnceBothCursorsHaveLeftIt)
{
    struct Step {
        std::size_t play;
        std::size_t write;
        std::optional<std::size_t> refill;
    } steps[] = {
        {0, 100, kNone},       // just rewound: the whole ring is fresh
        {900, 1100, kNone},    // the write cursor is ahead, the play cursor still in the first half
        {1000, 1200, 0},       // both in the second half: the first half is free
        {1500, 1700, kNone},   // only once
        {1900, 50, kNone},     // the write cursor wrapped, the play cursor not yet
        {10, 200, kHalf},      // both back in the first half: the second half is free
        {500, 700, kNone},
        {1999, 1999, 0},       // and round again
        {0, 0, kHalf},
    };
    Tov::StreamRing ring(kHalf);
    for (const Step& step : steps)
        EXPECT_EQ(ring.NextRefill(step.play, step.write), step.refill) << "cursors " << step.play << ", " << step.write;
}

TEST(StreamRing, AResetMakesTheFirstHalfNextAgain)
{
    Tov::StreamRing ring(kHalf);
    EXPECT_EQ(ring.NextRefill(1200, 1200), 0u);
    ring.Reset();
    EXPECT_EQ(ring.NextRefill(100, 100), kNone);
    EXPECT_EQ(ring.NextRefill(1200, 1200), 0u);
}

}  // namespace
