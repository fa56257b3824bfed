#pragma once

#include <cfloat>
#include <memory>
#include <ostream>

#include <gtest/gtest.h>

#include "engine/core/matrix.h"
#include "engine/core/vec2.h"
#include "gameplay/collision/collide_hit.h"
#include "gameplay/collision/collide_probe.h"
#include "gameplay/collision/collide_shape_line.h"
#include "gameplay/collision/collide_shape_point.h"

inline void PrintTo(const Vec2& v, std::ostream* os)
{
    *os << "(" << v.x << ", " << v.y << ")";
}

constexpr float kUnwritten = FLT_MAX;
constexpr int kAllResults = -1;
// A push written before a probe, so a test sees whether the probe moved it.
inline const Vec2 kPushSentinel(99, 99);

// What a test expects of one hit record; fields a test did not write keep the fresh values.
struct ExpectedHit {
    bool hit = false;
    Vec2 contact;
    Vec2 normal;
    float distance = kUnwritten;
};

inline void ExpectHitRecord(const char* name, bool hit, const CollideHit& record, const ExpectedHit& expected)
{
    SCOPED_TRACE(name);
    ASSERT_EQ(hit, expected.hit);
    if (!hit)
        return;
    EXPECT_EQ(record.contact.x, expected.contact.x);
    EXPECT_EQ(record.contact.y, expected.contact.y);
    EXPECT_EQ(record.normal.x, expected.normal.x);
    EXPECT_EQ(record.normal.y, expected.normal.y);
    EXPECT_EQ(record.distance, expected.distance);
}

inline void ExpectVec2(const Vec2& actual, const Vec2& expected)
{
    EXPECT_EQ(actual.x, expected.x);
    EXPECT_EQ(actual.y, expected.y);
}

// A placement whose local +y axis (the direction of a line) is the given unit axis:
// (0, 1) down the screen, (1, 0) to the right, and so on.
inline Matrix Placement(Vec2 at, Vec2 forward = Vec2(0, 1))
{
    Matrix m;
    m.m[0] = forward.y;
    m.m[1] = -forward.x;
    m.m[3] = forward.x;
    m.m[4] = forward.y;
    m.m[6] = at.x;
    m.m[7] = at.y;
    return m;
}

inline std::unique_ptr<CollideProbe> MakePointProbe(Vec2 at, float radius, int flags = kAllResults)
{
    auto probe = std::make_unique<CollideProbe>();
    probe->SetShape(std::make_unique<CollideShapePoint>(radius));
    const Matrix placement = Placement(at);
    probe->SetMatrix(&placement);
    probe->SetResultFlags(flags);
    return probe;
}

inline std::unique_ptr<CollideProbe> MakeLineProbe(Vec2 from, Vec2 direction, float length, float radius,
    int flags = kAllResults)
{
    auto probe = std::make_unique<CollideProbe>();
    probe->SetShape(std::make_unique<CollideShapeLine>(length, radius));
    const Matrix placement = Placement(from, direction);
    probe->SetMatrix(&placement);
    probe->SetResultFlags(flags);
    return probe;
}
