#pragma once

#include "tools/atlas_maker/canvas.h"
#include "tools/atlas_maker/style.h"

// The wall blocks and decorations of an area, drawn in its own shape language, not only its
// colours: Ancient broken stone with carved gold inlay, Arsenal riveted plates, pipes and
// hazard stripes, Eschata stone eroded soft and sandy, Relict torn hulls and twisted girders.
// Every piece stays clear on its cell's outermost rows and columns and, being scenery, at or
// under the background brightness limit.
enum AreaKind { kAncient, kArsenal, kEschata, kRelict };

// Wall variants: 0 plain, 1 cracked, 2 banded, 3 with a light.
void PaintWall(Canvas& canvas, const Cell& cell, int area, int variant);
// Decorations: 0 pillar, 1 lamp, 2 emblem, 3 rubble.
void PaintDecoration(Canvas& canvas, const Cell& cell, int area, int index);
