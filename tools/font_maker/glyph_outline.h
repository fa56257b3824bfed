#pragma once

#include <vector>

// One step of a glyph's outline, in pixels with y growing downwards: a move starts a
// contour; a line or a curve (quadratic with one control point, cubic with two) runs from
// the previous step's point to (x, y). Every contour ends where it started.
struct OutlineStep {
    enum Kind { MOVE, LINE, QUADRATIC, CUBIC };
    Kind kind = MOVE;
    float x = 0.0f;
    float y = 0.0f;
    float cx = 0.0f;  // the control point of a curve (the first one of a cubic)
    float cy = 0.0f;
    float cx1 = 0.0f;  // the second control point of a cubic
    float cy1 = 0.0f;
};

using GlyphOutline = std::vector<OutlineStep>;
