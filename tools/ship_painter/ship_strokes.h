#pragma once

#include <vector>

#include "tools/ship_painter/ship.h"
#include "tools/ship_painter/ship_palette.h"

// The strokes ships are built from. Every outline is the style's ink, at least a pixel and a
// half wide, so a ship's silhouette reads on any ground; lit parts have a bright core and a
// rim light along their upper left edge.
using Strokes = std::vector<Stroke>;

// Paints a frame's strokes into the cell: every glow first, then outlines and bodies in order.
void PaintStrokes(Canvas& canvas, const Cell& cell, const Strokes& strokes);

// The shape mirrored left to right, for the right-hand twin of a left-hand part.
Shape Mirrored(Shape shape);
// The strokes mirrored left to right, offsets too.
Strokes Mirrored(const Strokes& strokes);
void Append(Strokes& to, const Strokes& more);
// The strokes moved by (dx, dy) in their cell.
Strokes Shifted(Strokes strokes, float dx, float dy);

// A hull: outlined body from the palette's hull colours and a rim light.
Strokes Hull(const Shape& shape, const ShipPalette& palette, float x = 0, float y = 0);
// An armour plate in the palette's plate colour, outlined, with a rim light.
Strokes Plate(const Shape& shape, const ShipPalette& palette, float x = 0, float y = 0);
// Plates across an elliptical hull of half sizes (radius_x, radius_y), one at each height of
// `heights`, each `reach` of the hull's width there and `half_height` thick.
Strokes Ribs(float radius_x, float radius_y, const std::vector<float>& heights, float reach, float half_height,
             const ShipPalette& palette);
// A trim mark in the palette's trim colour, without an outline of its own.
Stroke Trim(const Shape& shape, const ShipPalette& palette, float x = 0, float y = 0);
// A light: white at its heart, the colour at its rim, a halo of the colour around it.
Strokes Light(float radius, Rgba colour, float x = 0, float y = 0, float glow = 6.0f);
// An engine nozzle whose exhaust glows toward (0, direction): -1 up, 1 down.
Strokes Engine(float radius, const ShipPalette& palette, float x, float y, float direction);
// A gun barrel of gunmetal from `from` to `to`, without its muzzle.
Stroke Gun(Point from, Point to, float width, const ShipPalette& palette);
// A gun barrel from (x, y) along `length` toward (0, direction), with a muzzle light.
Strokes Barrel(float width, float length, const ShipPalette& palette, float x, float y, float direction);
// `count` broken fragments of the hull and its plates, each with a hot edge, one per frame.
ShipPart Debris(const std::string& piece, int size, int count, const ShipPalette& palette, unsigned seed);

// A regular polygon of `sides` corners on a circle of `radius`, the first corner straight down
// turned by `degrees`.
Shape RegularPolygon(int sides, float radius, float degrees = 0.0f);
// A part of a single frame.
ShipPart SinglePart(const std::string& piece, int width, int height, Strokes strokes);
