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
Shape Intersect(Shape a, Shape b);
// The shape with its edge moved in and out by up to `amount` pixels of fractal noise whose
// coarsest features are `size` pixels across: stone breaks, sand erodes, metal tears.
Shape Roughened(Shape shape, float amount, float size, unsigned seed);
// A line of capsules through the points, `radius` wide at the first and `end_radius` at the last.
Shape Path(std::vector<Point> points, float radius, float end_radius);

// Tileable value noise from 0 to 1: a lattice of `period` cells per side, so the pattern
// wraps at x and y multiples of `period` lattice units. Same seed, same noise.
float TileNoise(float x, float y, int period, unsigned seed);
// Four octaves of TileNoise, each at twice the frequency and half the weight.
float TileFractal(float x, float y, int period, unsigned seed);
// Gradient noise over the whole plane, from about -1 to 1 and 0 at every whole x and y;
// features are about one unit across. Same seed, same noise.
float Noise(float x, float y, unsigned seed);
// `octaves` of Noise, each at twice the frequency and half the weight, still about -1 to 1.
float Fractal(float x, float y, int octaves, unsigned seed);
// A number from 0 to 1 for each seed and index, the same on every run.
float Scatter(unsigned seed, unsigned index);
