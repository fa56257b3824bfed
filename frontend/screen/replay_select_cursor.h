#pragma once

#include <string>

class ReplayList;
struct ReplayEntry;

// Where the replay browser opens: on the folder of the replay just watched with the cursor
// on that file, else (no replay, or its folder is gone) on "Save" when the loose replays of
// "Replay/" are none and that folder exists, else on the first folder; there the cursor is
// on the newest replay of the folder, or on the folder's name when it holds none.
struct ReplaySelectCursor {
    int folder = 0;
    // -1 for none.
    int entry = -1;
};

ReplaySelectCursor FindReplaySelectCursor(const ReplayList& list, const std::string& replay_path);

// The entry at (folder, entry), or null when either index is outside the list: every use of
// a chosen index goes through here.
const ReplayEntry* FindReplaySelectEntry(const ReplayList& list, int folder, int entry);
