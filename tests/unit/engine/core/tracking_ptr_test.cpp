/*
 * Tests TrackingPtr, a link that enters its target's TrackerList and is nulled when the target is
 * destroyed. Each test builds links by construction, Assign, copy or move, then checks the
 * target's list by size and order. It then destroys the target or the links and checks that every
 * remaining link reads as null. Target holds nothing but the list, reached through Trackers().
 */
#include "engine/core/tracking_ptr.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// The smallest type a TrackingPtr can point at; the tests read trackers directly to count and
// order the registered links.
struct Target {
    TrackerList& Trackers() { return trackers; }
    TrackerList trackers;
};

}  // namespace

// One link registers through the constructor and one through Assign, and both count. After the
// target is freed, Reset on the nulled link must leave the freed list alone.
TEST(TrackingPtr, TargetDeathNullsEveryLink)
{
    auto target = std::make_unique<Target>();
    TrackingPtr<Target> first(target.get());
    TrackingPtr<Target> second;
    second.Assign(target.get());
    EXPECT_EQ(target->trackers.Size(), 2u);
    target.reset();
    EXPECT_EQ(first.Get(), nullptr);
    EXPECT_FALSE(second);
    first.Reset();  // a cleared link has nothing to unlink
}

// Assign to the target a link already tracks adds no second entry: a leaves its place and rejoins
// at the end, so the list reads b, then a.
TEST(TrackingPtr, IsListedOnceAndReassigningMovesItToTheEnd)
{
    Target target;
    TrackingPtr<Target> a(&target);
    TrackingPtr<Target> b(&target);
    a.Assign(&target);
    ASSERT_EQ(target.trackers.Size(), 2u);
    EXPECT_EQ(target.trackers.Links().front(), &b);
    EXPECT_EQ(target.trackers.Links().back(), &a);
}

TEST(TrackingPtr, MovingBetweenTargetsAndResettingUnlinks)
{
    Target one;
    Target two;
    TrackingPtr<Target> link(&one);
    link.Assign(&two);
    EXPECT_EQ(one.trackers.Size(), 0u);
    EXPECT_EQ(two.trackers.Size(), 1u);
    // Assign(nullptr) only unlinks, leaving two with no entries.
    link.Assign(nullptr);
    EXPECT_EQ(two.trackers.Size(), 0u);
    {
        // The link's destructor unlinks it, so one is empty again once the scope ends.
        TrackingPtr<Target> scoped(&one);
    }
    EXPECT_EQ(one.trackers.Size(), 0u);
}

// Copy construction, move construction and copy assignment each register the new link. The
// moved-from copy is emptied, which leaves three entries: original, moved and assigned.
TEST(TrackingPtr, CopiesAndMovesRegisterThemselves)
{
    auto target = std::make_unique<Target>();
    TrackingPtr<Target> original(target.get());
    TrackingPtr<Target> copy(original);
    TrackingPtr<Target> moved(std::move(copy));
    TrackingPtr<Target> assigned;
    assigned = original;
    EXPECT_FALSE(copy);
    EXPECT_EQ(target->trackers.Size(), 3u);
    TrackingPtr<Target>& same = moved;  // a move onto itself, which the compiler would flag if spelt out
    // The self-move must keep the link's target and its entry, or the reset below would not null
    // it.
    moved = std::move(same);
    EXPECT_EQ(moved.Get(), target.get());
    target.reset();
    EXPECT_FALSE(original);
    EXPECT_FALSE(moved);
    EXPECT_FALSE(assigned);
}

// Each reallocation moves every link to a new address. The erase also move-assigns the last 50
// over the first ones, so the list must track addresses through both.
TEST(TrackingPtr, TrackersInAGrowingVectorStayValid)
{
    auto target = std::make_unique<Target>();
    std::vector<TrackingPtr<Target>> links;
    for (int i = 0; i < 100; ++i)
        links.emplace_back(target.get());  // reallocates several times
    EXPECT_EQ(target->trackers.Size(), 100u);
    links.erase(links.begin(), links.begin() + 50);
    EXPECT_EQ(target->trackers.Size(), 50u);
    target.reset();  // would write through stale addresses if moves did not re-register
    for (const auto& link : links)
        EXPECT_FALSE(link);
}
