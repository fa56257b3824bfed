#pragma once

#include "tools/ship_painter/ship_strokes.h"

// Where a boss part's cell sits on the boss: its centre from the boss's origin and its half
// size. The cells are laid out by the boss's plan; a look only paints inside them.
struct PartCell {
    Point centre;
    Point half;
};

// The cells of a boss's parts: the left one of each pair, and the left engine with the
// radius of its nozzle.
struct BossCells {
    PartCell hull, wing, fin, engine, armour;
    float nozzle = 0;
};

// What a boss looks like: its colours and the strokes of its parts that give its outline,
// each in its own cell's frame.
struct BossLook {
    ShipPalette palette;
    Strokes hull, wing, fin, engine, armour;
};

// The look of each boss, in the order they are fought (ship_kit.h), after the picture the
// stage select shows of it: a knight's shield between pauldrons, a crown, a wall of lights,
// a hexagon round an eye, a saucer, a triangle under a halo and a sword standing point down.
BossLook PaintBossLook(int boss, const BossCells& cells);
