/*
 * Maps script names to PLAYER_STATE and PLAYER_ACTION values by their position in two name tables,
 * whose order must match the enums.
 */
#include "gameplay/player/player_state.h"

namespace {

// Each index equals the enum value. Revive has no entry, so no name yields state 10.
const ShortKey kStateNames[] = {"Normal", "Charge", "Blade", "Repulse", "Reload", "Cancel",
                                "Dash", "Overdrive", "Knock", "Dead"};
const ShortKey kActionNames[] = {"Blade", "Charge", "Reload", "Cancel", "Dash",
                                 "Smash", "Splash", "Spear", "Ruler"};

template <std::size_t N>
int IndexOf(const ShortKey (&names)[N], const ShortKey& name)
{
    for (std::size_t i = 0; i < N; ++i) {
        if (names[i].Equals(name))
            return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

int FindPlayerState(const ShortKey& name)
{
    return IndexOf(kStateNames, name);
}

PLAYER_ACTION FindPlayerAction(const ShortKey& name)
{
    // The -1 of an unknown name casts to PLAYER_ACTION_UNKNOWN.
    return static_cast<PLAYER_ACTION>(IndexOf(kActionNames, name));
}
