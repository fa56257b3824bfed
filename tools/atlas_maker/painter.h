#pragma once

#include <functional>

#include "tools/atlas_maker/canvas.h"
#include "tools/atlas_maker/shapes.h"

// Noise that makes a painted shape organic: its edge moves in and out by up to `edge` pixels
// and its body loses up to `fill` of its brightness in blotches, both from fractal noise whose
// coarsest features are `size` pixels across. The noise follows the shape, not the cell, and
// is the same on every run for the same seed. All zero, the default, paints the clean shape.
struct Grain {
    float edge = 0.0f;
    float fill = 0.0f;
    float size = 8.0f;
    unsigned seed = 0;
};

// How a shape is painted, from the outside in: a soft glow that fades to nothing at
// glow_radius beyond the edge, an outline band of outline_width just outside the edge, and
// the body, whose colour runs from rim at the edge to core at `depth` pixels inside.
// A layer whose colour has alpha 0 is left out.
struct Look {
    Rgba core;
    Rgba rim;
    float depth = 4.0f;
    Rgba outline{};
    float outline_width = 0.0f;
    Rgba glow{};
    float glow_radius = 0.0f;
    Grain grain{};
};

// Paints the shape centred in the cell; nothing is painted outside the cell, so neighbours
// in an atlas never bleed into each other.
void Paint(Canvas& canvas, const Cell& cell, const Shape& shape, const Look& look);
// The same, centred at (dx, dy) from the cell's centre.
void PaintAt(Canvas& canvas, const Cell& cell, float dx, float dy, const Shape& shape, const Look& look);
// Lays a colour over every pixel of the cell: shade(u, v), u and v from 0 to 1 across it.
void Shade(Canvas& canvas, const Cell& cell, const std::function<Rgba(float u, float v)>& shade);
