#pragma once

#include <string>
#include <vector>

#include "tools/ship_painter/ship_strokes.h"

// Puts a ship together part by part, back to front: each part added shows over the ones
// before it.
class ShipBuilder {
public:
    ShipBuilder(std::string name, int area, bool boss);

    // A part of a single frame, shown by one bone per position; bones are named `bone` and,
    // past the first, `bone` with 2, 3, ...
    ShipBuilder& Part(const std::string& piece, int width, int height, Strokes strokes, const std::string& bone,
                      const std::vector<Point>& at);
    // A left part at (-x, y) and its mirror image at (x, y): pieces and bones `name` + L and R.
    ShipBuilder& Pair(const std::string& piece, int width, int height, const Strokes& left, const std::string& bone, float x,
                      float y);
    // Broken pieces that no bone shows, for the ship's blast.
    ShipBuilder& Debris(const std::string& piece, int size, const ShipPalette& palette, unsigned seed);

    Ship Build() const { return ship_; }

private:
    Ship ship_;
};
