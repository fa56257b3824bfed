#pragma once

// The four ways every key, button and axis can be asked. Any other value answers false,
// or 0 for an axis.
enum INPUT_QUERY {
    INPUT_QUERY_HOLD = 0,     // down now
    INPUT_QUERY_PRESS = 1,    // down now, up at the previous sample
    INPUT_QUERY_RELEASE = 2,  // up now, down at the previous sample
    INPUT_QUERY_REPEAT = 3,   // pressed, or held long enough for the next repeat (RepeatDue)
};

// A key held down repeats from its 20th sample on, then at every 5th: with the press itself
// it fires at hold counts 1, 20, 25, 30 and so on.
bool RepeatDue(int hold_count);

// The query on one key or button given its state now, at the previous sample and its
// hold count.
bool TestInputQuery(bool now, bool previous, int hold_count, int query);
