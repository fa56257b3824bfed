#pragma once

#include <string_view>

// How a drawable is blended over the picture. Data files name the modes; any other name,
// the empty one included, means ALPHA. The factors of each mode are the device's.
enum BLEND_MODE : int {
    BLEND_NONE = 0,
    BLEND_ALPHA = 1,
    BLEND_ADD = 2,
    BLEND_SUB = 3,
    BLEND_MUL = 4,
    BLEND_REV = 5,
};

constexpr int kBlendModeCount = 6;

// Compares with "NONE", "ALPHA", "ADD", "SUB", "MUL", "REV" ignoring ASCII case.
BLEND_MODE BlendModeFromName(std::string_view name);
