#pragma once

#include "engine/core/vec2.h"

struct CollideHit;

// The four geometric kernels every shape test is built from. Each writes into the hit only
// what its case and the result flags ask for, and only when it reports a hit (the crossing
// step of CollideRaySegment is the one exception: it leaves its values when it goes on).
// Distances sort the hits of one query. The kernels assume matrices with unit axes: a
// scaled matrix scales distances and contacts with it.

// Result flags of a probe.
enum COLLIDE_RESULT : int {
    COLLIDE_RESULT_CONTACT = 1,
    COLLIDE_RESULT_NORMAL = 2,
    COLLIDE_RESULT_PUSH = 4,
};

struct CollideCircle {
    Vec2 centre;
    float radius = 0;
};

// A body segment from -> to with a thickness; side is the direction turned a quarter
// turn (y, -x), pointing out of the body on that side.
struct CollideSegment {
    Vec2 from;
    Vec2 to;
    float length = 0;
    float radius = 0;
    Vec2 side;
};

// A line probe: a capsule swept from its start, measured along its direction.
struct CollideRay {
    Vec2 start;      // P1
    Vec2 end;        // P2
    float length = 0;
    float radius = 0;
    Vec2 direction;  // (m3, m4) of its matrix
    Vec2 side;       // (m4, -m3)
};

// K1: probe circle against body circle; touching is a hit. Distance between the centres.
bool CollideCircleCircle(CollideHit& hit, const CollideCircle& probe, const CollideCircle& body, int flags,
    Vec2* push);
// K2: probe circle against a body capsule; beyond an end, K1 against that end's circle.
// Distance from the capsule's surface.
bool CollideCircleSegment(CollideHit& hit, const CollideCircle& probe, const CollideSegment& body, int flags,
    Vec2* push);
// K3: line probe against a body circle. Distance along the probe from its start, negative
// when the start already overlaps.
bool CollideRayCircle(CollideHit& hit, const CollideRay& probe, const CollideCircle& body, int flags);
// K4: line probe against a body segment of no thickness. With test_near_end_first, the end
// of the segment behind the probe's start is tried first.
bool CollideRaySegment(CollideHit& hit, const CollideRay& probe, const CollideSegment& body, int flags,
    bool test_near_end_first);
