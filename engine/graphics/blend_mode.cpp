/*
 * Turns a mode name from data into a BLEND_MODE by a case-blind search of kNames.
 */
#include "engine/graphics/blend_mode.h"

#include "engine/core/text_parse.h"

#include <array>

namespace {

// Index i holds the name of enum value i, which the cast in BlendModeFromName relies on.
constexpr std::array<std::string_view, kBlendModeCount> kNames = {"NONE", "ALPHA", "ADD",
                                                                   "SUB",  "MUL",   "REV"};

}  // namespace

BLEND_MODE BlendModeFromName(std::string_view name)
{
    for (int mode = 0; mode < kBlendModeCount; ++mode) {
        if (EqualsIgnoreCase(name, kNames[mode]))
            return static_cast<BLEND_MODE>(mode);
    }
    return BLEND_ALPHA;
}
