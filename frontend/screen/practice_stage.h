#pragma once

#include <span>

#include "engine/core/short_key.h"

// One practice entry of the stage select: the menu object it is chosen by, the stage and the
// stage-script state a practice starts in, and what the page shows for it. The progress is
// compared with the save data's Arrival (10 x area + part); 99 is never reached, so those
// rows stay locked.
struct PracticeStage {
    int progress;
    ShortKey item_key;
    int stage;
    ShortKey start_key;
    int picture;  // piece index of the bone "Pict"
    const char* caption;
    const char* name;
};

// The sixteen rows in the order the page lists them.
std::span<const PracticeStage> PracticeStages();

// The first row whose item key is key, or null.
const PracticeStage* FindPracticeStage(const ShortKey& item_key);

// The item key of the first row that starts stage in start_key; the zero key for a zero
// start key or when no row does.
ShortKey FindPracticeItemKey(int stage, const ShortKey& start_key);

// Whether the player's progress has opened the row.
bool IsPracticeStageOpen(const PracticeStage& row, int arrival);
