/*
 * Keeps two samples and a hold count for each virtual key and answers queries on them. Update must
 * run once per frame before any query, so that press and release compare consecutive frames.
 */
#include "engine/input/keyboard.h"

#include "engine/input/input_query.h"

void Keyboard::Update(const platform::VirtualKeyStates& states)
{
    for (int key = 0; key < kKeyCount; ++key) {
        previous_[key] = now_[key];
        now_[key] = states[key];
        // The count becomes 1 on the first down sample and drops to 0 on release; RepeatDue reads
        // it.
        hold_counts_[key] = now_[key] ? hold_counts_[key] + 1 : 0;
    }
}

bool Keyboard::TestKey(int key, int query) const
{
    if (key < 0 || key >= kKeyCount)
        return false;
    return TestInputQuery(now_[key], previous_[key], hold_counts_[key], query);
}

std::uint8_t Keyboard::FirstKey(int query) const
{
    for (int key = 0; key < kKeyCount; ++key) {
        if (TestKey(key, query))
            return static_cast<std::uint8_t>(key);
    }
    return 0;
}
