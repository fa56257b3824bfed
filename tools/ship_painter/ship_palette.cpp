/*
 * Derives the colour sets ships are painted in: the fighter's fixed style colours, and for each
 * enemy area the shared enemy colours mixed with that area's own palette.
 */
#include "tools/ship_painter/ship_palette.h"

#include "tools/atlas_maker/style.h"

ShipPalette FighterPalette()
{
    return {style::kFighterBody, style::kFighterGlow, {0.62f, 0.74f, 0.86f, 1.0f}, style::kFighterTrim, style::kFighterGlow};
}

ShipPalette EnemyPalette(int area)
{
    const style::AreaPalette& c = style::kAreas[area];
    // Ancient and Relict hulls lean to magenta, Arsenal and Eschata to crimson.
    const float magenta = area == 0 || area == 3 ? 0.45f : 0.1f;
    const Rgba hull = Mix(style::kEnemyHull, style::kEnemyAccent, magenta);
    // The rim darkens toward the area's deep colour, and the plates sit a quarter of the way from
    // the area's light colour toward its base.
    return {Mix(hull, style::kWhite, 0.18f), Mix(style::kEnemyHullDark, c.deep, 0.3f), Mix(c.light, c.base, 0.25f),
            Mix(c.accent, style::kWhite, 0.2f), style::kEnemyLight};
}
