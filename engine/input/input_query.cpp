/*
 * Answers hold, press, release and repeat queries from a key's state now, its state at the
 * previous sample, and how many samples in a row it has been down.
 */
#include "engine/input/input_query.h"

namespace {

constexpr int kFirstRepeat = 20;
constexpr int kRepeatInterval = 5;

}  // namespace

bool RepeatDue(int hold_count)
{
    // Counts 20, 25 and 30 pass, while 21-24 and anything below 20 do not.
    return hold_count >= kFirstRepeat && hold_count % kRepeatInterval == 0;
}

bool TestInputQuery(bool now, bool previous, int hold_count, int query)
{
    switch (query) {
    case INPUT_QUERY_HOLD:
        return now;
    case INPUT_QUERY_PRESS:
        return now && !previous;
    case INPUT_QUERY_RELEASE:
        return !now && previous;
    case INPUT_QUERY_REPEAT:
        // Between repeats, the query falls back to press, which passes only on the first down
        // sample.
        return RepeatDue(hold_count) ? now : now && !previous;
    default:
        return false;
    }
}
