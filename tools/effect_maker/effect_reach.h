#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "tools/effect_maker/effect_spec.h"

// What one effect can hold at once, worked out from its emitters the way the effect runtime
// spends its budget: a particle is counted from the frame of its emission to the frame in
// which its life ends (an endless one until its effect ends), a trail costs the vertices of
// its points and subdivisions, a text four a character, and a nested effect one instance
// and all it holds from the frame its particle starts. A nested effect is held for as long
// as its particle lives; a looping effect at the top for `hold` frames. The peak of each
// kind is the most of it in any one frame, taken over every frame the effect lives.
struct EffectCost {
    std::size_t instances = 0;
    std::size_t particles = 0;
    std::size_t vertices = 0;

    EffectCost& operator+=(const EffectCost& other);
};

struct EffectReach {
    EffectCost peak;
    int frames = 0;   // from its creation until the last of it is gone
    int nesting = 0;  // effects inside effects below this one; 0 when it nests none
    std::vector<std::string> faults;
};

// The made effect of that name, or null.
using EffectLookup = std::function<const EffectSpec*(const std::string& name)>;

// No reach is followed further than this: an effect deeper than it, or that comes back to
// itself, is a fault.
constexpr int kMaxReachNesting = 4;

EffectReach ReachOf(const EffectSpec& effect, const EffectLookup& files, int hold);
