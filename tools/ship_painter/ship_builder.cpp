/*
 * Collects parts and their placements into ship_ in call order, so later parts sit in front. Build
 * returns a copy, and the builder keeps its contents.
 */
#include "tools/ship_painter/ship_builder.h"

#include <utility>

ShipBuilder::ShipBuilder(std::string name, int area, bool boss) : ship_{std::move(name), area, boss, {}, {}, {}, {}, {}}
{
}

ShipBuilder& ShipBuilder::Part(const std::string& piece, int width, int height, Strokes strokes, const std::string& bone,
                               const std::vector<Point>& at)
{
    ship_.parts.push_back(SinglePart(piece, width, height, std::move(strokes)));
    // Each position gets its own bone: three points with bone "Gun" give "Gun", "Gun2" and "Gun3",
    // all showing the same piece. An empty list adds the part with no bone.
    for (std::size_t i = 0; i < at.size(); ++i)
        ship_.placements.push_back({i == 0 ? bone : bone + std::to_string(i + 1), piece, at[i].x, at[i].y});
    return *this;
}

ShipBuilder& ShipBuilder::Pair(const std::string& piece, int width, int height, const Strokes& left, const std::string& bone,
                               float x, float y)
{
    Part(piece + "L", width, height, left, bone + "L", {{-x, y}});
    // The right part's strokes are the left ones mirrored, so only one side is drawn by hand.
    return Part(piece + "R", width, height, Mirrored(left), bone + "R", {{x, y}});
}

ShipBuilder& ShipBuilder::Debris(const std::string& piece, int size, const ShipPalette& palette, unsigned seed)
{
    // Calls the free Debris function for a 4-frame part. Because it gets no placement, the ship
    // counts it as debris.
    ship_.parts.push_back(::Debris(piece, size, 4, palette, seed));
    return *this;
}
