/*
 * Checks the collision world's debug outlines: with draw_shapes set, each probe query and each
 * body queue an outline coloured by hit or miss. FakeGraphics in fake_ records what the graphics
 * manager draws when its frame ends. The fixture creates the CollideWorld singleton in SetUp and
 * destroys it in TearDown, so no test inherits bodies, probes or hit marks from another. As the
 * tests show, a probe queues its outline at each query, while a body's outline comes from
 * CollideWorld::EndFrame, and the recording device keeps the draws of every frame.
 */
#include <memory>
#include <vector>

#include "engine/graphics/draw_list.h"
#include "engine/graphics/shape.h"
#include "gameplay/collision/collide_hit.h"
#include "gameplay/collision/collide_object.h"
#include "gameplay/collision/collide_probe.h"
#include "gameplay/collision/collide_shape_line.h"
#include "gameplay/collision/collide_shape_point.h"
#include "gameplay/collision/collide_shape_rect.h"
#include "gameplay/collision/collide_world.h"
#include "tests/support/graphics_test_support.h"
#include "tests/support/scratch_directory.h"
#include "tests/unit/gameplay/collision/collide_test_support.h"

namespace {

std::unique_ptr<CollideObject> BodyAt(Vec2 at, int group = 3)
{
    auto body = std::make_unique<CollideObject>();
    body->SetShape(std::make_unique<CollideShapePoint>(1.0f), group);
    const Matrix placement = Placement(at);
    body->SetMatrix(&placement);
    return body;
}

// The colour of every outline drawn, in drawing order.
std::vector<std::uint32_t> DrawnColors(const platform::RecordingDrawDevice& device)
{
    std::vector<std::uint32_t> colors;
    for (const auto& draw : device.Draws())
        colors.push_back(draw.vertices.empty() ? 0 : draw.vertices[0].argb);
    return colors;
}

class CollideDebugDrawTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CollideWorld::Create();
        CollideWorld::Get()->draw_shapes = true;
    }
    void TearDown() override { CollideWorld::Destroy(); }

    ScratchDirectory scratch_;  // the graphics manager logs into the working directory
    FakeGraphics fake_;
};

constexpr std::uint32_t kWhite = 0xFFFFFFFF;

TEST_F(CollideDebugDrawTest, ABodyHitTwiceIsDrawnOnceAboveTheGame)
{
    auto hit_body = BodyAt({0, 1});
    auto missed_body = BodyAt({50, 50}, 5);
    // Both probes are 1 away from the body at (0, 1), within their summed radii of 2, so both hit
    // it, while the body at (50, 50) is out of reach.
    auto first = MakePointProbe({0, 0}, 1);
    auto second = MakePointProbe({0, 2}, 1);
    CollideHitList first_hits;
    CollideHitList second_hits;
    ASSERT_TRUE(first->Query(first_hits));
    ASSERT_TRUE(second->Query(second_hits));
    CollideWorld::Get()->EndFrame();
    Tov::ShapeCircle game_drawing;
    // One below the debug priority, so the game's white circle is drawn before every outline.
    game_drawing.SetPriority(CollideShape::kDebugPriority - 1);
    game_drawing.SetColor(Color::FromArgb(kWhite));
    game_drawing.QueueCircle(0, 0, 5);

    fake_.graphics->EndFrame();

    // Game drawing first, then both probe hits, the body hit twice with a single outline, and the
    // missed body.
    EXPECT_EQ(DrawnColors(*fake_.device), (std::vector<std::uint32_t>{kWhite, CollideWorld::kProbeHitColor,
        CollideWorld::kProbeHitColor, CollideWorld::kBodyHitColor, CollideWorld::kBodyMissColor}));

    // The hit marks are gone: the next frame draws both bodies grey.
    CollideWorld::Get()->EndFrame();
    fake_.graphics->EndFrame();
    // The device still holds the first frame's five draws, so the second frame adds indexes 5 and
    // 6, one per body and none for the probes, which were not queried again.
    EXPECT_EQ(DrawnColors(*fake_.device).size(), 7u);
    EXPECT_EQ(DrawnColors(*fake_.device)[5], CollideWorld::kBodyMissColor);
    EXPECT_EQ(DrawnColors(*fake_.device)[6], CollideWorld::kBodyMissColor);
}

TEST_F(CollideDebugDrawTest, AProbeThatHitsNothingIsDrawnDarkRedEvenWithAnEmptyMask)
{
    auto body = BodyAt({0, 1});
    auto probe = MakePointProbe({0, 0}, 1);
    // A mask of 0 matches no group, so the query misses, yet the probe is still drawn in the miss
    // colour.
    probe->SetGroupMask(0);
    CollideHitList list;
    EXPECT_FALSE(probe->Query(list));
    fake_.graphics->EndFrame();
    EXPECT_EQ(DrawnColors(*fake_.device), (std::vector<std::uint32_t>{CollideWorld::kProbeMissColor}));
}

TEST_F(CollideDebugDrawTest, AProbeDeletedAfterItsQueriesLeavesNothingToDraw)
{
    auto body = BodyAt({0, 1});
    auto probe = MakePointProbe({0, 0}, 1);
    CollideHitList first;
    CollideHitList second;
    probe->Query(first);
    probe->Query(second);
    // Each query queues one outline, and resetting the probe takes both back out of the draw list
    // before the frame ends.
    EXPECT_EQ(fake_.graphics->GetDrawList()->Size(), 2u);
    probe.reset();
    EXPECT_EQ(fake_.graphics->GetDrawList()->Size(), 0u);
    fake_.graphics->EndFrame();
    EXPECT_TRUE(DrawnColors(*fake_.device).empty());
}

TEST_F(CollideDebugDrawTest, NothingIsDrawnWithTheSwitchOff)
{
    CollideWorld::Get()->draw_shapes = false;
    auto body = BodyAt({0, 1});
    auto probe = MakePointProbe({0, 0}, 1);
    CollideHitList list;
    // The query still reports its hit; only the drawing and the body's hit mark are skipped.
    EXPECT_TRUE(probe->Query(list));
    CollideWorld::Get()->EndFrame();
    fake_.graphics->EndFrame();
    EXPECT_TRUE(DrawnColors(*fake_.device).empty());
    EXPECT_FALSE(body->WasHitThisFrame());
}

TEST_F(CollideDebugDrawTest, OutlinesTraceEachShape)
{
    CollideShapePoint circle(2);
    const Matrix at = Placement({10, 20});
    circle.SetMatrix(&at);
    CollideShapeLine line(0, 10, 2);
    line.SetMatrix(&at);
    CollideShapeRect rect(Rect(-1, -2, 3, 4));
    rect.SetMatrix(&at);
    circle.DrawDebug(Color::FromArgb(0xFF000001));
    line.DrawDebug(Color::FromArgb(0xFF000002));
    rect.DrawDebug(Color::FromArgb(0xFF000003));
    fake_.graphics->EndFrame();
    const auto draws = fake_.device->Draws();
    ASSERT_EQ(draws.size(), 3u);
    // The circle starts below its centre.
    ASSERT_EQ(draws[0].vertices.size(), 17u);
    // The circle's first vertex is its centre (10, 20) moved down by its radius of 2.
    EXPECT_FLOAT_EQ(draws[0].vertices[0].x, 10);
    EXPECT_FLOAT_EQ(draws[0].vertices[0].y, 22);
    // The line is 2 wide on each side of (10, 20)-(10, 30).
    ASSERT_EQ(draws[1].vertices.size(), 7u);
    // The line from (10, 20) to (10, 30) with a half width of 2 reaches y 18 above its start and y
    // 32 below its end.
    EXPECT_EQ(draws[1].vertices[1].x, 10);
    EXPECT_EQ(draws[1].vertices[1].y, 18);
    EXPECT_EQ(draws[1].vertices[4].y, 32);
    // The rectangle closes through its four corners.
    ASSERT_EQ(draws[2].vertices.size(), 5u);
    // The rect's edges -1..3 and -2..4 moved by (10, 20) give x 9..13 and y 18..24, with the first
    // corner repeated to close it.
    const Vec2 corners[] = {{9, 18}, {13, 18}, {13, 24}, {9, 24}, {9, 18}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(draws[2].vertices[static_cast<std::size_t>(i)].x, corners[i].x);
        EXPECT_EQ(draws[2].vertices[static_cast<std::size_t>(i)].y, corners[i].y);
    }
    // Each outline keeps the colour it was drawn with, in drawing order.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(draws[static_cast<std::size_t>(i)].vertices[0].argb, 0xFF000001u + static_cast<unsigned>(i));
}

}  // namespace
