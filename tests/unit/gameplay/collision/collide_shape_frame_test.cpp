/*
 * Checks a collide shape built from a sprite frame: it makes one sub-shape per bone with a Collide
 * entry, keyed by the bone's index and placed by the bone's position. The tests cover the
 * outward-rounded union box, the choice of the nearest sub-shape when several are hit, the bone
 * index and group a world query reports, and the debug drawing of every sub-shape. The fixture's
 * Load reads the XML into a SpriteFrameFile through its ResourceManager and starts the sprite at a
 * root placement, which each test must call before building the shape.
 */
#include "gameplay/collision/collide_shape_frame.h"

#include <memory>
#include <string>

#include "engine/core/xml_element.h"
#include "engine/core/xml_reader.h"
#include "engine/graphics/draw_list.h"
#include "gameplay/collision/collide_object.h"
#include "gameplay/collision/collide_probe.h"
#include "gameplay/collision/collide_shape_line.h"
#include "gameplay/collision/collide_shape_point.h"
#include "gameplay/collision/collide_world.h"
#include "presentation/resource/resource_manager.h"
#include "presentation/sprite_frame/sprite_frame.h"
#include "presentation/sprite_frame/sprite_frame_file.h"
#include "tests/unit/gameplay/collision/collide_test_support.h"

namespace {

// Dummy bones at offsets from the root; Plain has no collide entry and no picture, and Twin
// repeats Body's circle.
const char* const kCollidingFrame = R"(<SpriteFrame>
  <Bone>
    <Bone Name="Body" Pos="0,0" />
    <Bone Name="Arm" Pos="10,0" />
    <Bone Name="Shield" Pos="0,10" />
    <Bone Name="Plain" Pos="30,30" />
    <Bone Name="Twin" Pos="0,0" />
  </Bone>
  <Collide>
    <Point Bone="Body" Radius="2" />
    <Line Bone="Arm" Length="5" Width="1" />
    <Rect Bone="Shield" Rect="-2,-1,2,1" />
    <Point Bone="Twin" Radius="2" />
  </Collide>
</SpriteFrame>)";

const char* const kPlainFrame = R"(<SpriteFrame><Bone><Bone Name="A" /><Bone Name="B" Pos="5,5" /></Bone></SpriteFrame>)";

class CollideShapeFrameTest : public ::testing::Test {
protected:
    void Load(const char* text, Vec2 root)
    {
        XmlElement document;
        XmlReader reader(document);
        ASSERT_TRUE(reader.Feed(text));
        file_.Read(document, manager_);
        sprite_.Init(&file_, Placement(root));
    }

    ResourceManager manager_;
    SpriteFrameFile file_;
    SpriteFrame sprite_;
};

TEST_F(CollideShapeFrameTest, OneSubShapePerBoneWithAnEntry)
{
    Load(kCollidingFrame, {100.5f, 100.5f});
    CollideShapeFrame frame(sprite_);
    const auto& subs = frame.SubShapes();
    // The keys are bone indexes, so Plain, bone 3, leaves a gap between Shield, 2, and Twin, 4.
    ASSERT_EQ(subs.size(), 4u);
    EXPECT_EQ(subs.at(0)->GetType(), COLLIDE_SHAPE_POINT);
    EXPECT_EQ(subs.at(1)->GetType(), COLLIDE_SHAPE_LINE);
    EXPECT_EQ(subs.at(2)->GetType(), COLLIDE_SHAPE_RECT);
    EXPECT_EQ(subs.count(3), 0u);
    EXPECT_EQ(subs.at(4)->GetType(), COLLIDE_SHAPE_POINT);
    const auto& arm = static_cast<const CollideShapeLine&>(*subs.at(1));
    // The arm bone is 10 right of the root at 100.5, and its length of 5 runs down to y 105.5.
    ExpectVec2(arm.GetStartPoint(), {110.5f, 100.5f});
    ExpectVec2(arm.GetEndPoint(), {110.5f, 105.5f});
    EXPECT_EQ(arm.GetRadius(), 1);
    // The sub-shapes hold the placed points, while the frame's own position stays at the origin.
    EXPECT_EQ(frame.GetPosition(), Vec2(0, 0));
}

TEST_F(CollideShapeFrameTest, TheBoxIsTheUnionRoundedOutward)
{
    Load(kCollidingFrame, {100.5f, 100.5f});
    CollideShapeFrame frame(sprite_);
    // The circles reach 98.5, the arm 111.5 and the shield 111.5.
    EXPECT_EQ(frame.GetBox(), Rect(98, 98, 112, 112));
    // A probe touching the arm on the box's fractional right edge still hits.
    auto probe = MakePointProbe({113, 102.5f}, 1.5f);
    CollideHit hit;
    ASSERT_TRUE(frame.Test(hit, *probe, nullptr));
    EXPECT_EQ(hit.sub_shape, 1);
    // The probe's centre at x 113 is 1.5 from the arm's surface at 110.5 + 1 = 111.5, and the
    // probe's radius is 1.5, so it just touches.
    EXPECT_EQ(hit.distance, 1.5f);
    ExpectVec2(hit.contact, {111.5f, 102.5f});
    ExpectVec2(hit.normal, {1, 0});
}

TEST_F(CollideShapeFrameTest, ReportsTheNearestBoneAndTheLowerOneOnTies)
{
    Load(kCollidingFrame, {100.5f, 100.5f});
    CollideShapeFrame frame(sprite_);
    struct Case {
        const char* name;
        Vec2 at;
        float radius;
        int bone;
        float distance;
    } const cases[] = {
        {"the shield is nearer than the body", {100.5f, 105.5f}, 4, 2, 4},
        {"body and twin tie: the lower bone stays", {100.5f, 96.5f}, 2, 0, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto probe = MakePointProbe(c.at, c.radius);
        CollideHit hit;
        ASSERT_TRUE(frame.Test(hit, *probe, nullptr));
        EXPECT_EQ(hit.sub_shape, c.bone);
        EXPECT_EQ(hit.distance, c.distance);
    }
}

TEST_F(CollideShapeFrameTest, AWorldHitNamesTheBone)
{
    Load(kCollidingFrame, {100.5f, 100.5f});
    CollideWorld::Create();
    {
        CollideObject body;
        body.SetShape(std::make_unique<CollideShapeFrame>(sprite_), 5);
        auto probe = MakePointProbe({100.5f, 105.5f}, 4);
        CollideHitList list;
        ASSERT_TRUE(probe->Query(list));
        ASSERT_EQ(list.Size(), 1u);
        // The hit names the shield's bone index, 2, and the group the body was given with
        // SetShape.
        EXPECT_EQ(list[0].sub_shape, 2);
        EXPECT_EQ(list[0].group, 5);
    }
    CollideWorld::Destroy();
}

TEST_F(CollideShapeFrameTest, PlacingFollowsTheBones)
{
    Load(kCollidingFrame, {100.5f, 100.5f});
    CollideShapeFrame frame(sprite_);
    sprite_.SetBonePosition("Body", 50, 0);
    const Matrix ignored = Placement({-1000, -1000});
    // The matrix is ignored: the sub-shapes keep following the bones, so the body sits at 100.5 +
    // 50 = 150.5.
    frame.SetMatrix(&ignored);
    EXPECT_EQ(frame.SubShapes().at(0)->GetPosition(), Vec2(150.5f, 100.5f));
    // The body's circle now reaches 152.5, which rounds out to 153.
    EXPECT_EQ(frame.GetBox(), Rect(98, 98, 153, 112));
}

TEST_F(CollideShapeFrameTest, WithoutEntriesItNeverHits)
{
    Load(kPlainFrame, {0, 0});
    CollideShapeFrame frame(sprite_);
    EXPECT_TRUE(frame.SubShapes().empty());
    EXPECT_EQ(frame.GetBox(), Rect());
    auto probe = MakePointProbe({0, 0}, 5);
    CollideHit hit;
    EXPECT_FALSE(frame.Test(hit, *probe, nullptr));
}

TEST_F(CollideShapeFrameTest, DrawsEverySubShape)
{
    Load(kCollidingFrame, {0, 0});
    CollideShapeFrame frame(sprite_);
    DrawList list;
    frame.DrawDebug(Color::FromArgb(0xFF808080));
    // One outline per sub-shape, four in all.
    EXPECT_EQ(list.Size(), 4u);
}

}  // namespace
