/*
 * Draws a ship from its atlas into one canvas, and measures how wide a picture's opaque part is.
 * AssembleShip passes over the placements twice. The first pass finds the box around every drawn
 * cell. The second lays each cell into a canvas of that size, which puts the ship's origin at
 * (-left, -top).
 */
#include "tools/ship_painter/ship_picture.h"

#include <algorithm>
#include <climits>
#include <cmath>

ShipPicture AssembleShip(const Ship& ship, const PackedAtlas& atlas, int frame)
{
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    // Gives the top-left pixel of a cell of `size` centred at `centre`. For example, centre 10.4
    // and width 7 give 10 - 3 = 7.
    auto corner = [](float centre, int size) { return static_cast<int>(std::lround(centre)) - size / 2; };
    for (const Placement& placement : ship.placements) {
        if (const PieceCell* piece = atlas.Find(placement.piece)) {
            left = std::min(left, corner(placement.x, piece->first.w));
            top = std::min(top, corner(placement.y, piece->first.h));
            right = std::max(right, corner(placement.x, piece->first.w) + piece->first.w);
            bottom = std::max(bottom, corner(placement.y, piece->first.h) + piece->first.h);
        }
    }
    // No placement found its piece, so the box is still inverted and an empty picture is returned.
    if (left > right)
        return {};
    ShipPicture ship_picture{Canvas(right - left, bottom - top), -left, -top};
    for (const Placement& placement : ship.placements) {
        const PieceCell* piece = atlas.Find(placement.piece);
        if (!piece)
            continue;
        const int x0 = corner(placement.x, piece->first.w) - left, y0 = corner(placement.y, piece->first.h) - top;
        // A frame past the Page's count falls back to frame 0. Frames are laid out row by row, so
        // with 3 columns frame 4 is column 1 of row 1.
        const int shown = frame < piece->count ? frame : 0;
        const int u0 = piece->first.x + piece->first.w * (shown % piece->columns);
        const int v0 = piece->first.y + piece->first.h * (shown / piece->columns);
        const int w = piece->first.w, h = piece->first.h;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // A half turn reads the cell backwards on both axes, which gives a 180-degree
                // rotation.
                const int u = placement.half_turn ? w - 1 - x : x, v = placement.half_turn ? h - 1 - y : y;
                ship_picture.picture.Over(x0 + x, y0 + y, atlas.Picture().At(u0 + u, v0 + v), 1.0f);
            }
    }
    return ship_picture;
}

int OpaqueSpan(const Canvas& picture)
{
    int first = -1, last = -1;
    for (int x = 0; x < picture.Width(); ++x) {
        for (int y = 0; y < picture.Height(); ++y) {
            // A column counts once any of its pixels has alpha of at least 0.5. A fully clear
            // picture gives a span of 0.
            if (picture.At(x, y).a >= 0.5f) {
                first = first < 0 ? x : first;
                last = x;
                break;
            }
        }
    }
    return first < 0 ? 0 : last - first + 1;
}
