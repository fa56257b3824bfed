/*
 * Checks how sprites and debug shapes build the vertices they queue. Rect sprites take their size
 * and texture coordinates from a Piece's rectangle and snap corners with Tov::SnapToPixel. Line
 * and ring sprites build ribbons of vertex pairs. Shapes produce closed, untextured line strips.
 * Most tests queue into a FakeGraphics and end the frame through SpriteTest::Flush, which returns
 * only the Draw records the device saw.
 */
#include "engine/core/angle.h"
#include "engine/graphics/line_sprite.h"
#include "engine/graphics/piece.h"
#include "engine/graphics/rect_sprite.h"
#include "engine/graphics/ring_sprite.h"
#include "engine/graphics/shape.h"
#include "engine/graphics/texture.h"
#include "tests/support/graphics_test_support.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

using Call = platform::RecordingDrawDevice::Call;
using platform::DrawVertex;

Vec2 At(const Vertex& vertex)
{
    return Vec2(vertex.x, vertex.y);
}

void ExpectNear(const Vec2& actual, const Vec2& expected, const std::string& what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
}

TEST(RectSprite, SnapsCornersToPixelPlusATenth)
{
    struct Case {
        float in;
        float out;
    };
    // Each output is floor(in + 0.5) + 0.1. For example, 10.49 gives floor(10.99) = 10 and then
    // 10.1, while -0.51 gives floor(-0.01) = -1 and then -0.9. The 10.5 and -0.5 cases round up.
    for (const Case& c : {Case{10.49f, 10.0f + 0.1f}, Case{10.5f, 11.0f + 0.1f}, Case{-0.5f, 0.0f + 0.1f},
                          Case{-0.51f, -1.0f + 0.1f}, Case{0.0f, 0.1f}, Case{639.6f, 640.0f + 0.1f}}) {
        EXPECT_EQ(Tov::SnapToPixel(c.in), c.out) << c.in;
    }
}

TEST(Piece, GetRectClampsTheIndex)
{
    const Tov::PagePiece page("tex", Rect(0, 0, 32, 32), Vec2(0, 0), 4, 7);
    const Tov::PagePiece row("tex", Rect(1.7f, 2.2f, 9.9f, 6.5f), Vec2(10, 5), 0, 50);
    const Tov::PagePiece negative("tex", Rect(0, 0, 8, 8), Vec2(8, 8), -3, -1);
    const Tov::ArrayPiece array("tex", {Rect(0.5f, 0, 4, 4), Rect(4, 4, 8, 8)});
    const Tov::ArrayPiece empty("tex", {});
    const Tov::RectPiece single("tex", Rect(-1.5f, 2.7f, 3.2f, -0.4f));
    struct Case {
        const Tov::Piece* piece;
        int index;
        Rect rect;
    };
    // Indexes past either end go to the nearest valid index. Row 40 gives 1.7 + 400 cut to 401,
    // and 99 is held at 50, giving 501. Negative and empty pieces give the first cell or an empty
    // Rect. Page, row and single rects are cut toward zero (-1.5 to -1, -0.4 to 0), while array
    // rects keep their fractions, such as 0.5.
    const Case cases[] = {
        {&page, 5, Rect(32, 32, 64, 64)},   {&page, 9, Rect(96, 32, 128, 64)}, {&page, -1, Rect(0, 0, 32, 32)},
        {&row, 40, Rect(401, 2, 409, 6)},   {&row, 99, Rect(501, 2, 509, 6)},  {&negative, 3, Rect(0, 0, 8, 8)},
        {&array, 0, Rect(0.5f, 0, 4, 4)},   {&array, 7, Rect(4, 4, 8, 8)},     {&array, -2, Rect(0.5f, 0, 4, 4)},
        {&empty, 0, Rect()},                {&single, 12, Rect(-1, 2, 3, 0)},
    };
    for (const Case& c : cases) {
        Rect rect = c.piece->GetRect(c.index);
        EXPECT_EQ(rect, c.rect) << "index " << c.index << " gave " << rect.left << "," << rect.top << ","
                                << rect.right << "," << rect.bottom;
    }
}

class SpriteTest : public ::testing::Test {
protected:
    // Loads the 32x32 fixture into the fake device. TearDown releases it before the fixture
    // members are destroyed.
    void SetUp() override { ASSERT_TRUE(texture.Load(fake.Device(), GraphicsFixture("unique_texels.png"))); }
    void TearDown() override { texture.Release(); }

    std::vector<platform::RecordingDrawDevice::Record> Flush()
    {
        fake.device->records.clear();
        fake.graphics->EndFrame();
        return fake.device->Draws();
    }

    FakeGraphics fake;
    Texture texture;  // 32 x 32
};

TEST_F(SpriteTest, RectSpriteTakesSizeAndCoordinatesFromItsPiece)
{
    // The index is set before the piece, so SetPiece must use the stored index 3. On the 32x32
    // texture that cell spans x 16 to 32 and y 8 to 16, giving u, v from (0.5, 0.25) to (1.0,
    // 0.5).
    const Tov::PagePiece page("tex", Rect(0, 0, 16, 8), Vec2(0, 0), 2, 3);
    Tov::RectSprite sprite;
    sprite.SetPieceIndex(3);
    sprite.SetPiece(&page, &texture);
    EXPECT_EQ(sprite.GetSize(), Vec2(16, 8));
    const auto& v = sprite.GetVertices();
    EXPECT_EQ(v[0].u, 0.5f);
    EXPECT_EQ(v[0].v, 0.25f);
    EXPECT_EQ(v[3].u, 1.0f);
    EXPECT_EQ(v[3].v, 0.5f);

    sprite.SetColor(Color(1, 2, 3, 4));
    sprite.QueueTransformed(Matrix::FromPosAngle(Vec2(100.2f, 50.7f), 0));
    auto draws = Flush();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].texture, texture.GetId());
    EXPECT_EQ(draws[0].source, platform::BlendFactor::SrcAlpha);
    ASSERT_EQ(draws[0].vertices.size(), 4u);
    const DrawVertex& top_left = draws[0].vertices[0];
    const DrawVertex& bottom_right = draws[0].vertices[3];
    // Corners are snapped: 100.2 becomes 100.1, 50.7 becomes 51.1, 116.2 becomes 116.1 and 58.7
    // becomes 59.1.
    EXPECT_EQ(top_left.x, 100.0f + 0.1f);
    EXPECT_EQ(top_left.y, 51.0f + 0.1f);
    EXPECT_EQ(bottom_right.x, 116.0f + 0.1f);
    EXPECT_EQ(bottom_right.y, 59.0f + 0.1f);
    // Color(1, 2, 3, 4) packs as alpha 4, then 1, 2, 3.
    EXPECT_EQ(top_left.argb, 0x04010203u);
    EXPECT_EQ(top_left.rhw, 1.0f);
}

// The corners a sprite draws are the matrix's (or the rectangle's) points snapped, to the
// bit: replays compare what is drawn, so no shortcut may change a single float, not even
// for matrices holding infinities, NaN or negative zeros.
TEST_F(SpriteTest, QueuedCornersAreTheSnappedPointsToTheBit)
{
    constexpr float inf = std::numeric_limits<float>::infinity();
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    // Bits are compared rather than values, so -0.0 against 0.0 and NaN against NaN still count as
    // differences.
    auto bits = [](float v) { return std::bit_cast<std::uint32_t>(v); };
    Tov::RectPiece piece("tex", Rect(0, 0, 13, 7));
    Tov::RectSprite sprite;
    sprite.SetPiece(&piece, &texture);
    Matrix turned = Matrix::FromPosAngle(Vec2(100.3f, -20.7f), 0.7f);
    turned.m[0] *= 1.37f;
    turned.m[4] *= -0.61f;
    Matrix negative_zeros;
    negative_zeros.m[0] = -0.0f;
    negative_zeros.m[6] = -0.0f;
    Matrix infinite;
    infinite.m[0] = inf;
    Matrix not_a_number;
    not_a_number.m[4] = nan;
    for (const Matrix& matrix : {Matrix(), turned, negative_zeros, infinite, not_a_number}) {
        sprite.QueueTransformed(matrix);
        const Vec2 size = sprite.GetSize();
        // Corner order is top-left, top-right, bottom-left, bottom-right, matching vertex indexes
        // 0 to 3.
        const Vec2 points[] = {Vec2(0, 0), Vec2(size.x, 0), Vec2(0, size.y), size};
        for (std::size_t i = 0; i < 4; ++i) {
            const Vec2 expected = matrix.TransformPoint(points[i]);
            EXPECT_EQ(bits(sprite.GetVertices()[i].x), bits(Tov::SnapToPixel(expected.x))) << "corner " << i;
            EXPECT_EQ(bits(sprite.GetVertices()[i].y), bits(Tov::SnapToPixel(expected.y))) << "corner " << i;
        }
    }
    // QueueRect must snap the rectangle's own corners, including a negative zero, exact halves,
    // infinities and NaN.
    for (const Rect& rect : {Rect(-0.0f, 0.49f, 10.5f, -3.51f), Rect(inf, nan, -inf, 1e30f)}) {
        sprite.QueueRect(rect);
        const Vec2 corners[] = {Vec2(rect.left, rect.top), Vec2(rect.right, rect.top), Vec2(rect.left, rect.bottom),
                                Vec2(rect.right, rect.bottom)};
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(bits(sprite.GetVertices()[i].x), bits(Tov::SnapToPixel(corners[i].x))) << "rect corner " << i;
            EXPECT_EQ(bits(sprite.GetVertices()[i].y), bits(Tov::SnapToPixel(corners[i].y))) << "rect corner " << i;
        }
    }
    // Ends the frame so the queued sprites are drawn before the fixture tears down.
    Flush();
}

TEST_F(SpriteTest, SameIndexRecomputesNothing)
{
    class MovingPiece : public Tov::Piece {
    public:
        MovingPiece() : Piece("tex") {}
        Rect GetRect(int) const override { return rect; }
        Rect rect{0, 0, 8, 8};
    } piece;
    Tov::RectSprite sprite;
    sprite.SetPiece(&piece, &texture);
    // The piece changes behind the sprite's back. Re-setting the current index 0 must keep the
    // cached 8x8 size, and only a new index reads the piece again.
    piece.rect = Rect(0, 0, 16, 16);
    sprite.SetPieceIndex(0);
    EXPECT_EQ(sprite.GetSize(), Vec2(8, 8));
    sprite.SetPieceIndex(1);
    EXPECT_EQ(sprite.GetSize(), Vec2(16, 16));
}

TEST_F(SpriteTest, ASpriteOnATextureWithoutAPictureDrawsNothing)
{
    Texture never_loaded;
    Texture failed;
    EXPECT_FALSE(failed.Load(fake.Device(), GraphicsFixture("absent.png")));
    Texture lost;
    ASSERT_TRUE(lost.Load(fake.Device(), GraphicsFixture("odd_size.png")));
    lost.Release();
    const Tov::RectPiece piece("tex", Rect(0, 0, 8, 4));
    struct Case {
        const char* what;
        const Texture* texture;
        std::size_t draws;
    };
    const Case cases[] = {
        {"never loaded", &never_loaded, 0},
        {"failed to load", &failed, 0},
        {"released with the device", &lost, 0},
        {"loaded", &texture, 1},
        {"no texture: its colour alone", nullptr, 1},
    };
    for (const Case& c : cases) {
        Tov::RectSprite sprite;
        sprite.SetPiece(&piece, c.texture);
        sprite.QueueRect(Rect(10, 10, 18, 14));
        Tov::LineSprite line(2, 1);
        line.SetPiece(&piece, c.texture);
        line.SetWidth(4);
        const std::vector<Vec2> path = {Vec2(0, 0), Vec2(10, 0)};
        line.QueuePath(path);
        // Each case queues one rect and one line, so the count doubles. A missing picture skips
        // both, while a null texture still draws both in plain colour.
        EXPECT_EQ(Flush().size(), 2 * c.draws) << c.what;
    }
}

TEST_F(SpriteTest, TextureWithoutSizeSetsNoCoordinates)
{
    Texture unloaded;
    const Tov::RectPiece piece("tex", Rect(0, 0, 8, 4));
    Tov::RectSprite sprite;
    sprite.SetPiece(&piece, &unloaded);
    EXPECT_EQ(sprite.GetSize(), Vec2(8, 4));
    // With no texture size to divide by, u stays 0 rather than being computed.
    EXPECT_EQ(sprite.GetVertices()[3].u, 0.0f);

    Tov::LineSprite line(2, 1);
    line.SetPiece(&piece, &unloaded);
    EXPECT_EQ(line.GetVertices()[3].u, 0.0f);
}

TEST_F(SpriteTest, TwoPointLineIsOneQuadSquareToTheSegment)
{
    Tov::LineSprite line(2, 1);
    // A width of 4 puts the edges 2 pixels either side of the segment. After snapping, x 12 and 8
    // become 12.1 and 8.1.
    line.SetWidth(4);
    const std::vector<Vec2> path = {Vec2(10, 20), Vec2(10, 40)};
    line.QueuePath(path);
    auto draws = Flush();
    ASSERT_EQ(draws.size(), 1u);
    ASSERT_EQ(draws[0].vertices.size(), 4u);
    auto v = line.GetVertices();
    // normal of (0, 20): (20, -0) scaled to 2
    ExpectNear(At(v[0]), Vec2(12.1f, 20.1f), "start A");
    ExpectNear(At(v[1]), Vec2(8.1f, 20.1f), "start B");
    ExpectNear(At(v[2]), Vec2(12.1f, 40.1f), "end A");
    ExpectNear(At(v[3]), Vec2(8.1f, 40.1f), "end B");
}

TEST_F(SpriteTest, ZeroLengthPathPutsEveryVertexOnThePoint)
{
    Tov::LineSprite line(3, 2);
    const std::vector<Vec2> path(3, Vec2(5, 5));
    // Every vertex lands on the snapped point (5.1, 5.1), even though a zero-length segment has no
    // direction.
    line.QueuePath(path);
    for (const Vertex& vertex : line.GetVertices())
        ExpectNear(At(vertex), Vec2(5.1f, 5.1f), "vertex");
}

TEST_F(SpriteTest, SubdividedSegmentsFollowThePathWithTheirOwnPieces)
{
    const Tov::ArrayPiece pieces("tex", {Rect(0, 0, 32, 16), Rect(0, 16, 32, 32)});
    Tov::LineSprite line(4, 3);
    line.SetWidth(2);
    line.SetPiece(&pieces, &texture);
    const int indexes[] = {0, 1, 0};
    line.SetSegmentPieces(indexes);
    const Color colors[] = {Color(0, 0, 0, 255), Color(90, 0, 0, 255), Color(0, 0, 0, 255), Color(0, 0, 0, 255)};
    line.SetPointColors(colors);
    const std::vector<Vec2> path = {Vec2(0, 0), Vec2(30, 0), Vec2(60, 0), Vec2(90, 0)};
    line.QueuePath(path);

    auto v = line.GetVertices();
    // Three segments of four vertex pairs with two edges each. The lambda maps (segment, pair,
    // edge) onto that flat order.
    ASSERT_EQ(v.size(), 3u * 4u * 2u);
    auto vertex = [&v](int segment, int pair, int edge) { return v[(segment * 4 + pair) * 2 + edge]; };
    // the middle segment has neighbours on both sides: pairs at x = 30, 40, 50, 60; edge A above
    for (int pair = 0; pair < 4; ++pair) {
        // Width 2 puts edge A at y -1 and edge B at +1. After snapping these become -0.9 and 1.1.
        ExpectNear(At(vertex(1, pair, 0)), Vec2(30 + pair * 10 + 0.1f, -0.9f), "A of pair " + std::to_string(pair));
        ExpectNear(At(vertex(1, pair, 1)), Vec2(30 + pair * 10 + 0.1f, 1.1f), "B of pair " + std::to_string(pair));
    }
    // the first segment's curve starts from its own start point: 30/3 - 60/27
    EXPECT_NEAR(vertex(0, 1, 0).x, 10.0f - 60.0f / 27 + 0.1f, 1e-4f);
    // inner coordinates run to the segment's own last pair, not into the next piece
    EXPECT_NEAR(vertex(0, 1, 0).v, 1.0f / 6, 1e-6f);
    // Piece 0 covers v from 0 to 0.5 and piece 1 from 0.5 to 1. Pairs at thirds of a segment give
    // 1/6 and 2/6, and 0.5 + 1/6 in the next piece.
    EXPECT_NEAR(vertex(0, 2, 1).v, 2.0f / 6, 1e-6f);
    EXPECT_NEAR(vertex(1, 1, 0).v, 0.5f + 1.0f / 6, 1e-6f);
    EXPECT_EQ(vertex(0, 0, 1).u, 1.0f);
    // colours run from point to point, the same on both edges
    EXPECT_EQ(vertex(0, 1, 0).diffuse.r, 30);
    EXPECT_EQ(vertex(0, 1, 1).diffuse.r, 30);
    EXPECT_EQ(vertex(0, 3, 1).diffuse.r, 90);
    EXPECT_EQ(vertex(1, 0, 0).diffuse.r, 90);
    EXPECT_EQ(vertex(1, 2, 0).diffuse.r, 30);
}

TEST_F(SpriteTest, RibbonsOfFewerThanTwoPointsDrawNothing)
{
    for (int points : {-1, 0, 1}) {
        Tov::LineSprite line(points, 2);
        Tov::RingSprite ring(5, 10, kPi, points, 2);
        const std::vector<Vec2> path(2, Vec2(1, 1));
        line.SetPiece(nullptr, &texture);
        line.SetPointColor(0, Color());
        // These calls must be harmless with no points: the path, point colour and edge calls leave
        // no vertices and no draw.
        line.QueuePath(path);
        line.QueueEdges(path, path);
        ring.QueueTransformed(Matrix());
        EXPECT_TRUE(line.GetVertices().empty());
        EXPECT_TRUE(Flush().empty()) << points << " points";
    }
}

TEST_F(SpriteTest, RingArcIsClampedToOneTurn)
{
    struct Case {
        float arc;
        Vec2 last_a;
    };
    // radius A 10 around (100, 100): angle 0 points along +y; the arc grows like Vec2::Rotated
    for (const Case& c : {Case{7.0f, Vec2(100, 110)}, Case{-1.0f, Vec2(100, 110)}, Case{kPi, Vec2(100, 90)},
                          Case{kHalfPi, Vec2(90, 100)}}) {
        // A radius of 10 around (100, 100) starts at (100, 110). An arc of 7 or -1 must end back
        // there. A half turn ends at (100, 90) and a quarter turn at (90, 100).
        Tov::RingSprite ring(10, 20, c.arc, 5, 1);
        ring.QueueTransformed(Matrix::FromPosAngle(Vec2(100, 100), 0));
        auto v = ring.GetVertices();
        ASSERT_EQ(v.size(), 4u * 2u * 2u);
        ExpectNear(At(v[0]), Vec2(100.1f, 110.1f), "first A");
        ExpectNear(At(v[1]), Vec2(100.1f, 120.1f), "first B");
        // Index size - 2 is edge A of the last pair.
        ExpectNear(At(v[v.size() - 2]), Vec2(c.last_a.x + 0.1f, c.last_a.y + 0.1f), "last A, arc " + std::to_string(c.arc));
    }
}

TEST_F(SpriteTest, ShapesDrawUntexturedLineStrips)
{
    Tov::RectSprite textured;
    textured.SetPiece(nullptr, &texture);
    textured.QueueRect(Rect(0, 0, 4, 4));
    Tov::ShapeCircle circle;
    circle.SetPriority(1);
    circle.QueueCircle(100, 100, 10);
    auto draws = Flush();
    ASSERT_EQ(draws.size(), 2u);
    // Texture 0 marks the circle's draw as untextured. Its priority of 1 sorts it after the
    // priority-0 rect.
    EXPECT_EQ(draws[1].texture, 0u);
    EXPECT_EQ(draws[1].primitive, platform::Primitive::LineStrip);
    // The 16 steps per turn plus a closing copy of the first point make 17. Vertex 4 is a quarter
    // turn on, from (100, 110) to about (110, 100).
    ASSERT_EQ(draws[1].vertices.size(), 17u);
    EXPECT_EQ(draws[1].vertices[0].x, 100.0f);
    EXPECT_EQ(draws[1].vertices[0].y, 110.0f);
    EXPECT_NEAR(draws[1].vertices[4].x, 110.0f, 1e-3f);  // a quarter turn on
    EXPECT_NEAR(draws[1].vertices[4].y, 100.0f, 1e-3f);
    EXPECT_EQ(draws[1].vertices[16].x, draws[1].vertices[0].x);
    EXPECT_EQ(draws[1].vertices[16].y, draws[1].vertices[0].y);
}

TEST(Shape, OutlinesOfTheDebugShapes)
{
    Tov::ShapeArrowLine arrow;
    arrow.SetArrow(0, 0, 100, 0);
    Tov::ShapeSolidLine line;
    line.SetLine(0, 0, 10, 0, 1);
    Tov::ShapePolygon triangle(3);
    FakeGraphics fake;
    const std::vector<Vec2> corners = {Vec2(1, 2), Vec2(3, 4), Vec2(5, 0)};
    triangle.QueuePolygon(corners);
    struct Case {
        const Tov::Shape* shape;
        std::vector<Vec2> points;
    };
    const Case cases[] = {
        {&arrow, {Vec2(0, 0), Vec2(10, 10), Vec2(100, 0), Vec2(10, -10), Vec2(0, 0)}},
        {&line, {Vec2(0, 1), Vec2(-1, 0), Vec2(0, -1), Vec2(10, -1), Vec2(11, 0), Vec2(10, 1), Vec2(0, 1)}},
        {&triangle, {Vec2(1, 2), Vec2(3, 4), Vec2(5, 0), Vec2(1, 2)}},
    };
    for (const Case& c : cases) {
        // Each outline ends on its first point. The triangle's 3 corners therefore give 4
        // vertices.
        ASSERT_EQ(c.shape->GetVertices().size(), c.points.size());
        for (std::size_t i = 0; i < c.points.size(); ++i)
            ExpectNear(At(c.shape->GetVertices()[i]), c.points[i], "vertex " + std::to_string(i));
    }
    EXPECT_TRUE(triangle.IsQueued());
    Tov::ShapePolygon short_list(4);
    short_list.QueuePolygon(corners);
    // A polygon made for 4 corners is not queued when given only 3.
    EXPECT_FALSE(short_list.IsQueued());
}

TEST(Shape, APolygonCountBelowZeroOrWithoutRoomToCloseHasNoPoints)
{
    FakeGraphics fake;
    const std::vector<Vec2> corners(3, Vec2(1, 2));
    for (int points : {-1, 0, std::numeric_limits<int>::max()}) {
        Tov::ShapePolygon polygon(points);
        // In all three cases GetVertices holds exactly one vertex. A count of INT_MAX has no room
        // for the closing point, so it fails to queue just as -1 and 0 do.
        EXPECT_EQ(polygon.GetVertices().size(), 1u) << points;
        polygon.QueuePolygon(corners);
        EXPECT_FALSE(polygon.IsQueued()) << points;
    }
}

}  // namespace
