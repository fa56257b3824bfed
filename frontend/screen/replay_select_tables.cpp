/*
 * Supplies the lookup tables and text formats behind the replay browser's rows, and the rule for
 * which start areas a replay may use. Both tables are searched linearly, and a value not found
 * gives an empty label or area 0.
 */
#include "frontend/screen/replay_select_tables.h"

#include <algorithm>

namespace {

struct ReplayArrivalLabelRow {
    int arrival;
    const char* label;
};

// Arrival values missing from this table, such as 0, show no label.
constexpr ReplayArrivalLabelRow kReplayArrivalLabels[] = {
    {10, "1-1"}, {11, "1-1 B"}, {12, "1-2"}, {13, "1-2 B"}, {20, "2-1"},
    {21, "2-1 B"}, {22, "2-2"}, {23, "2-2 B"}, {30, "3"}, {31, "3 B"},
    {40, "4-1"}, {41, "4-1 B"}, {42, "4-2"}, {43, "4-2 B"}, {50, "All"},
};

}  // namespace

int ReplayStartAreaOf(const ShortKey& object)
{
    for (const ReplayStartArea& row : kReplayStartAreas) {
        // The first matching row wins.
        if (object == ShortKey(row.object))
            return row.area;
    }
    return 0;
}

const char* ReplayArrivalLabel(int arrival)
{
    for (const ReplayArrivalLabelRow& row : kReplayArrivalLabels) {
        if (row.arrival == arrival)
            return row.label;
    }
    return "";
}

std::string ReplayTimeText(std::uint32_t input_count)
{
    // Minutes are not capped: 360000 frames gives "100", so the text grows past two places to
    // "100:00".
    std::string minutes = std::to_string(input_count / 3600);
    std::string seconds = std::to_string(input_count / 60 % 60);
    if (minutes.size() < 2)
        minutes.insert(0, 1, ' ');
    if (seconds.size() < 2)
        seconds.insert(0, 1, '0');
    return minutes + ":" + seconds;
}

std::string ReplayRewriteText(int rewrite_count)
{
    if (rewrite_count == 0)
        return "";
    return "RW " + std::to_string(rewrite_count);
}

bool ReplayOffersArea(int arrival, int area)
{
    // An arrival of 23 gives 23 / 10 - 1 = 1, so areas 0 and 1 are offered. Arrival 0 gives -1,
    // which is raised to 0, so area 0 is offered.
    const int reached = std::max(0, arrival / 10 - 1);
    return reached >= area;
}
