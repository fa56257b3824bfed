#pragma once

#include <functional>
#include <vector>

// Shapes as signed distances in pixels from a cell's centre: negative inside, positive
// outside, 0 on the edge. Painting from distances gives anti-aliased edges, outlines and
// glows of exact widths without a rasteriser.
using Shape = std::function<float(float x, float y)>;

struct Point {
    float x = 0, y = 0;
};

Shape Circle(float radius);
Shape Ellipse(float radius_x, float radius_y);
Shape RoundBox(float half_width, float half_height, float corner);
Shape Capsule(Point from, Point to, float radius);
Shape Polygon(std::vector<Point> points);
// A star of `points` tips between the outer and the inner radius, the first tip straight up.
Shape Star(int points, float outer, float inner);
Shape Ring(float radius, float half_width);
Shape Rotated(Shape shape, float degrees);
Shape Moved(Shape shape, float dx, float dy);
Shape Union(Shape a, Shape b);
Shape Cut(Shape shape, Shape hole);

// Tileable value noise from 0 to 1: a lattice of `period` cells per side, so the pattern
// wraps at x and y multiples of `period` lattice units. Same seed, same noise.
float TileNoise(float x, float y, int period, unsigned seed);
// Four octaves of TileNoise, each at twice the frequency and half the weight.
float TileFractal(float x, float y, int period, unsigned seed);
