/*
 * Tests how the point, line and rectangle collision shapes place themselves and answer Test
 * against point and line probes. Each test builds shapes through Placed, which places them with a
 * Placement matrix, and probes through the support header's MakePointProbe and MakeLineProbe. Most
 * checks go through RunCases, a table of body, probe, expected hit record and expected push point.
 * Expected contacts, normals and distances are compared exactly, so each expected value is worked
 * out to the float. The results show a point body acting as a circle, a line body as a capsule and
 * a rectangle body as a filled box.
 */
#include <cmath>
#include <memory>
#include <vector>

#include "gameplay/collision/collide_probe.h"
#include "gameplay/collision/collide_shape_line.h"
#include "gameplay/collision/collide_shape_point.h"
#include "gameplay/collision/collide_shape_rect.h"
#include "tests/unit/gameplay/collision/collide_test_support.h"

namespace {

// Builds the shape from the given arguments, then hands it the address of the by-value placement.
template <typename Shape, typename... Args>
std::unique_ptr<Shape> Placed(Matrix placement, Args... args)
{
    auto shape = std::make_unique<Shape>(args...);
    shape->SetMatrix(&placement);
    return shape;
}

// Compares each edge with EXPECT_EQ rather than a tolerance, so the expected boxes must be exact.
void ExpectBox(const CollideShape& shape, const Rect& box)
{
    EXPECT_EQ(shape.GetBox().left, box.left);
    EXPECT_EQ(shape.GetBox().top, box.top);
    EXPECT_EQ(shape.GetBox().right, box.right);
    EXPECT_EQ(shape.GetBox().bottom, box.bottom);
}

// One table row; body and probe point into shapes owned by the calling test, which outlive
// RunCases.
struct ShapeCase {
    const char* name;
    const CollideShape* body;
    CollideProbe* probe;
    ExpectedHit expected;
    Vec2 push;  // kPushSentinel: not moved from the probe's centre
};

// For each case, tests the body against the probe with the push point starting at the probe's
// centre, then checks the hit record and the push point.
void RunCases(const std::vector<ShapeCase>& cases)
{
    for (const ShapeCase& c : cases) {
        CollideHit hit;
        // As in a query: the push point starts at the probe's centre.
        const Vec2 start = c.probe->GetShape()->GetPosition();
        Vec2 push = start;
        // The body may write a pushed position through this pointer; on a miss or a non-solid push
        // it keeps the start.
        const bool result = c.body->Test(hit, *c.probe, &push);
        ExpectHitRecord(c.name, result, hit, c.expected);
        // ExpectHitRecord sets its own trace, so this one only labels the push check below.
        SCOPED_TRACE(c.name);
        // Only x is compared with the sentinel, so any expected push with x == 99 would be read as
        // 'unmoved'.
        ExpectVec2(push, c.push.x == kPushSentinel.x ? start : c.push);
    }
}

TEST(CollideShape, BoxesFollowPlacementAndSize)
{
    // Radius 3 at (10, 20) gives the box 10±3 by 20±3; SetRadius(1) shrinks it to 10±1 by 20±1
    // around the same position.
    auto point = Placed<CollideShapePoint>(Placement({10, 20}), 3.0f);
    ExpectBox(*point, {7, 17, 13, 23});
    point->SetRadius(1);
    ExpectBox(*point, {9, 19, 11, 21});
    EXPECT_EQ(point->GetPosition(), Vec2(10, 20));

    // A line along -x from offset -2 to 6, radius 1.
    auto line = Placed<CollideShapeLine>(Placement({10, 20}, {-1, 0}), -2.0f, 6.0f, 1.0f);
    // Offsets run along the forward axis (-1, 0): -2 gives (12, 20) and 6 gives (4, 20); the box
    // adds the radius 1 to both, so x 3..13 and y 19..21.
    ExpectVec2(line->GetStartPoint(), {12, 20});
    ExpectVec2(line->GetEndPoint(), {4, 20});
    ExpectBox(*line, {3, 19, 13, 21});
    // After SetLength(4) the start sits on the placement and the end 4 along -x at (6, 20), so the
    // box becomes x 5..11.
    line->SetLength(4);
    ExpectVec2(line->GetStartPoint(), {10, 20});
    ExpectBox(*line, {5, 19, 11, 21});
    EXPECT_EQ(line->GetPosition(), Vec2(10, 20));

    // Turned a quarter: local (x, y) lands on (-y, x) around the placement.
    auto rect = Placed<CollideShapeRect>(Placement({100, 0}, {-1, 0}), Rect(-10, -5, 10, 5));
    // Corner 0 is local (left, top) = (-10, -5), which lands on (5, -10) + (100, 0); corner 2 is
    // (right, bottom) = (10, 5) landing on (95, 10).
    ExpectVec2(rect->GetCorners()[0], {105, -10});
    ExpectVec2(rect->GetCorners()[2], {95, 10});
    ExpectBox(*rect, {95, -10, 105, 10});
    // Local x 0..4 becomes world y 0..4 and local y 0..2 becomes world x 100-2..100, hence
    // 98..100.
    rect->SetRect(Rect(0, 0, 4, 2));
    ExpectBox(*rect, {98, 0, 100, 4});
}

// A null matrix leaves every shape's box and position as they were.
TEST(CollideShape, NullMatrixChangesNothing)
{
    auto point = Placed<CollideShapePoint>(Placement({10, 20}), 3.0f);
    auto line = Placed<CollideShapeLine>(Placement({10, 20}), 5.0f, 1.0f);
    auto rect = Placed<CollideShapeRect>(Placement({10, 20}), Rect(0, 0, 1, 1));
    for (CollideShape* shape : std::vector<CollideShape*>{point.get(), line.get(), rect.get()}) {
        const Rect before = shape->GetBox();
        shape->SetMatrix(nullptr);
        ExpectBox(*shape, before);
        EXPECT_EQ(shape->GetPosition(), Vec2(10, 20));
    }
}

// Boxes that share an edge count as overlapping, a sliver of gap does not, and a NaN edge never
// overlaps.
TEST(CollideShape, BoxPreTestIncludesEdges)
{
    struct Case {
        Rect a;
        Rect b;
        bool overlap;
    } const cases[] = {
        {{0, 0, 1, 1}, {1, 0, 2, 1}, true},
        {{0, 0, 1, 1}, {0, 1, 1, 2}, true},
        {{0, 0, 1, 1}, {1.0000001f, 0, 2, 1}, false},
        {{0, 0, 1, 1}, {0, -2, 1, -0.0000001f}, false},
        {{0, 0, 1, 1}, {NAN, 0, 2, 1}, false},
    };
    for (const Case& c : cases) {
        // Both argument orders are checked so the pre-test is shown to be symmetric.
        EXPECT_EQ(CollideShape::BoxesOverlap(c.a, c.b), c.overlap) << c.b.left << "," << c.b.top;
        EXPECT_EQ(CollideShape::BoxesOverlap(c.b, c.a), c.overlap) << c.b.left << "," << c.b.top;
    }

    // Circles that touch exactly, boxes touching at their edges.
    auto body = Placed<CollideShapePoint>(Placement({0, 0}), 1.0f);
    auto touching = MakePointProbe({2, 0}, 1);
    CollideHit hit;
    EXPECT_TRUE(body->Test(hit, *touching, nullptr));
    auto apart = MakePointProbe({2.0000002f, 0}, 1);
    EXPECT_FALSE(body->Test(hit, *apart, nullptr));
}

// The probe box overlaps the radius-10 circle, yet a rectangle probe and a probe with no shape
// both report no hit.
TEST(CollideShape, OnlyPointAndLineProbesHit)
{
    auto body = Placed<CollideShapePoint>(Placement({0, 0}), 10.0f);
    CollideProbe rect_probe;
    rect_probe.SetShape(Placed<CollideShapeRect>(Placement({0, 0}), Rect(-1, -1, 1, 1)));
    CollideHit hit;
    EXPECT_FALSE(body->Test(hit, rect_probe, nullptr));
    CollideProbe no_shape;
    EXPECT_FALSE(body->Test(hit, no_shape, nullptr));
}

// Body circle of radius 2.5 at (3, 4).
TEST(CollideShape, PointBody)
{
    auto body = Placed<CollideShapePoint>(Placement({3, 4}), 2.5f);
    // From (3, 4) to (0, 0) is (-3, -4), length 5: normal (-0.6, -0.8), contact (3, 4) +
    // 2.5·normal = (1.5, 2), distance 5, push = contact + 5·normal = (-1.5, -2).
    auto overlapping = MakePointProbe({0, 0}, 5);
    // A probe on the body's centre has no direction: contact is the centre, the normal stays zero
    // and the distance unwritten.
    auto centred = MakePointProbe({3, 4}, 1);
    auto pushed_from_elsewhere = MakePointProbe({50, 50}, 5);
    // The line runs down x = 1.5 from y = -10 and enters the circle where (1.5-3)² + (y-4)² =
    // 2.5², at y = 2, 12 along; the push point is not written.
    auto line = MakeLineProbe({1.5f, -10}, {0, 1}, 20, 0.5f);
    RunCases({
        {"point probe", body.get(), overlapping.get(), {true, {1.5f, 2}, {-0.6f, -0.8f}, 5}, {-1.5f, -2}},
        {"point probe on the centre", body.get(), centred.get(), {true, {3, 4}, {}, kUnwritten}, {3, 4}},
        {"line probe through the circle", body.get(), line.get(), {true, {1.5f, 2}, {-0.6f, -0.8f}, 12}, kPushSentinel},
    });
    // A solid body reads a pushed probe from the push point; the box pre-test still takes
    // the probe's own box, so the probe must overlap there too.
    CollideHit hit;
    Vec2 push(0, 0);
    EXPECT_FALSE(body->Test(hit, *pushed_from_elsewhere, &push));
    auto near_but_pushed = MakePointProbe({6, 4}, 5);
    push = Vec2(0, 0);
    // The probe at (6, 4) overlaps the body, so the box pre-test passes, and the hit is measured
    // from the push point (0, 0), matching the first case's distance 5 and push.
    ASSERT_TRUE(body->Test(hit, *near_but_pushed, &push));
    EXPECT_EQ(hit.distance, 5);
    ExpectVec2(push, {-1.5f, -2});
    // Without the push flag the probe stands at its centre and the push point stays.
    auto unpushed = MakePointProbe({6, 4}, 5, COLLIDE_RESULT_CONTACT | COLLIDE_RESULT_NORMAL);
    push = Vec2(0, 0);
    ASSERT_TRUE(body->Test(hit, *unpushed, &push));
    EXPECT_EQ(hit.distance, 3);
    ExpectVec2(push, {0, 0});
}

// Capsule results here: side hits report the gap to the surface, a probe past the end reports the
// distance to the end's centre, and line probes report how far along they meet the surface.
TEST(CollideShape, LineBody)
{
    // Capsules from (0, 0) to (0, 10): radius 2, 2.5 and none.
    auto capsule = Placed<CollideShapeLine>(Placement({0, 0}), 10.0f, 2.0f);
    auto round = Placed<CollideShapeLine>(Placement({0, 0}), 10.0f, 2.5f);
    auto bare = Placed<CollideShapeLine>(Placement({0, 0}), 10.0f, 0.0f);
    // The nearest axis point is (0, 4); the surface is at x = 2, 3 from the probe's centre.
    auto beside = MakePointProbe({5, 4}, 3);
    // Offset from the end (0, 10) is (3, 4), length 5: contact (0, 10) + 2.5·(0.6, 0.8) = (1.5,
    // 12).
    auto past_end = MakePointProbe({3, 14}, 2.5f);
    auto inside = MakeLineProbe({1, 5}, {1, 0}, 20, 0.5f);
    auto from_right = MakeLineProbe({12, 5}, {-1, 0}, 20, 0);
    auto from_left = MakeLineProbe({-12, 5}, {1, 0}, 20, 0);
    // Coming down from (0, 20) the line meets the end cap's top, (0, 10 + 2), after 8.
    auto onto_cap = MakeLineProbe({0, 20}, {0, -1}, 20, 0.5f);
    auto crossing_bare = MakeLineProbe({-5, 5}, {1, 0}, 10, 0);
    // This line ends exactly on the bare segment's start point, which does not count as a hit.
    auto touching_bare_end = MakeLineProbe({-5, 0}, {1, 0}, 5, 0);
    RunCases({
        {"point probe beside", capsule.get(), beside.get(), {true, {2, 4}, {1, 0}, 3}, {5, 4}},
        {"point probe past the end: distance to the end's centre", round.get(), past_end.get(),
            {true, {1.5f, 12}, {0.6f, 0.8f}, 5}, {3, 14}},
        {"line starting inside the straight part", capsule.get(), inside.get(), {true, {1, 5}, {-1, 0}, 0},
            kPushSentinel},
        {"line from the right meets the right side", capsule.get(), from_right.get(), {true, {2, 5}, {1, 0}, 10},
            kPushSentinel},
        {"line from the left meets the left side", capsule.get(), from_left.get(), {true, {-2, 5}, {-1, 0}, 10},
            kPushSentinel},
        {"line onto the end cap", capsule.get(), onto_cap.get(), {true, {0, 12}, {0, 1}, 8}, kPushSentinel},
        {"radius 0 crossing radius 0", bare.get(), crossing_bare.get(), {true, {0, 5}, {-1, 0}, 5}, kPushSentinel},
        {"radius 0 touching an end", bare.get(), touching_bare_end.get(), {}, kPushSentinel},
    });
}

// Rectangle x -10..10 by y -5..5; the push puts a probe's circle just outside the chosen edge,
// e.g. (0, -5) - 4 in y gives (0, -9).
TEST(CollideShape, RectBodyAgainstPoints)
{
    auto rect = Placed<CollideShapeRect>(Placement({0, 0}), Rect(-10, -5, 10, 5));
    auto turned = Placed<CollideShapeRect>(Placement({0, 0}, {-1, 0}), Rect(-10, -5, 10, 5));
    auto flat = Placed<CollideShapeRect>(Placement({0, 0}), Rect(-10, 0, 10, 0));
    auto thin = Placed<CollideShapeRect>(Placement({0, 0}), Rect(0, -5, 0, 5));
    auto inverted = Placed<CollideShapeRect>(Placement({0, 0}), Rect(10, 5, -10, -5));
    auto above = MakePointProbe({0, -8}, 4);
    // Past the corner (10, -5) the offset is (3, -4): normal (0.6, -0.8), distance 5, and the push
    // lands back on the probe's centre.
    auto corner = MakePointProbe({13, -9}, 5);
    auto below_left = MakePointProbe({-13, 9}, 5);
    auto left = MakePointProbe({-12, 1}, 3);
    // A centred probe is 5 from top and bottom and 10 from the sides; of the tied pair the bottom
    // wins, pushing to 5 + 1.
    auto centre = MakePointProbe({0, 0}, 1);
    // Inside, the edge gaps are left 2, bottom 3, top 7, right 18, so it leaves by the left edge
    // to -10 - 0.5.
    auto near_left = MakePointProbe({-8, 2}, 0.5f);
    // Turned with forward (-1, 0), local top y = -5 becomes world x = 5.
    auto beside_turned = MakePointProbe({8, 0}, 4);
    RunCases({
        {"above the top edge", rect.get(), above.get(), {true, {0, -5}, {0, -1}, 3}, {0, -9}},
        {"past the top right corner", rect.get(), corner.get(), {true, {10, -5}, {0.6f, -0.8f}, 5}, {13, -9}},
        {"past the bottom left corner", rect.get(), below_left.get(), {true, {-10, 5}, {-0.6f, 0.8f}, 5}, {-13, 9}},
        {"left of the left edge", rect.get(), left.get(), {true, {-10, 1}, {-1, 0}, 2}, {-13, 1}},
        {"top and bottom tie: out through the bottom", rect.get(), centre.get(), {true, {0, 0}, {0, 1}, 0}, {0, 6}},
        {"inside, nearest the left edge in pixels", rect.get(), near_left.get(), {true, {-8, 2}, {-1, 0}, 0},
            {-10.5f, 2}},
        {"a turned rectangle's top edge faces +x", turned.get(), beside_turned.get(), {true, {5, 0}, {1, 0}, 3},
            {9, 0}},
        {"a rectangle given backwards is the same rectangle", inverted.get(), near_left.get(),
            {true, {-8, 2}, {-1, 0}, 0}, {-10.5f, 2}},
        {"no height: no hit", flat.get(), centre.get(), {}, kPushSentinel},
        {"no width: no hit", thin.get(), centre.get(), {}, kPushSentinel},
    });
}

// Line probes report the distance travelled to the crossed edge; a start inside reports the start
// with distance 0.
TEST(CollideShape, RectBodyAgainstLines)
{
    auto rect = Placed<CollideShapeRect>(Placement({0, 0}), Rect(-10, -5, 10, 5));
    auto flat = Placed<CollideShapeRect>(Placement({0, 0}), Rect(-10, 0, 10, 0));
    auto inside = MakeLineProbe({0, 0}, {0, 1}, 20, 0);
    auto from_above = MakeLineProbe({0, -20}, {0, 1}, 30, 0);
    auto from_left = MakeLineProbe({-30, 0}, {1, 0}, 40, 0);
    // Heading up and right, it reaches x = -10 at y ≈ -5.67, above the top edge, and ends at (-6,
    // -11).
    auto past_corner = MakeLineProbe({-12, -3}, {0.6f, -0.8f}, 10, 0);
    // This line ends exactly on the top-left corner while lying along the top edge.
    auto along_top = MakeLineProbe({-30, -5}, {1, 0}, 20, 0);
    auto between = MakeLineProbe({-15, -3}, {1, 0}, 30, 0);
    RunCases({
        {"starting inside", rect.get(), inside.get(), {true, {0, 0}, {0, -1}, 0}, kPushSentinel},
        {"from above through the top edge", rect.get(), from_above.get(), {true, {0, -5}, {0, -1}, 15}, kPushSentinel},
        {"from the left through the left edge", rect.get(), from_left.get(), {true, {-10, 0}, {-1, 0}, 20},
            kPushSentinel},
        {"from beside, in through the left edge", rect.get(), between.get(), {true, {-10, -3}, {-1, 0}, 5},
            kPushSentinel},
        {"passing outside the corner", rect.get(), past_corner.get(), {}, kPushSentinel},
        {"radius 0 running along the top line into a corner", rect.get(), along_top.get(), {}, kPushSentinel},
        {"no height: no hit", flat.get(), inside.get(), {}, kPushSentinel},
        {"no height: no hit even crossing it", flat.get(), from_above.get(), {}, kPushSentinel},
    });
    // From the corner region above and left: the top edge is missed, the left edge is met.
    auto from_corner = MakeLineProbe({-16, -7}, {0.6f, 0.8f}, 20, 0);
    CollideHit hit;
    ASSERT_TRUE(rect->Test(hit, *from_corner, nullptr));
    EXPECT_FLOAT_EQ(hit.contact.x, -10);
    EXPECT_NEAR(hit.contact.y, 1, 1e-5);
    ExpectVec2(hit.normal, {-1, 0});
    EXPECT_NEAR(hit.distance, 10, 1e-5);
}

// Probes with radius: the reported distance is how far the centre line goes plus the gap its
// circle closes.
TEST(CollideShape, RectBodyAgainstThickLines)
{
    // The rectangle spans -10..10 by -5..5; every probe here misses it with radius 0.
    auto rect = Placed<CollideShapeRect>(Placement({0, 0}), Rect(-10, -5, 10, 5));
    // The end (0, -8) is 3 short of the top edge, within the radius 4, so the distance is 12 + 3.
    auto ending_above = MakeLineProbe({0, -20}, {0, 1}, 12, 4);
    auto leaving_from_above = MakeLineProbe({0, -8}, {0, -1}, 10, 4);
    // It ends at (-12, -2), 2 left of the left edge, within radius 3, so 6 + 2 with contact (-10,
    // -2).
    auto rising_beside = MakeLineProbe({-12, 4}, {0, -1}, 6, 3);
    // The centre line at y = -8 passes 3 above the top edge; it first meets the corner at x = -10,
    // 20 along.
    auto grazing_rightward = MakeLineProbe({-30, -8}, {1, 0}, 60, 4);
    auto grazing_leftward = MakeLineProbe({30, -8}, {-1, 0}, 60, 4);
    // At x = -14 the line is 4 from the left edge, within radius 5, and meets the corner after 15.
    auto passing_the_corner = MakeLineProbe({-14, -20}, {0, 1}, 30, 5);
    // At x = -16 the gap is 6, more than the radius 5.
    auto clear_of_the_corner = MakeLineProbe({-16, -20}, {0, 1}, 30, 5);
    RunCases({
        {"its end circle reaches the top edge: length plus the gap", rect.get(), ending_above.get(),
            {true, {0, -5}, {0, -1}, 12 + 3}, kPushSentinel},
        {"its start circle touches the top edge", rect.get(), leaving_from_above.get(), {true, {0, -5}, {0, -1}, 3},
            kPushSentinel},
        {"beside the left edge, its end circle reaches it", rect.get(), rising_beside.get(),
            {true, {-10, -2}, {-1, 0}, 6 + 2}, kPushSentinel},
        {"grazing along the top edge meets the nearer corner first", rect.get(), grazing_rightward.get(),
            {true, {-10, -5}, {0, -1}, 20}, kPushSentinel},
        {"grazing the other way meets the other corner first", rect.get(), grazing_leftward.get(),
            {true, {10, -5}, {0, -1}, 20}, kPushSentinel},
        {"passing beside the top left corner", rect.get(), passing_the_corner.get(), {true, {-10, -5}, {-1, 0}, 15},
            kPushSentinel},
        {"passing further than its radius from the corner", rect.get(), clear_of_the_corner.get(), {},
            kPushSentinel},
    });
}

}  // namespace
