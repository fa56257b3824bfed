/*
 * Implements the four kernels. Dot products against the segment or ray axis decide when an end
 * circle takes over, and a cross product over the length gives the signed off-axis distance. The
 * ray kernels reuse the circle kernels at the probe's start and end, offsetting distances so hits
 * sort by how far along the ray they lie.
 */
#include "gameplay/collision/collide_kernels.h"

#include "engine/core/float_math.h"
#include "gameplay/collision/collide_hit.h"
#include "gameplay/collision/collide_vector.h"

using namespace collide_vector;

// Misses are written as !(x <= limit), so that a NaN anywhere misses instead of hitting.

bool CollideCircleCircle(CollideHit& hit, const CollideCircle& probe, const CollideCircle& body, int flags,
    Vec2* push)
{
    const Vec2 d = Minus(body.centre, probe.centre);
    const float q = d.x * d.x + d.y * d.y;
    const float reach = probe.radius + body.radius;
    // Comparing squares avoids a root on the miss path: radii 1 and 2 with centres 3 apart give q
    // = 9 = reach², and touching counts.
    if (!(q <= reach * reach))
        return false;
    // A query without flags only wants the yes or no, so distance stays unwritten and the hit
    // sorts last.
    if (flags == 0)
        return true;
    if (q <= kEpsilon) {
        // Coincident centres have no direction to measure or push along.
        hit.contact = probe.centre;
        return true;
    }
    const float s = NewtonSqrt(q);
    hit.distance = s;
    if (flags & COLLIDE_RESULT_CONTACT)
        hit.contact = Plus(probe.centre, Times(d, (s - body.radius) / s));
    if (flags & COLLIDE_RESULT_NORMAL)
        hit.normal = Negated(Over(d, s));
    if ((flags & COLLIDE_RESULT_PUSH) && push)
        *push = Minus(body.centre, Times(d, reach / s));
    return true;
}

bool CollideCircleSegment(CollideHit& hit, const CollideCircle& probe, const CollideSegment& body, int flags,
    Vec2* push)
{
    const Vec2& c = probe.centre;
    const Vec2 e = Minus(body.to, body.from);
    const float t1 = Dot(e, Minus(c, body.from));
    const float t2 = Dot(Minus(body.from, body.to), Minus(c, body.to));
    if (t1 <= kEpsilon || t2 <= kEpsilon) {
        // Beyond an end: its circle decides, measured from its centre.
        const Vec2& end = t1 <= kEpsilon ? body.from : body.to;
        return CollideCircleCircle(hit, probe, CollideCircle{end, body.radius}, flags, push);
    }
    const float s = Cross(e, Minus(c, body.from)) / body.length;
    const float off_axis = AbsFloat(s);
    if (!(off_axis <= body.radius + probe.radius))
        return false;
    // Written before the flag check, so even a hit without flags sorts by surface distance; a
    // centre inside the capsule gives a negative value.
    hit.distance = off_axis - body.radius;
    if (flags == 0)
        return true;
    // A positive cross puts the centre opposite side, so the normal pointing toward the probe is
    // flipped there.
    const Vec2 normal = s >= 0 ? Negated(body.side) : body.side;
    hit.normal = normal;
    if (flags & COLLIDE_RESULT_CONTACT)
        hit.contact = Minus(c, Times(normal, hit.distance));
    if ((flags & COLLIDE_RESULT_PUSH) && push)
        *push = Plus(c, Times(normal, body.radius + probe.radius - off_axis));
    return true;
}

bool CollideRayCircle(CollideHit& hit, const CollideRay& probe, const CollideCircle& body, int flags)
{
    if (CollideCircleCircle(hit, CollideCircle{probe.start, probe.radius}, body, flags, nullptr)) {
        // Already overlapping at the start: before everything the probe meets further on.
        hit.distance = -hit.distance;
        hit.contact = probe.start;
        return true;
    }
    const Vec2 e = Minus(probe.end, probe.start);
    const float t1 = Dot(e, Minus(body.centre, probe.start));
    const float t2 = Dot(Minus(probe.start, probe.end), Minus(body.centre, probe.end));
    // When the centre projects outside the span, only the circle at the ray's end is tried, and
    // adding the length sorts it after hits along the way.
    if (t1 <= kEpsilon || t2 <= kEpsilon) {
        if (!CollideCircleCircle(hit, CollideCircle{probe.end, probe.radius}, body, flags, nullptr))
            return false;
        hit.distance = probe.length + hit.distance;
        return true;
    }
    const float s = Cross(e, Minus(body.centre, probe.start)) / probe.length;
    const float off_axis = AbsFloat(s);
    if (!(off_axis <= body.radius + probe.radius))
        return false;
    if (off_axis > body.radius) {
        // The axis passes beside the circle; the probe's flank touches it.
        hit.distance = t1 / probe.length;
        const Vec2 normal = s >= 0 ? probe.side : Negated(probe.side);
        hit.normal = normal;
        hit.contact = Minus(Plus(probe.start, Times(probe.direction, hit.distance)),
            Times(normal, off_axis - body.radius));
        return true;
    }
    // The axis enters the circle.
    hit.distance = t1 / probe.length - NewtonSqrt(body.radius * body.radius - s * s);
    hit.contact = Plus(probe.start, Times(probe.direction, hit.distance));
    // A circle of no size has no surface to take the normal from: the probe meets it head on.
    hit.normal = body.radius > kEpsilon ? Over(Minus(hit.contact, body.centre), body.radius)
                                        : Negated(probe.direction);
    return true;
}

namespace {

bool CrossesProperly(CollideHit& hit, const CollideRay& probe, const CollideSegment& body)
{
    const Vec2 d = Minus(probe.end, probe.start);
    const Vec2 e = Minus(body.to, body.from);
    const float g1 = Cross(e, Minus(probe.start, body.from));
    const float g2 = Cross(e, Minus(probe.end, body.from));
    const float sides = Cross(d, Minus(body.to, probe.start)) * Cross(d, Minus(body.from, probe.start));
    // Each pair of ends must straddle the other's line by more than epsilon, so grazing and
    // collinear cases fall through to the later tests.
    if (!(sides < -kEpsilon && g1 * g2 < -kEpsilon))
        return false;
    // The crossing splits the ray in the ratio of its ends' distances from the segment's line: g1
    // = 1 and g2 = −3 give a quarter of its length.
    const float along = AbsFloat(g1) / (AbsFloat(g1) + AbsFloat(g2));
    hit.distance = along * probe.length;
    hit.contact = Plus(probe.start, Times(probe.direction, hit.distance));
    hit.normal = g1 >= 0 ? Negated(body.side) : body.side;
    // Crossings within epsilon of a segment end are refused here and left to the end sweeps.
    return Dot(Minus(hit.contact, body.from), e) > kEpsilon && Dot(Minus(hit.contact, body.to), Negated(e)) > kEpsilon;
}

}  // namespace

bool CollideRaySegment(CollideHit& hit, const CollideRay& probe, const CollideSegment& body, int flags,
    bool test_near_end_first)
{
    if (CrossesProperly(hit, probe, body))
        return true;
    if (probe.radius <= kEpsilon)
        return false;
    // A copy with no thickness, so the circle tests measure from the segment's line itself.
    const CollideSegment bare{body.from, body.to, body.length, 0, body.side};
    if (CollideCircleSegment(hit, CollideCircle{probe.end, probe.radius}, bare, flags, nullptr)) {
        hit.distance = probe.length + hit.distance;
        return true;
    }
    if (CollideCircleSegment(hit, CollideCircle{probe.start, probe.radius}, bare, flags, nullptr))
        return true;
    const Vec2 e = Minus(body.to, body.from);
    // When the start lies at or behind from along the segment, from is swept first; the first end
    // that hits is the one reported.
    const bool from_first = test_near_end_first && Dot(Minus(probe.start, body.from), e) < kEpsilon;
    const CollideCircle first{from_first ? body.from : body.to, 0};
    const CollideCircle second{from_first ? body.to : body.from, 0};
    return CollideRayCircle(hit, probe, first, flags) || CollideRayCircle(hit, probe, second, flags);
}
