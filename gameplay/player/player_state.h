#pragma once

#include "engine/core/short_key.h"

// The fighter's states. Scripts name all but Revive, which no name matches.
enum PLAYER_STATE : int {
    PLAYER_STATE_NORMAL = 0,
    PLAYER_STATE_CHARGE = 1,
    PLAYER_STATE_BLADE = 2,
    PLAYER_STATE_REPULSE = 3,
    PLAYER_STATE_RELOAD = 4,
    PLAYER_STATE_CANCEL = 5,
    PLAYER_STATE_DASH = 6,
    PLAYER_STATE_OVERDRIVE = 7,
    PLAYER_STATE_KNOCK = 8,
    PLAYER_STATE_DEAD = 9,
    PLAYER_STATE_REVIVE = 10,
};

// The fighter's actions: the type of a queued command and the bit of the action lock.
enum PLAYER_ACTION : int {
    PLAYER_ACTION_UNKNOWN = -1,
    PLAYER_ACTION_BLADE = 0,
    PLAYER_ACTION_CHARGE = 1,
    PLAYER_ACTION_RELOAD = 2,
    PLAYER_ACTION_CANCEL = 3,
    PLAYER_ACTION_DASH = 4,
    PLAYER_ACTION_SMASH = 5,
    PLAYER_ACTION_SPLASH = 6,
    PLAYER_ACTION_SPEAR = 7,
    PLAYER_ACTION_RULER = 8,
    PLAYER_ACTION_COUNT = 9,
};

// By exact key comparison; -1 for a name that is none of them.
int FindPlayerState(const ShortKey& name);
PLAYER_ACTION FindPlayerAction(const ShortKey& name);

// A move the stage script asks of the fighter, with the direction it is given.
struct PlayerCommand {
    PLAYER_ACTION action = PLAYER_ACTION_UNKNOWN;
    float x = 0;
    float y = 0;
};

// An animation the stage script forces on the fighter.
struct PlayerAnimeCommand {
    ShortKey name;
    int blend_frames = 0;
};
