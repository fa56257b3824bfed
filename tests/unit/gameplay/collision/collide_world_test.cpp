/*
 * Tests CollideWorld, which keeps registered CollideObjects in per-group lists, and queries made
 * through CollideProbe into a sorted CollideHitList. The fixture creates the world before each
 * test and releases all bodies before destroying it. AddBodies turns BodySpec rows into bodies
 * whose info points at an id stored in a deque, so IdOf can read the id back from each hit. The
 * table test checks which listeners are asked, which hits are kept, their order and the push
 * point. Later tests cover registration, lifetime, refused groups, null shapes, bodies added or
 * freed mid-query, hit-list ordering, contact transforms and debug colours.
 */
#include "gameplay/collision/collide_world.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/fatal_error.h"
#include "engine/core/log.h"
#include "gameplay/collision/collide_hit.h"
#include "gameplay/collision/collide_object.h"
#include "gameplay/collision/collide_object_listener.h"
#include "gameplay/collision/collide_probe.h"
#include "gameplay/collision/collide_shape_line.h"
#include "gameplay/collision/collide_shape_point.h"
#include "platform/quit_flag.h"
#include "tests/support/scratch_directory.h"
#include "tests/unit/gameplay/collision/collide_test_support.h"

namespace {

// The probe's info kind, checked by each body listener so it knows the probe is the one asking.
constexpr int kProbeKind = 99;

// Valid only for infos whose owner is an int, as set by AddBodies.
int IdOf(const CollideInfo& info)
{
    return *static_cast<const int*>(info.owner);
}

// Answers with a fixed result and writes down who asked.
class RecordingListener final : public CollideObjectListener {
public:
    // Logs its own id on each call and returns the fixed answer.
    RecordingListener(std::vector<int>& log, int id, bool answer) : log_(log), id_(id), answer_(answer) {}
    bool Accept(const CollideInfo& other) override
    {
        EXPECT_EQ(other.kind, kProbeKind);
        log_.push_back(id_);
        return answer_;
    }

private:
    std::vector<int>& log_;
    int id_;
    bool answer_;
};

// The probe's listener: writes down every body it is offered and refuses some.
class ProbeListener final : public CollideObjectListener {
public:
    // Logs the id of each body it is offered and refuses those listed.
    ProbeListener(std::vector<int>& log, std::vector<int> refused) : log_(log), refused_(std::move(refused)) {}
    bool Accept(const CollideInfo& other) override
    {
        log_.push_back(IdOf(other));
        return std::find(refused_.begin(), refused_.end(), IdOf(other)) == refused_.end();
    }

private:
    std::vector<int>& log_;
    std::vector<int> refused_;
};

// Rows are written positionally: id, group, at, radius, enabled, solid, accepts, capsule.
struct BodySpec {
    int id;
    int group;
    Vec2 at;
    float radius;
    bool enabled = true;
    bool solid = false;
    bool accepts = true;  // the answer of its listener
    bool capsule = false;  // from `at` down by 10, else a circle
};

struct Body {
    int id;
    std::unique_ptr<RecordingListener> listener;
    std::unique_ptr<CollideObject> object;
};

// A capsule of length 10 along +y from `at`, or a circle centred there.
std::unique_ptr<CollideShape> ShapeOf(const BodySpec& spec)
{
    std::unique_ptr<CollideShape> shape;
    if (spec.capsule)
        shape = std::make_unique<CollideShapeLine>(10.0f, spec.radius);
    else
        shape = std::make_unique<CollideShapePoint>(spec.radius);
    const Matrix placement = Placement(spec.at);
    shape->SetMatrix(&placement);
    return shape;
}

class CollideWorldTest : public ::testing::Test {
protected:
    void SetUp() override { CollideWorld::Create(); }
    // Bodies are released first so each unregisters from a world that still exists.
    void TearDown() override
    {
        bodies_.clear();
        CollideWorld::Destroy();
    }

    void AddBodies(const std::vector<BodySpec>& specs, std::vector<int>& asked)
    {
        for (const BodySpec& spec : specs) {
            // A deque keeps earlier elements in place, so the owner pointers set below stay valid.
            Body& body = bodies_.emplace_back();
            body.id = spec.id;
            body.listener = std::make_unique<RecordingListener>(asked, spec.id, spec.accepts);
            body.object = std::make_unique<CollideObject>();
            // Passing the group here is what lists the body in the world.
            body.object->SetShape(ShapeOf(spec), spec.group);
            body.object->SetEnabled(spec.enabled);
            body.object->SetSolid(spec.solid);
            body.object->SetListener(body.listener.get());
            // The first field takes the id; the owner is the address of that id for IdOf.
            body.object->Info() = CollideInfo{spec.id, &body.id};
        }
    }

    static std::unique_ptr<CollideProbe> PointProbe(Vec2 at, float radius)
    {
        auto probe = MakePointProbe(at, radius);
        // Marks the probe so RecordingListener's check passes.
        probe->Info().kind = kProbeKind;
        return probe;
    }

    std::deque<Body> bodies_;  // the infos point at the ids: no moves
};

struct WorldCase {
    const char* name;
    std::vector<BodySpec> bodies;  // registered in this order
    // -1 sets every mask bit, so every group is searched.
    int mask = -1;
    int flags = -1;
    bool probe_enabled = true;
    std::vector<int> refused_by_probe;
    bool result;
    std::vector<int> order;         // ids of the hits
    std::vector<float> distances;   // of the hits
    Vec2 push;
    std::vector<int> asked_bodies;  // whose listeners were asked, in order
    std::vector<int> offered;       // what the probe's listener was offered, in order
};

TEST_F(CollideWorldTest, QueriesFilterOrderAndPush)
{
    // Probe: circle of radius 1 at (0, 0). Body listeners are asked before the shape test: in the
    // reversed-grounds case body 2 is asked and offered but not hit. Ties: distances 3, 3, 3, 1
    // give 4 first, then 2 and 3 (group 3, registration), then 1 (group 4). Grounds: body 1 pushes
    // the probe to (0, -1); from there body 2 at (-3, -5) is 5 away, contact (-0.225, -1.3), push
    // (0.375, -0.5). Reversed, body 2 is √34 ≈ 5.83 away, past 4.625 + 1, so only body 1 hits.
    // With flags 0, circle body 1 leaves FLT_MAX while the capsule writes 1.
    const std::vector<WorldCase> cases = {
        {"a disabled probe leaves the list untouched", {{1, 3, {0, 1}, 1}}, -1, -1, false, {}, false, {}, {},
            kPushSentinel, {}, {}},
        {"a disabled body is offered to no listener", {{1, 3, {0, 1}, 1, false}, {2, 3, {0, 2}, 1}}, -1, -1, true,
            {}, true, {2}, {2}, {0, 0}, {2}, {2}},
        {"an empty mask hits nothing but stores the centre", {{1, 3, {0, 1}, 1}}, 0, -1, true, {}, false, {}, {},
            {0, 0}, {}, {}},
        {"the mask selects groups", {{1, 4, {0, 1}, 1}, {2, 3, {0, 2}, 1}}, 1 << 3, -1, true, {}, true, {2}, {2},
            {0, 0}, {2}, {2}},
        {"ties: lower group first, then registration",
            {{1, 4, {0, 3}, 2}, {2, 3, {3, 0}, 2}, {3, 3, {0, -3}, 2}, {4, 3, {0, 1}, 1}}, -1, -1, true, {}, true,
            {4, 2, 3, 1}, {1, 3, 3, 3}, {0, 0}, {2, 3, 4, 1}, {2, 3, 4, 1}},
        {"an unwritten distance sorts after the written ones",
            {{1, 3, {0, 2}, 2}, {2, 3, {1.5f, -5}, 0.5f, true, false, true, true}}, -1, 0, true, {}, true, {2, 1},
            {1, FLT_MAX}, {0, 0}, {1, 2}, {1, 2}},
        {"a body's refusal spares the probe's listener", {{1, 3, {0, 1}, 1, true, false, false}, {2, 3, {0, 2}, 1}},
            -1, -1, true, {}, true, {2}, {2}, {0, 0}, {1, 2}, {2}},
        {"the probe's listener refuses", {{1, 3, {0, 1}, 1}, {2, 3, {0, 2}, 1}}, -1, -1, true, {1}, true, {2}, {2},
            {0, 0}, {1, 2}, {1, 2}},
        {"two grounds push one after the other in registration order",
            {{1, 5, {0, 2}, 2, true, true}, {2, 5, {-3, -5}, 4.625f, true, true}}, -1, -1, true, {}, true, {1, 2},
            {2, 5}, {0.375f, -0.5f}, {1, 2}, {1, 2}},
        {"the same grounds registered the other way round",
            {{2, 5, {-3, -5}, 4.625f, true, true}, {1, 5, {0, 2}, 2, true, true}}, -1, -1, true, {}, true, {1}, {2},
            {0, -1}, {2, 1}, {2, 1}},
        {"a body that is not solid pushes nothing", {{1, 3, {0, 2}, 2}}, -1, -1, true, {}, true, {1}, {2}, {0, 0},
            {1}, {1}},
        {"a probe without the push flag is not pushed", {{1, 5, {0, 2}, 2, true, true}}, -1, 3, true, {}, true, {1},
            {2}, {0, 0}, {1}, {1}},
    };
    for (const WorldCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> asked;
        std::vector<int> offered;
        AddBodies(c.bodies, asked);
        ProbeListener probe_listener(offered, c.refused_by_probe);
        auto probe = PointProbe({0, 0}, 1);
        probe->SetGroupMask(c.mask);
        probe->SetResultFlags(c.flags);
        probe->SetEnabled(c.probe_enabled);
        probe->SetListener(&probe_listener);

        CollideHitList list;
        list.push_point = kPushSentinel;
        // Query returns whether any hit was kept; the list is read in its sorted order.
        EXPECT_EQ(probe->Query(list), c.result);
        std::vector<int> order;
        std::vector<float> distances;
        for (const CollideHit& hit : list) {
            order.push_back(IdOf(*hit.other));
            distances.push_back(hit.distance);
        }
        EXPECT_EQ(order, c.order);
        EXPECT_EQ(distances, c.distances);
        ExpectVec2(list.push_point, c.push);
        EXPECT_EQ(asked, c.asked_bodies);
        EXPECT_EQ(offered, c.offered);
        // Each case starts with an empty world, since destroyed bodies leave their group lists.
        bodies_.clear();
    }
}

// Body 2 at (5, 5) is too far from the probe, so only body 1 is hit and marked; EndFrame clears
// the mark.
TEST_F(CollideWorldTest, HitsNameTheBodysGroupAndRecordAndMarkIt)
{
    std::vector<int> asked;
    AddBodies({{1, 4, {0, 1}, 1}, {2, 2, {5, 5}, 1}}, asked);
    auto probe = PointProbe({0, 0}, 1);
    CollideHitList list;
    ASSERT_TRUE(probe->Query(list));
    ASSERT_EQ(list.Size(), 1u);
    EXPECT_EQ(list[0].group, 4);
    EXPECT_EQ(list[0].other, &bodies_[0].object->Info());
    EXPECT_EQ(list[0].sub_shape, -1);
    EXPECT_TRUE(bodies_[0].object->WasHitThisFrame());
    EXPECT_FALSE(bodies_[1].object->WasHitThisFrame());
    CollideWorld::Get()->EndFrame();
    EXPECT_FALSE(bodies_[0].object->WasHitThisFrame());
}

// A second Create keeps the existing world and its settings; after Destroy, Create gives a fresh
// world with draw_shapes false.
TEST_F(CollideWorldTest, CreateTwiceKeepsTheFirstWorldAndDestroyClearsIt)
{
    CollideWorld* first = CollideWorld::Get();
    ASSERT_NE(first, nullptr);
    first->draw_shapes = true;
    CollideWorld::Create();
    EXPECT_EQ(CollideWorld::Get(), first);
    EXPECT_TRUE(CollideWorld::Get()->draw_shapes);
    CollideWorld::Destroy();
    EXPECT_EQ(CollideWorld::Get(), nullptr);
    CollideWorld::Create();
    EXPECT_FALSE(CollideWorld::Get()->draw_shapes);
}

// Replacing the shape in the same group keeps the body's place ahead of `later`; a new group moves
// it; destruction unlists it.
TEST_F(CollideWorldTest, BodiesRegisterOnceAndLeaveWhenDestroyed)
{
    CollideWorld& world = *CollideWorld::Get();
    auto body = std::make_unique<CollideObject>();
    EXPECT_TRUE(world.GroupList(3).empty());
    body->SetShape(std::make_unique<CollideShapePoint>(1.0f), 3);
    auto later = std::make_unique<CollideObject>();
    later->SetShape(std::make_unique<CollideShapePoint>(1.0f), 3);

    body->SetShape(std::make_unique<CollideShapePoint>(2.0f), 3);
    EXPECT_EQ(world.GroupList(3), (std::vector<CollideObject*>{body.get(), later.get()}));
    EXPECT_EQ(static_cast<CollideShapePoint*>(body->GetShape())->GetRadius(), 2);

    body->SetShape(std::make_unique<CollideShapePoint>(2.0f), 5);
    EXPECT_EQ(world.GroupList(3), (std::vector<CollideObject*>{later.get()}));
    EXPECT_EQ(world.GroupList(5), (std::vector<CollideObject*>{body.get()}));

    body.reset();
    EXPECT_TRUE(world.GroupList(5).empty());
    world.Remove(later.get());
    // A second Remove of a body already gone changes nothing.
    world.Remove(later.get());  // absent: nothing
    EXPECT_TRUE(world.GroupList(3).empty());
}

// The body is freed after the world is gone and must not touch it; the new world starts empty.
TEST_F(CollideWorldTest, ABodyOutlivingTheWorldGoesQuietly)
{
    auto body = std::make_unique<CollideObject>();
    body->SetShape(std::make_unique<CollideShapePoint>(1.0f), 0);
    CollideWorld::Destroy();
    body.reset();  // must not reach the destroyed world
    CollideWorld::Create();
    EXPECT_TRUE(CollideWorld::Get()->GroupList(0).empty());
}

// Groups 6 and -1 lie outside the COLLISION_GROUP_COUNT lists, so neither call lists the body
// anywhere.
TEST_F(CollideWorldTest, GroupsOutsideTheSixListsAreRefused)
{
    CollideObject body;
    body.SetShape(std::make_unique<CollideShapePoint>(1.0f), 6);
    body.SetShape(std::make_unique<CollideShapePoint>(1.0f), -1);
    for (int group = 0; group < COLLISION_GROUP_COUNT; ++group)
        EXPECT_TRUE(CollideWorld::Get()->GroupList(group).empty());
}

// The presenter captures each error box text; the two null SetShape calls give one box each and
// change no state.
TEST_F(CollideWorldTest, NullShapesAreReportedAsOutOfMemoryAndChangeNothing)
{
    ScratchDirectory scratch;
    Log::Open("Log.txt");
    std::vector<std::string> boxes;
    SetErrorBoxPresenter([&](const std::string&, const std::string& text) { boxes.push_back(text); });
    CollideObject body;
    body.SetShape(nullptr, 3);
    EXPECT_TRUE(CollideWorld::Get()->GroupList(3).empty());
    CollideProbe probe;
    probe.SetGroupMask(8);
    probe.SetShape(nullptr);
    EXPECT_EQ(probe.GetShape(), nullptr);
    // Unlike a real shape, a null shape leaves the mask as it was.
    EXPECT_EQ(probe.GetGroupMask(), 8);
    CollideHitList list;
    EXPECT_FALSE(probe.Query(list));
    EXPECT_EQ(boxes, (std::vector<std::string>(2, "メモリが不足しています。")));
    // Presenter and quit flag are reset so later tests don't see them.
    SetErrorBoxPresenter(nullptr);
    platform::ClearQuit();
}

// Defaults are mask -1, flags 0 and enabled; setting a shape puts mask and flags back to these
// defaults.
TEST_F(CollideWorldTest, ProbeShapeResetsMaskAndFlags)
{
    CollideProbe probe;
    EXPECT_EQ(probe.GetGroupMask(), -1);
    EXPECT_EQ(probe.GetResultFlags(), 0);
    EXPECT_TRUE(probe.IsEnabled());
    probe.SetGroupMask(36);
    probe.SetResultFlags(3);
    probe.SetShape(std::make_unique<CollideShapePoint>(1.0f));
    EXPECT_EQ(probe.GetGroupMask(), -1);
    EXPECT_EQ(probe.GetResultFlags(), 0);
}

// With no world, Query reports no hit and leaves the push point untouched.
TEST_F(CollideWorldTest, WithoutAWorldProbesFindNothing)
{
    CollideWorld::Destroy();
    auto probe = PointProbe({0, 0}, 1);
    CollideHitList list;
    list.push_point = kPushSentinel;
    EXPECT_FALSE(probe->Query(list));
    ExpectVec2(list.push_point, kPushSentinel);
}

// A listener that tries to change the world while a query runs.
class MeddlingListener final : public CollideObjectListener {
public:
    explicit MeddlingListener(std::function<void()> meddle) : meddle_(std::move(meddle)) {}
    // Runs the meddling action, then accepts, so the query continues past it.
    bool Accept(const CollideInfo&) override
    {
        meddle_();
        return true;
    }

private:
    std::function<void()> meddle_;
};

// A circle of radius 1 at the origin, listed in the world in the group that is given.
std::unique_ptr<CollideObject> ListedBody(int group)
{
    auto body = std::make_unique<CollideObject>();
    body->SetShape(std::make_unique<CollideShapePoint>(1.0f), group);
    return body;
}

// The same body, not listed in the world.
std::unique_ptr<CollideObject> UnlistedBody(int group)
{
    // Built through ListedBody then removed, so the shape is set but the body is in no list.
    std::unique_ptr<CollideObject> body = ListedBody(group);
    CollideWorld::Get()->Remove(body.get());
    return body;
}

// Adding to the group being scanned dies in debug builds; in release builds it is refused and
// group 3 keeps only the original body.
TEST_F(CollideWorldTest, AddingToTheGroupBeingScannedIsRefused)
{
    // The threadsafe style runs the death test in a freshly started child process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    std::unique_ptr<CollideObject> body = ListedBody(3);
    std::unique_ptr<CollideObject> newcomer = UnlistedBody(3);
    MeddlingListener meddler([&] { CollideWorld::Get()->Add(newcomer.get()); });
    body->SetListener(&meddler);
    auto probe = PointProbe({0, 0}, 1);
    CollideHitList list;
    EXPECT_DEBUG_DEATH(probe->Query(list), "added outside the scan of their group");
#ifdef NDEBUG
    EXPECT_EQ(CollideWorld::Get()->GroupList(3), (std::vector<CollideObject*>{body.get()}));
#endif
}

// Groups are scanned from 0 upward, so during group 3 a body added to group 0 is listed but never
// tested, while group 5 is still to come.
TEST_F(CollideWorldTest, BodiesAddedToOtherGroupsDuringAQueryAreKeptAndScannedWhenTheirGroupComes)
{
    std::unique_ptr<CollideObject> body = ListedBody(3);
    std::unique_ptr<CollideObject> scanned_before = UnlistedBody(0);
    std::unique_ptr<CollideObject> scanned_after = UnlistedBody(5);
    MeddlingListener meddler([&] {
        CollideWorld::Get()->Add(scanned_before.get());
        CollideWorld::Get()->Add(scanned_after.get());
    });
    body->SetListener(&meddler);
    auto probe = PointProbe({0, 0}, 1);
    CollideHitList list;
    ASSERT_TRUE(probe->Query(list));

    EXPECT_EQ(CollideWorld::Get()->GroupList(0), (std::vector<CollideObject*>{scanned_before.get()}));
    EXPECT_EQ(CollideWorld::Get()->GroupList(5), (std::vector<CollideObject*>{scanned_after.get()}));
    std::vector<int> found;
    for (const CollideHit& hit : list)
        found.push_back(hit.group);
    EXPECT_EQ(found, (std::vector<int>{3, 5})) << "group 0 was scanned before its body came";
}

// A group-5 body freed while group 3 is scanned leaves its list at once, so only the meddler and
// `stays` are hit.
TEST_F(CollideWorldTest, RemovingFromAnotherGroupDuringAQueryTakesTheBodyOutAtOnce)
{
    std::unique_ptr<CollideObject> meddling = ListedBody(3);
    std::unique_ptr<CollideObject> doomed = ListedBody(5);
    std::unique_ptr<CollideObject> stays = ListedBody(5);
    MeddlingListener meddler([&] { doomed.reset(); });
    meddling->SetListener(&meddler);
    auto probe = PointProbe({0, 0}, 1);
    CollideHitList list;
    ASSERT_TRUE(probe->Query(list));
    EXPECT_EQ(list.Size(), 2u) << "the removed body is not offered when its group comes";
    EXPECT_EQ(CollideWorld::Get()->GroupList(5), (std::vector<CollideObject*>{stays.get()}));
}

// Freeing a body of the group being scanned dies in debug builds; release builds leave only the
// meddler listed.
TEST_F(CollideWorldTest, RemovingDuringAQueryLeavesNoFreedBodyListed)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto doomed = std::make_unique<CollideObject>();
    doomed->SetShape(std::make_unique<CollideShapePoint>(1.0f), 3);
    CollideObject meddling;
    meddling.SetShape(std::make_unique<CollideShapePoint>(1.0f), 3);
    MeddlingListener meddler([&] { doomed.reset(); });
    meddling.SetListener(&meddler);
    auto probe = PointProbe({0, 0}, 1);
    // Only group 3 is searched.
    probe->SetGroupMask(1 << 3);
    CollideHitList list;
    EXPECT_DEBUG_DEATH(probe->Query(list), "removed outside the scan of their group");
#ifdef NDEBUG
    EXPECT_EQ(CollideWorld::Get()->GroupList(3), (std::vector<CollideObject*>{&meddling}));
#endif
}

// Insert keeps ascending distance with equal distances in insertion order: -3 (6), 0 (1), 0.5 (3),
// then the three 1s as 0, 2, 5, and FLT_MAX (4) last.
TEST(CollideHitList, EqualDistancesKeepTheOrderFound)
{
    CollideHitList list;
    const float distances[] = {1, 0, 1, 0.5f, FLT_MAX, 1, -3};
    for (int i = 0; i < 7; ++i) {
        CollideHit hit;
        hit.distance = distances[i];
        hit.sub_shape = i;
        list.Insert(hit);
    }
    std::vector<int> order;
    for (const CollideHit& hit : list)
        order.push_back(hit.sub_shape);
    EXPECT_EQ(order, (std::vector<int>{6, 1, 3, 0, 2, 5, 4}));
}

// NaN is placed after the hits already present (1, then 2); the later distance 3 still goes after
// it, so nothing is dropped.
TEST(CollideHitList, ANaNDistanceGoesLastAndLosesNoHit)
{
    CollideHitList list;
    const float distances[] = {2, 1, NAN, 3};
    for (int i = 0; i < 4; ++i) {
        CollideHit hit;
        hit.distance = distances[i];
        hit.sub_shape = i;
        list.Insert(hit);
    }
    ASSERT_EQ(list.Size(), 4u);
    EXPECT_EQ(list[0].sub_shape, 1);
    EXPECT_EQ(list[1].sub_shape, 0);
    EXPECT_TRUE(std::isnan(list[2].distance));
    EXPECT_EQ(list[3].sub_shape, 3);
}

// The contact transform is translated to the contact with its +y axis (m[3], m[4]) along the
// normal; the reverse points that axis against the normal and negates the first row.
TEST(CollideHit, ContactTransformsStandOnTheContactAlongTheNormal)
{
    CollideHit hit;
    hit.contact = Vec2(5, 6);
    hit.normal = Vec2(-1, 0);
    const Matrix out = hit.ContactTransform();
    EXPECT_EQ(out.m[6], 5);
    EXPECT_EQ(out.m[7], 6);
    EXPECT_NEAR(out.m[3], -1, 1e-6);
    EXPECT_NEAR(out.m[4], 0, 1e-6);
    const Matrix in = hit.ReverseContactTransform();
    EXPECT_EQ(in.m[6], 5);
    EXPECT_EQ(in.m[7], 6);
    EXPECT_NEAR(in.m[3], 1, 1e-6);
    EXPECT_NEAR(in.m[4], 0, 1e-6);
    EXPECT_EQ(in.m[0], -out.m[0]);
    EXPECT_EQ(in.m[1], -out.m[1]);
}

// The first argument picks probe (red shades) or body (grey), the second whether it was hit; every
// colour is fully opaque.
TEST(CollideWorldColors, ProbesRedBodiesGreyAndPinkWhenHit)
{
    EXPECT_EQ(CollideWorld::DebugColor(true, true).Argb(), 0xFFFF0000u);
    EXPECT_EQ(CollideWorld::DebugColor(true, false).Argb(), 0xFF800000u);
    EXPECT_EQ(CollideWorld::DebugColor(false, true).Argb(), 0xFFFFC0C0u);
    EXPECT_EQ(CollideWorld::DebugColor(false, false).Argb(), 0xFF808080u);
}

}  // namespace
