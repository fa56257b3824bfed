/*
 * Table tests of the collision kernels that test a circle probe against a circle or a capsule and
 * a line probe against a circle or a segment. Each case gives a probe, a body, the result flags
 * asked for and the expected hit record, which ExpectHitRecord compares field by field with what
 * the kernel wrote. The circle kernels also take a push point, which RunPushingCases starts at
 * kPushSentinel so a case can tell a point left alone from one that was written. Ray and Segment
 * derive the side vectors the kernels expect from a direction or an edge.
 */
#include "gameplay/collision/collide_kernels.h"

#include <cmath>
#include <vector>

#include "tests/unit/gameplay/collision/collide_test_support.h"

namespace {

constexpr float kTiniestRoot = 1.0f / 1024;  // the game's square root of 0

// A line probe from `from` along a unit axis.
CollideRay Ray(Vec2 from, Vec2 direction, float length, float radius)
{
    // The last field is the direction turned a quarter, so a probe down the screen, (0, 1), gets
    // the side (1, 0).
    return CollideRay{from, Vec2(from.x + direction.x * length, from.y + direction.y * length), length, radius,
        direction, Vec2(direction.y, -direction.x)};
}

CollideSegment Segment(Vec2 from, Vec2 to, float length, float radius)
{
    const Vec2 e(to.x - from.x, to.y - from.y);
    // The side is the unit edge turned the same way, so (-5, 5)-(5, 5) gets (0, -1).
    return CollideSegment{from, to, length, radius, Vec2(e.y / length, -e.x / length)};
}

// The kernels of circle probes write the push point; it starts at the sentinel.
template <typename Case, typename Kernel>
void RunPushingCases(const std::vector<Case>& cases, Kernel kernel)
{
    for (const Case& c : cases) {
        CollideHit hit;
        Vec2 push = kPushSentinel;
        const bool result = kernel(hit, c.probe, c.body, c.flags, &push);
        ExpectHitRecord(c.name, result, hit, c.expected);
        // ExpectHitRecord takes the name itself, so the trace only needs to cover the push check.
        SCOPED_TRACE(c.name);
        ExpectVec2(push, c.push);
    }
}

struct CircleCase {
    const char* name;
    CollideCircle probe;
    CollideCircle body;
    int flags;
    ExpectedHit expected;
    Vec2 push;  // kPushSentinel: not written
};

TEST(CollideKernels, CircleAgainstCircle)
{
    // In the first case the centres are 5 apart; the contact is the body's centre moved 2.5 toward
    // the probe, (3 - 1.5, 4 - 2) = (1.5, 2), and the push puts the probe 7.5 from that centre at
    // (3 - 4.5, 4 - 6) = (-1.5, -2).
    const std::vector<CircleCase> cases = {
        {"overlapping, everything asked", {{0, 0}, 5}, {{3, 4}, 2.5f}, kAllResults,
            {true, {1.5f, 2}, {-0.6f, -0.8f}, 5}, {-1.5f, -2}},
        {"touching is a hit and pushes nowhere", {{0, 0}, 2.5f}, {{3, 4}, 2.5f}, kAllResults,
            {true, {1.5f, 2}, {-0.6f, -0.8f}, 5}, {0, 0}},
        {"apart", {{0, 0}, 2}, {{3, 4}, 2.5f}, kAllResults, {}, kPushSentinel},
        {"flags 0 write nothing", {{0, 0}, 5}, {{3, 4}, 2.5f}, 0, {true, {}, {}, kUnwritten}, kPushSentinel},
        {"only the normal", {{0, 0}, 5}, {{3, 4}, 2.5f}, COLLIDE_RESULT_NORMAL, {true, {}, {-0.6f, -0.8f}, 5},
            kPushSentinel},
        {"only the contact", {{0, 0}, 5}, {{3, 4}, 2.5f}, COLLIDE_RESULT_CONTACT, {true, {1.5f, 2}, {}, 5},
            kPushSentinel},
        {"coincident centres give the contact only", {{5, 5}, 1}, {{5, 5}, 2}, kAllResults,
            {true, {5, 5}, {}, kUnwritten}, kPushSentinel},
        {"NaN centre misses", {{NAN, 0}, 1}, {{0, 0}, 1}, kAllResults, {}, kPushSentinel},
    };
    RunPushingCases(cases, CollideCircleCircle);
}

TEST(CollideKernels, CirclePushNeedsBothTheFlagAndAPushPoint)
{
    // A null push point still lets the kernel report the hit.
    CollideHit hit;
    EXPECT_TRUE(CollideCircleCircle(hit, {{0, 0}, 5}, {{3, 4}, 2.5f}, kAllResults, nullptr));
    Vec2 push = kPushSentinel;
    // With CONTACT alone the push point is left at the sentinel, so the push needs its own flag as
    // well as a pointer.
    EXPECT_TRUE(CollideCircleCircle(hit, {{0, 0}, 5}, {{3, 4}, 2.5f}, COLLIDE_RESULT_CONTACT, &push));
    ExpectVec2(push, kPushSentinel);
}

struct SegmentCase {
    const char* name;
    CollideCircle probe;
    CollideSegment body;
    int flags;
    ExpectedHit expected;
    Vec2 push;
};

TEST(CollideKernels, CircleAgainstCapsule)
{
    // A capsule along +x from (0, 0) to (10, 0); its side vector points up (-y).
    const CollideSegment capsule = Segment({0, 0}, {10, 0}, 10, 1);
    const CollideSegment wide = Segment({0, 0}, {10, 0}, 10, 2.5f);
    const CollideSegment unit = Segment({0, 0}, {1, 0}, 1, 0);
    // On the flank the distance is the 3 from the axis less the capsule's radius of 1, giving 2,
    // and the push moves the probe to 1 + 3 = 4 from the axis; past an end it is the centre
    // distance to that end, e.g. 5 from (10, 0) to (13, 4).
    const std::vector<SegmentCase> cases = {
        {"above the axis", {{4, -3}, 3}, capsule, kAllResults, {true, {4, -1}, {0, -1}, 2}, {4, -4}},
        {"below the axis", {{4, 3}, 3}, capsule, kAllResults, {true, {4, 1}, {0, 1}, 2}, {4, 4}},
        {"touching the surface", {{4, -3}, 2}, capsule, kAllResults, {true, {4, -1}, {0, -1}, 2}, {4, -3}},
        {"too far from the axis", {{4, -5}, 3}, capsule, kAllResults, {}, kPushSentinel},
        {"flags 0 still write the distance", {{4, -3}, 3}, capsule, 0, {true, {}, {}, 2}, kPushSentinel},
        {"beyond the far end: the end's centre distance", {{13, 4}, 5}, wide, kAllResults,
            {true, {11.5f, 2}, {0.6f, 0.8f}, 5}, {14.5f, 6}},
        {"before the start", {{-3, -4}, 5}, wide, kAllResults, {true, {-1.5f, -2}, {-0.6f, -0.8f}, 5},
            {-4.5f, -6}},
        // The start's projection is exactly the tolerance: the start end decides, not the far
        // one. sqrt(0.25) = 0.5 and the contact is the start itself (radius 0).
        {"at the tolerance past the start", {{1.1920929e-7f, -0.5f}, 1}, unit, kAllResults,
            {true, {0, 0}, {2.3841858e-7f, -1}, 0.5f}, {2.3841858e-7f, -1}},
    };
    RunPushingCases(cases, CollideCircleSegment);
}

struct RayCircleCase {
    const char* name;
    CollideRay probe;
    CollideCircle body;
    int flags;
    ExpectedHit expected;
};

TEST(CollideKernels, LineAgainstCircle)
{
    // Probes run from (0, 0) down the screen for 10 pixels.
    auto down = [](float radius) { return Ray({0, 0}, {0, 1}, 10, radius); };
    // Off centre, the axis x = 0 enters the circle at (1.5, 6) of radius 2.5 at y = 6 - sqrt(6.25
    // - 2.25) = 4, and the normal is (-1.5, -2) / 2.5 = (-0.6, -0.8).
    const std::vector<RayCircleCase> cases = {
        {"start already inside: negative distance, contact at the start", down(2), {{0, -3}, 1}, kAllResults,
            {true, {0, 0}, {0, 1}, -3}},
        {"axis through the centre", down(1), {{0, 6}, 2}, kAllResults, {true, {0, 4}, {0, -1}, 4}},
        {"axis through the circle off centre", down(1), {{1.5f, 6}, 2.5f}, kAllResults,
            {true, {0, 4}, {-0.6f, -0.8f}, 4}},
        {"flank grazes a circle on the right", down(2.5f), {{3, 6}, 1}, kAllResults, {true, {2, 6}, {-1, 0}, 6}},
        {"flank grazes a circle on the left", down(2.5f), {{-3, 6}, 1}, kAllResults, {true, {-2, 6}, {1, 0}, 6}},
        {"beyond the end: length plus the end's distance", down(1.5f), {{0, 12}, 1}, kAllResults,
            {true, {0, 11}, {0, -1}, 12}},
        {"beside", down(2), {{5, 6}, 1}, kAllResults, {}},
        {"behind the start", down(1), {{0, -5}, 1}, kAllResults, {}},
        {"crossing writes contact and normal whatever the flags", down(1), {{0, 6}, 2}, 0,
            {true, {0, 4}, {0, -1}, 4}},
        // A circle of no size on the axis: the probe meets it head on instead of dividing by 0.
        {"point on the axis", down(1), {{0, 6}, 0}, kAllResults,
            {true, {0, 6 - kTiniestRoot}, {0, -1}, 6 - kTiniestRoot}},
    };
    for (const RayCircleCase& c : cases) {
        CollideHit hit;
        ExpectHitRecord(c.name, CollideRayCircle(hit, c.probe, c.body, c.flags), hit, c.expected);
    }
}

struct RaySegmentCase {
    const char* name;
    CollideRay probe;
    CollideSegment body;
    bool nearer_end_first;
    ExpectedHit expected;
};

TEST(CollideKernels, LineAgainstSegment)
{
    auto down = [](float radius) { return Ray({0, 0}, {0, 1}, 10, radius); };
    const CollideSegment across = Segment({-5, 5}, {5, 5}, 10, 0);
    const CollideSegment from_axis = Segment({0, 5}, {5, 5}, 5, 0);
    const CollideSegment past_end = Segment({-5, 11}, {5, 11}, 10, 0);
    const CollideSegment alongside = Segment({0.5f, 3}, {0.5f, 7}, 4, 0);
    // The thick probe reaches past its end by its radius of 2, to y 12, so the segment at y 11 is
    // met, while the radius 0 probes miss a segment they only touch at an end or with their end
    // point.
    const std::vector<RaySegmentCase> cases = {
        {"proper crossing", down(0), across, false, {true, {0, 5}, {0, -1}, 5}},
        {"radius 0 touching an end is a miss", down(0), from_axis, false, {}},
        {"radius 0 ending on the segment is a miss", Ray({0, 0}, {0, 1}, 5, 0), across, false, {}},
        {"a thick probe meets that end head on", down(1), from_axis, false,
            {true, {0, 5 - kTiniestRoot}, {0, -1}, 5 - kTiniestRoot}},
        {"the end circle reaches past the end", down(2), past_end, false, {true, {0, 11}, {0, -1}, 11}},
        {"alongside, nearer end first", down(1), alongside, true, {true, {0.5f, 3}, {-1, 0}, 3}},
        {"alongside, far end first", down(1), alongside, false, {true, {0.5f, 7}, {-1, 0}, 7}},
    };
    for (const RaySegmentCase& c : cases) {
        CollideHit hit;
        // Every case asks for all results; nearer_end_first picks which end of a segment lying
        // along the probe is reported, y 3 or y 7 in the alongside cases.
        const bool result = CollideRaySegment(hit, c.probe, c.body, kAllResults, c.nearer_end_first);
        ExpectHitRecord(c.name, result, hit, c.expected);
    }
}

}  // namespace
