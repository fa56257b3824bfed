/*
 * Builds the signed-distance shapes and the noise behind them. Primitives return closures that
 * compute a distance from a point; Rotated and Moved change the point before asking the inner
 * shape, and Union, Cut and Intersect combine two distances with min and max, so shapes nest
 * freely and are evaluated afresh at every sample. The noise hashes integer lattice points to 0..1
 * and blends them smoothly: TileNoise wraps its lattice so it tiles, Noise uses per-point slopes
 * over the whole plane, and the fractal versions sum octaves; Roughened and Scatter carry them
 * into shapes.
 */
#include "tools/atlas_maker/shapes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace {

constexpr float kPi = 3.14159265f;

float Length(float x, float y)
{
    return std::sqrt(x * x + y * y);
}

float SegmentDistance(Point from, Point to, float x, float y)
{
    const float px = x - from.x, py = y - from.y;
    const float ex = to.x - from.x, ey = to.y - from.y;
    // Projects onto the segment and clamps to its ends; the 1e-6 floor makes a zero-length segment
    // give t = 0, the distance to its point.
    const float t = std::clamp((px * ex + py * ey) / std::max(ex * ex + ey * ey, 1e-6f), 0.0f, 1.0f);
    return Length(px - ex * t, py - ey * t);
}

}  // namespace

Shape Circle(float radius)
{
    return [radius](float x, float y) { return Length(x, y) - radius; };
}

Shape Ellipse(float radius_x, float radius_y)
{
    const float smaller = std::min(radius_x, radius_y);
    // Exact on the edge only: Ellipse(30, 14) at (60, 0) gives (2 - 1) x 14 = 14 where the true
    // distance is 30, understated along the longer axis.
    return [=](float x, float y) { return (Length(x / radius_x, y / radius_y) - 1.0f) * smaller; };
}

Shape RoundBox(float half_width, float half_height, float corner)
{
    return [=](float x, float y) {
        const float qx = std::abs(x) - half_width + corner;
        const float qy = std::abs(y) - half_height + corner;
        // Corners round inside the box, so the half sizes are the outer extent: RoundBox(10, 5, 2)
        // gives -5 at the centre and 2 at (12, 0).
        return Length(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - corner;
    };
}

Shape Capsule(Point from, Point to, float radius)
{
    return [=](float x, float y) { return SegmentDistance(from, to, x, y) - radius; };
}

Shape Polygon(std::vector<Point> points)
{
    return [points = std::move(points)](float x, float y) {
        // Works in squared distances and takes a single square root at the end.
        float nearest = (x - points[0].x) * (x - points[0].x) + (y - points[0].y) * (y - points[0].y);
        float sign = 1.0f;
        for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            const float ex = points[j].x - points[i].x, ey = points[j].y - points[i].y;
            const float wx = x - points[i].x, wy = y - points[i].y;
            const float t = std::clamp((wx * ex + wy * ey) / std::max(ex * ex + ey * ey, 1e-6f), 0.0f, 1.0f);
            const float bx = wx - ex * t, by = wy - ey * t;
            nearest = std::min(nearest, bx * bx + by * by);
            // Even-odd crossing test: each edge the point's row crosses on one side flips the
            // sign, so either winding order works.
            const bool a = y >= points[i].y, b = y < points[j].y, c = ex * wy > ey * wx;
            if ((a && b && c) || (!a && !b && !c))
                sign = -sign;
        }
        return sign * std::sqrt(nearest);
    };
}

Shape Star(int points, float outer, float inner)
{
    std::vector<Point> corners;
    for (int i = 0; i < points * 2; ++i) {
        // 2 x points corners, pi / points apart and alternating outer and inner: Star(6, 60, 52)
        // has 12 corners 30 degrees apart.
        const float angle = static_cast<float>(i) * kPi / static_cast<float>(points);
        const float radius = i % 2 == 0 ? outer : inner;
        corners.push_back({radius * std::sin(angle), -radius * std::cos(angle)});
    }
    return Polygon(std::move(corners));
}

Shape Ring(float radius, float half_width)
{
    // A band 2 x half_width wide: Ring(26, 2.5) covers radii 23.5 to 28.5.
    return [=](float x, float y) { return std::abs(Length(x, y) - radius) - half_width; };
}

Shape Rotated(Shape shape, float degrees)
{
    const float c = std::cos(degrees * kPi / 180.0f), s = std::sin(degrees * kPi / 180.0f);
    // Samples at the point turned back by `degrees`, which turns the shape forward; with y down
    // that is clockwise, so at 90 degrees what lay left of centre appears above it.
    return [=](float x, float y) { return shape(c * x + s * y, -s * x + c * y); };
}

Shape Moved(Shape shape, float dx, float dy)
{
    return [=](float x, float y) { return shape(x - dx, y - dy); };
}

Shape Union(Shape a, Shape b)
{
    return [=](float x, float y) { return std::min(a(x, y), b(x, y)); };
}

Shape Cut(Shape shape, Shape hole)
{
    // Inside only where the shape is negative and the hole positive, so the hole's edge becomes an
    // edge of the result.
    return [=](float x, float y) { return std::max(shape(x, y), -hole(x, y)); };
}

Shape Intersect(Shape a, Shape b)
{
    return [=](float x, float y) { return std::max(a(x, y), b(x, y)); };
}

Shape Roughened(Shape shape, float amount, float size, unsigned seed)
{
    return [=](float x, float y) { return shape(x, y) + amount * Fractal(x / size, y / size, 4, seed); };
}

Shape Path(std::vector<Point> points, float radius, float end_radius)
{
    return [points = std::move(points), radius, end_radius](float x, float y) {
        float nearest = 1e9f;
        // The max with 2 keeps the subtraction from wrapping below zero; last indexes the final
        // segment, which gets end_radius. A single segment uses radius alone, and fewer than two
        // points visit no segment, leaving 1e9.
        const float last = static_cast<float>(std::max<std::size_t>(points.size(), 2) - 2);
        for (std::size_t i = 0; i + 1 < points.size(); ++i) {
            const float width = radius + (end_radius - radius) * (last > 0.0f ? static_cast<float>(i) / last : 0.0f);
            nearest = std::min(nearest, SegmentDistance(points[i], points[i + 1], x, y) - width);
        }
        return nearest;
    };
}

namespace {

float Hash(std::uint32_t x, std::uint32_t y, unsigned seed)
{
    std::uint32_t h = x * 374761393u + y * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // The low 24 bits scaled to 0..1, both ends included.
    return static_cast<float>(h & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

float Lattice(int x, int y, int period, unsigned seed)
{
    // The double modulo wraps negatives too: v = -1 with period 6 gives 5.
    const auto wrap = [period](int v) { return static_cast<std::uint32_t>(((v % period) + period) % period); };
    return Hash(wrap(x), wrap(y), seed);
}

// The slope of the noise at a lattice point, a unit vector in a direction of its own.
float Slope(int ix, int iy, float dx, float dy, unsigned seed)
{
    const float angle = Hash(static_cast<std::uint32_t>(ix), static_cast<std::uint32_t>(iy), seed) * 2.0f * kPi;
    // The offset from the lattice point projected onto that point's unit vector, 0 at the point
    // itself, which is why Noise is 0 at whole coordinates.
    return std::cos(angle) * dx + std::sin(angle) * dy;
}

float Smooth(float t)
{
    // 3t^2 - 2t^3 has zero slope at 0 and 1, so neighbouring cells meet without creases.
    return t * t * (3.0f - 2.0f * t);
}

}  // namespace

float TileNoise(float x, float y, int period, unsigned seed)
{
    const float fx = std::floor(x), fy = std::floor(y);
    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    const float tx = Smooth(x - fx), ty = Smooth(y - fy);
    const float top = Lattice(ix, iy, period, seed) + (Lattice(ix + 1, iy, period, seed) - Lattice(ix, iy, period, seed)) * tx;
    const float bottom =
        Lattice(ix, iy + 1, period, seed) + (Lattice(ix + 1, iy + 1, period, seed) - Lattice(ix, iy + 1, period, seed)) * tx;
    // A weighted blend of four values in 0..1, so the result stays in 0..1.
    return top + (bottom - top) * ty;
}

float TileFractal(float x, float y, int period, unsigned seed)
{
    float sum = 0.0f, weight = 0.5f, total = 0.0f;
    for (int octave = 0; octave < 4; ++octave) {
        const int scale = 1 << octave;
        // Doubling the period with the frequency makes every octave wrap at the same place; each
        // octave gets its own seed.
        sum += TileNoise(x * static_cast<float>(scale), y * static_cast<float>(scale), period * scale, seed + static_cast<unsigned>(octave)) * weight;
        total += weight;
        weight *= 0.5f;
    }
    // Weights 0.5 down to 0.0625 total 0.9375; dividing by it keeps the sum in 0..1.
    return sum / total;
}

float Noise(float x, float y, unsigned seed)
{
    const float fx = std::floor(x), fy = std::floor(y);
    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    const float dx = x - fx, dy = y - fy;
    const float tx = Smooth(dx), ty = Smooth(dy);
    const float top = Slope(ix, iy, dx, dy, seed) + (Slope(ix + 1, iy, dx - 1.0f, dy, seed) - Slope(ix, iy, dx, dy, seed)) * tx;
    const float bottom = Slope(ix, iy + 1, dx, dy - 1.0f, seed) +
                         (Slope(ix + 1, iy + 1, dx - 1.0f, dy - 1.0f, seed) - Slope(ix, iy + 1, dx, dy - 1.0f, seed)) * tx;
    // Gradient noise in two dimensions stays within about +-0.7; stretch it to about +-1.
    return std::clamp((top + (bottom - top) * ty) * 1.4f, -1.0f, 1.0f);
}

float Fractal(float x, float y, int octaves, unsigned seed)
{
    float sum = 0.0f, weight = 1.0f, total = 0.0f, scale = 1.0f;
    for (int octave = 0; octave < octaves; ++octave) {
        // Seeds step by 7919 per octave; dividing by total keeps the range, and zero octaves
        // return 0.
        sum += Noise(x * scale, y * scale, seed + static_cast<unsigned>(octave) * 7919u) * weight;
        total += weight;
        weight *= 0.5f;
        scale *= 2.0f;
    }
    return total > 0.0f ? sum / total : 0.0f;
}

float Scatter(unsigned seed, unsigned index)
{
    // The index is the hash's x with a fixed y, so each seed gives its own sequence over the
    // indices.
    return Hash(index, 0x9E3779B9u, seed);
}
