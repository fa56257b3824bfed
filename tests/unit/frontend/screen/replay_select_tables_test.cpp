/*
 * Tests the replay browser's table helpers directly, with no scene. The helpers turn a replay's
 * arrival into a row label, frames into a time cell and a rewrite count into its cell. They also
 * map an area-page object name to a start area and say whether an arrival offers a start area.
 * Each test checks a table of cases, including out-of-range and extreme inputs.
 */
#include "frontend/screen/replay_select_tables.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

// Odd arrivals add " B" to the stage before them. Gaps such as 14, 32 and 51, and negative or huge
// values, give an empty label rather than failing.
TEST(ReplaySelectTables, ArrivalLabelsNameEveryStageAndLeaveOthersEmpty)
{
    const struct {
        int arrival;
        std::string label;
    } cases[] = {
        {10, "1-1"}, {11, "1-1 B"}, {12, "1-2"}, {13, "1-2 B"}, {20, "2-1"},
        {21, "2-1 B"}, {22, "2-2"}, {23, "2-2 B"}, {30, "3"}, {31, "3 B"},
        {40, "4-1"}, {41, "4-1 B"}, {42, "4-2"}, {43, "4-2 B"}, {50, "All"},
        {0, ""}, {14, ""}, {32, ""}, {51, ""}, {-10, ""}, {INT_MAX, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReplayArrivalLabel(c.arrival), c.label) << "arrival " << c.arrival;
}

// 60 frames count as one second: 7260 frames are 121 s, shown as " 2:01". Minutes are padded to
// two places but never cut, so 360000 frames give "100:00". UINT32_MAX frames are 71582788 s,
// shown as "1193046:28".
TEST(ReplaySelectTables, TimesAreMinutesInTwoPlacesAndSeconds)
{
    const struct {
        std::uint32_t frames;
        std::string text;
    } cases[] = {
        {0, " 0:00"},
        {59, " 0:00"},
        {60, " 0:01"},
        {3599, " 0:59"},
        {3600, " 1:00"},
        {7260, " 2:01"},
        {36000, "10:00"},
        {200000, "55:33"},
        {360000, "100:00"},
        {UINT32_MAX, "1193046:28"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReplayTimeText(c.frames), c.text) << c.frames << " frames";
}

// A count of 0 leaves the cell empty, and any positive count up to INT_MAX is printed in full
// after "RW ".
TEST(ReplaySelectTables, RewriteCellShowsOnlyTakenOverReplays)
{
    const struct {
        int count;
        std::string text;
    } cases[] = {{0, ""}, {1, "RW 1"}, {2, "RW 2"}, {12, "RW 12"}, {INT_MAX, "RW 2147483647"}};
    for (const auto& c : cases)
        EXPECT_EQ(ReplayRewriteText(c.count), c.text) << "rewrite count " << c.count;
}

// Only "Area1" to "Area4" map to start areas 0 to 3. Every other name falls back to 0, including
// "Area5", "Cancel" and the empty name.
TEST(ReplaySelectTables, AreaPageObjectsGiveTheirStartArea)
{
    const struct {
        const char* object;
        int area;
    } cases[] = {{"Area1", 0}, {"Area2", 1}, {"Area3", 2}, {"Area4", 3}, {"Area5", 0}, {"Cancel", 0}, {"", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(ReplayStartAreaOf(c.object), c.area) << "object " << c.object;
}

// Area 0 is offered at every arrival, even 0 and -25. In these cases area 1 is added from 20, area
// 2 from 31 and area 3 from 43.
TEST(ReplaySelectTables, AReplayOffersTheAreasBeforeTheOneItReached)
{
    // Start areas 0..3 offered, for each arrival.
    const struct {
        int arrival;
        bool offered[4];
    } cases[] = {
        {0, {true, false, false, false}},
        {10, {true, false, false, false}},
        {13, {true, false, false, false}},
        {20, {true, true, false, false}},
        {23, {true, true, false, false}},
        {31, {true, true, true, false}},
        {43, {true, true, true, true}},
        {50, {true, true, true, true}},
        {-25, {true, false, false, false}},
    };
    for (const auto& c : cases) {
        for (int area = 0; area < 4; ++area)
            EXPECT_EQ(ReplayOffersArea(c.arrival, area), c.offered[area]) << "arrival " << c.arrival << ", area " << area;
    }
}

}  // namespace
