/*
 * Turns three finished DifficultyTable plays into worded conditions, each holding its printed text
 * with the measured numbers and a flag for whether it holds. FirstArea reads the idle table's
 * first break frame and its knock-outs in arrival 10, the wander table's knock-outs in arrivals 10
 * and 11, and the skilled table's area 1 total. LaterAreas walks the skilled table from area 2
 * upward, comparing each area's hits a minute with the area before, and stops at the first area
 * not reached.
 */
#include "tests/unit/gameplay/world/difficulty_conditions.h"

#include <cstdio>
#include <initializer_list>

#include "tests/unit/gameplay/world/difficulty_table.h"

namespace DifficultyConditions {

namespace {

// An arrival with no row in the table adds nothing, so a missing section counts as zero
// knock-outs.
int KnockOutsIn(const DifficultyTable& table, std::initializer_list<int> arrivals)
{
    int sum = 0;
    for (int arrival : arrivals)
        if (const DifficultySection* section = table.Find(arrival))
            sum += section->knock_outs;
    return sum;
}

double HitsPerMinute(const DifficultySection& total)
{
    // Hits scaled to a minute of lived frames: with kSecond at 60, 30 hits over 1800 frames give
    // 30 * 3600 / 1800 = 60. A section with no frames yields 0 rather than dividing by zero.
    return total.frames > 0 ? total.hits * 60.0 * kSecond / total.frames : 0;
}

std::string Printed(const char* format, auto... values)
{
    // snprintf cuts text longer than 255 characters instead of overflowing the buffer.
    char text[256];
    std::snprintf(text, sizeof text, format, values...);
    return text;
}

}  // namespace

std::vector<DifficultyCondition> FirstArea(const DifficultyTable& idle, const DifficultyTable& wander,
                                           const DifficultyTable& skilled)
{
    std::vector<DifficultyCondition> conditions;
    // -1 means no shield broke, which fails the first condition through the >= 0 test.
    const int first_break = idle.FirstBreakFrame();
    const int idle_knock_outs = KnockOutsIn(idle, {10});
    conditions.push_back({Printed("idle loses its first shield within 40 s (at frame %d) and is knocked out in 1-1 "
                                  "(%d times)",
                                  first_break, idle_knock_outs),
                          first_break >= 0 && first_break <= kIdleFirstBreak && idle_knock_outs > 0});
    const int wander_knock_outs = KnockOutsIn(wander, {10, 11});
    conditions.push_back({Printed("wander is knocked out before 1-1 B is beaten (%d times)", wander_knock_outs),
                          wander_knock_outs > 0});
    const DifficultySection area = skilled.AreaTotal(1);
    conditions.push_back({Printed("skilled clears 1-1 to 1-2 B (%s) with at most one continue (%d), losing two "
                                  "shields or more (%d)",
                                  area.cleared ? "cleared" : "not cleared", area.continues, area.shields),
                          area.cleared && area.continues <= 1 && area.shields >= 2});
    return conditions;
}

std::vector<DifficultyCondition> LaterAreas(const DifficultyTable& skilled)
{
    std::vector<DifficultyCondition> conditions;
    // Area 1 is only the baseline, so conditions start at area 2. The loop ends at the first area
    // with no reached row, which includes an area that has no rows at all.
    double previous = HitsPerMinute(skilled.AreaTotal(1));
    for (int area = 2;; ++area) {
        const DifficultySection total = skilled.AreaTotal(area);
        if (!total.reached)
            break;
        const double per_minute = HitsPerMinute(total);
        conditions.push_back({Printed("area %d costs skilled more hits a minute than area %d (%.2f against %.2f)", area,
                                      area - 1, per_minute, previous),
                              per_minute > previous});
        previous = per_minute;
    }
    return conditions;
}

}  // namespace DifficultyConditions
