// The atlas maker's noise and the grain it gives painted shapes.
#include <gtest/gtest.h>

#include <cmath>

#include "tools/atlas_maker/painter.h"
#include "tools/atlas_maker/shapes.h"

namespace {

// The shape is a circle of radius 20, and LeavesCleanShapesClean expects its centre at 32,32, the
// middle of this cell.
constexpr Cell kCell = {0, 0, 64, 64};

// Fill and outline are both white, so red and alpha carry all that a test reads. A default Grain
// paints with no grain at all, as LeavesCleanShapesClean checks exactly.
Canvas PaintedCircle(const Grain& grain)
{
    Canvas canvas(kCell.w, kCell.h);
    const Rgba white = {1, 1, 1, 1};
    Look look = {white, white, 1.0f};
    look.grain = grain;
    Paint(canvas, kCell, Circle(20.0f), look);
    return canvas;
}

// Counts the pixels whose alpha or red differ by more than `by`, reading only those two channels;
// with by 0, any difference counts. Both canvases are walked at a's size.
int PixelsDiffering(const Canvas& a, const Canvas& b, float by)
{
    int differing = 0;
    for (int y = 0; y < a.Height(); ++y) {
        for (int x = 0; x < a.Width(); ++x) {
            const Rgba& p = a.At(x, y);
            const Rgba& q = b.At(x, y);
            differing += std::abs(p.a - q.a) > by || std::abs(p.r - q.r) > by;
        }
    }
    return differing;
}

}  // namespace

TEST(Noise, RepeatsForTheSameSeedAndVariesOverThePlane)
{
    float lowest = 1.0f, highest = -1.0f;
    int differing_from_other_seed = 0;
    // 400 points on a 20 by 20 grid, 0.37 apart in x and 0.41 in y. More than half of them (over
    // 200) must differ from seed 8 by more than 0.05.
    for (int i = 0; i < 400; ++i) {
        const float x = static_cast<float>(i % 20) * 0.37f, y = static_cast<float>(i / 20) * 0.41f;
        const float value = Fractal(x, y, 4, 7u);
        ASSERT_EQ(value, Fractal(x, y, 4, 7u)) << "at " << x << "," << y;
        ASSERT_GE(value, -1.0f) << "at " << x << "," << y;
        ASSERT_LE(value, 1.0f) << "at " << x << "," << y;
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
        differing_from_other_seed += std::abs(value - Fractal(x, y, 4, 8u)) > 0.05f;
    }
    EXPECT_GT(highest - lowest, 0.6f) << "the noise barely changes over the plane";
    EXPECT_GT(differing_from_other_seed, 200) << "another seed gives much the same noise";
}

TEST(Noise, IsSmoothFromPixelToPixel)
{
    for (int i = 0; i < 200; ++i) {
        // Steps of 0.05 along y = 0.3, from x 0 up to 10.
        const float x = static_cast<float>(i) * 0.05f;
        EXPECT_LT(std::abs(Noise(x + 0.05f, 0.3f, 3u) - Noise(x, 0.3f, 3u)), 0.25f) << "jump after x = " << x;
    }
}

TEST(PainterGrain, MovesTheOutlineTheSameWayEveryTime)
{
    const Canvas clean = PaintedCircle({});
    const Grain rough = {3.0f, 0.0f, 6.0f, 5u};
    const Canvas first = PaintedCircle(rough);
    EXPECT_EQ(PixelsDiffering(first, PaintedCircle(rough), 0.0f), 0) << "the same seed paints differently";
    EXPECT_GT(PixelsDiffering(first, clean, 0.5f), 40) << "the grain leaves the outline where it was";
    Grain other = rough;
    other.seed = 6u;
    EXPECT_GT(PixelsDiffering(first, PaintedCircle(other), 0.5f), 40) << "another seed moves the outline the same way";
    // The square 24..39 reaches at most about 10.6 from the centre (its corner pixel's centre is
    // 7.5 off on each axis), well inside radius 20. A grain that moves the outline must therefore
    // leave it fully opaque.
    for (int y = 24; y < 40; ++y)
        for (int x = 24; x < 40; ++x)
            ASSERT_EQ(first.At(x, y).a, 1.0f) << "the middle of the shape is not solid at " << x << "," << y;
}

TEST(PainterGrain, BlotchesTheFillButNotTheOutline)
{
    const Canvas clean = PaintedCircle({});
    // Only the second grain field is set here. Alpha must match the clean circle at every pixel,
    // while more than 200 pixels lose over 0.1 of their red.
    const Canvas blotched = PaintedCircle({0.0f, 0.5f, 6.0f, 5u});
    int darker = 0;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            ASSERT_EQ(blotched.At(x, y).a, clean.At(x, y).a) << "the fill grain moved the edge at " << x << "," << y;
            darker += blotched.At(x, y).r < clean.At(x, y).r - 0.1f;
        }
    }
    EXPECT_GT(darker, 200) << "the fill grain leaves the body evenly bright";
}

TEST(PainterGrain, LeavesCleanShapesClean)
{
    const Canvas clean = PaintedCircle({});
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            // Coverage falls linearly over one pixel about radius 20.5, measured at each pixel's
            // centre. Pixel 51,31 lies 19.51 out and expects 0.99; pixel 52,31 lies 20.51 out and
            // expects 0.
            const float r = std::hypot(static_cast<float>(x) + 0.5f - 32.0f, static_cast<float>(y) + 0.5f - 32.0f);
            const float expected = std::clamp(20.5f - r, 0.0f, 1.0f);
            ASSERT_NEAR(clean.At(x, y).a, expected, 1e-4f) << "at " << x << "," << y;
        }
    }
}
