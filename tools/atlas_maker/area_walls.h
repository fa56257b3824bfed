#pragma once

#include "tools/atlas_maker/canvas.h"

// An area's wall block, 64x64, in the area's own shape language: Ancient broken stone with
// carved gold inlay, Arsenal riveted plates with hazard stripes, Eschata stone eroded soft
// and sandy, Relict torn hull plates on girders. Variants: 0 plain, 1 cracked, 2 banded,
// 3 with a light.
void PaintWall(Canvas& canvas, const Cell& cell, int area, int variant);
