#pragma once

#include <string>

#include "engine/core/short_key.h"

// How a play starts; the scene fills one on its stack for World::Init.
struct WorldStartParam {
    enum Mode { kNormal = 0, kTutorial = 1, kPractice = 2, kReplay = 3 };

    int mode = kNormal;
    // The index into the world file's stage list of the first stage played.
    int stage = 0;
    // The state of that stage's script to start in; empty starts at its Root.
    ShortKey start_state;
    // The replay file played back (replay mode only).
    std::string replay_path;
};
