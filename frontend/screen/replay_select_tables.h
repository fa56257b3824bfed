#pragma once

#include <cstdint>
#include <string>

#include "engine/core/short_key.h"

// What the replay browser shows of a replay header, and the areas it lets a replay start
// from. The arrival labels are the browser's own ("1-1 B", "All"), not those of the record
// screens.

// The objects of the page "Area" and the start area each gives.
struct ReplayStartArea {
    const char* object;
    int area;
};
inline constexpr ReplayStartArea kReplayStartAreas[] = {
    {"Area1", 0},
    {"Area2", 1},
    {"Area3", 2},
    {"Area4", 3},
};

// The start area of an object of the page "Area"; 0 for any other key.
int ReplayStartAreaOf(const ShortKey& object);
// The label of an arrival value; empty for a value not in the table.
const char* ReplayArrivalLabel(int arrival);
// A replay's length at 60 frames per second, minutes in two places: 7260 frames is " 2:01".
std::string ReplayTimeText(std::uint32_t input_count);
// "RW n" for a replay taken over n times; empty for one never taken over.
std::string ReplayRewriteText(int rewrite_count);
// Whether a replay of that arrival may start from that area: one that reached area n
// (arrival n0..n9) starts from areas 0 to n - 1, so one in the first area from the first
// only; "All" (50) from all four.
bool ReplayOffersArea(int arrival, int area);
