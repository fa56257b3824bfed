#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "tools/effect_maker/effect_families.h"
#include "tools/effect_maker/effect_reach.h"

// What every made effect must keep to. Its name is its resource key: at most 7 characters,
// and no other effect's, made or already in the folder, in its first 7. Inside a file every
// particle and emitter has a name of its own, every emitter emits a particle the file (or
// the file around it) defines, and every piece it shows is in its lists. Its reach stays
// within a quarter of what the runtime lets one effect hold, so that sixteen of the largest
// at once still fit the game's whole budget, and it nests at most kMaxMadeNesting deep.
constexpr std::size_t kShareOfOneEffect = 4;
constexpr std::size_t kLargestAtOnce = 16;
constexpr int kMaxMadeNesting = 3;
// A looping effect is checked held this long: past every loop's first passes.
constexpr int kCheckHold = 1200;

struct EffectLimits {
    EffectCost per_effect;
    EffectCost game;
};

// The effect runtime's own limits.
EffectLimits RuntimeLimits();

// The lookup of made effects by name, for ReachOf.
EffectLookup LookupIn(const std::vector<MadeEffect>& made);

// Every fault of the made effects, each a line naming the effect; none when all is well.
// `keys_in_use` holds the keys of the other effect files in the folder.
std::vector<std::string> CheckEffects(const std::vector<MadeEffect>& made, const std::vector<std::string>& keys_in_use,
                                      const EffectLimits& limits);
