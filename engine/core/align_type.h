#pragma once

#include <string_view>

// Where a text sits in its box: the horizontal letter first (L left, C centre, R right),
// the vertical second (T top, C middle, B bottom). Column = value % 3, row = value / 3.
enum ALIGN_TYPE : int {
    ALIGN_LT = 0,
    ALIGN_CT = 1,
    ALIGN_RT = 2,
    ALIGN_LC = 3,
    ALIGN_CC = 4,
    ALIGN_RC = 5,
    ALIGN_LB = 6,
    ALIGN_CB = 7,
    ALIGN_RB = 8,
};

// The names "LT" to "RB", ignoring case; any other name is ALIGN_LT.
ALIGN_TYPE AlignFromName(std::string_view name);
