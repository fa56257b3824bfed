/*
 * Checks what IndicateData reads from an indicator XML file. It reads the sprite, the open and
 * close animation names, the position and the open flag, plus Marker, Spin and LineGraph entries
 * looked up by bone. The first test reads the sample gauge fixture. The second writes XML texts
 * through the fixture's LoadIndicateText to pin down defaults, element names in any letter case,
 * which of several entries for one bone is kept, and the result for a bare or missing file.
 */
#include "presentation/hud/indicate_data.h"

#include <gtest/gtest.h>

#include "engine/core/angle.h"
#include "tests/unit/presentation/hud/indicate_fixture.h"

namespace {

using IndicateDataTest = IndicateTest;

TEST_F(IndicateDataTest, TheSampleGaugeHoldsItsSpriteAnimationsAndEntries)
{
    const IndicateData* gauge = Gauge();
    ASSERT_NE(gauge, nullptr);
    EXPECT_EQ(gauge->GetSprite(), ShortKey("Gauge"));
    // The sprite key found in the file also names a sprite frame that the data itself holds.
    ASSERT_NE(gauge->FindSpriteFrame(gauge->GetSprite()), nullptr);
    EXPECT_EQ(gauge->GetOpenAnime(), ShortKey("Open"));
    EXPECT_EQ(gauge->GetCloseAnime(), ShortKey("Close"));
    EXPECT_EQ(gauge->GetPos(), Vec2(40, 400));
    EXPECT_TRUE(gauge->IsInitOpen());

    const IndicateMarkerData* marker = gauge->FindMarker("Marker");
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->min, Vec2(0, 4));
    EXPECT_EQ(marker->max, Vec2(128, 4));
    const IndicateSpinData* spin = gauge->FindSpin("Needle");
    ASSERT_NE(spin, nullptr);
    // Spin limits are written in degrees in the file and stored in radians.
    EXPECT_FLOAT_EQ(spin->min, -90 * kDegreesToRadians);
    EXPECT_FLOAT_EQ(spin->max, 90 * kDegreesToRadians);
    const IndicateLineGraphData* graph = gauge->FindLineGraph("Graph");
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(graph->piece, ShortKey("Graph"));
    EXPECT_EQ(graph->color_min, Color(0, 255, 0, 255));
    EXPECT_EQ(graph->time_max, 60);
    EXPECT_EQ(graph->time_axis, Vec2(120, 0));
    EXPECT_EQ(graph->separate_piece, ShortKey("Mark"));
    ASSERT_NE(gauge->FindPiece("Mark"), nullptr);
    // The "Mark" piece points at a texture key that the same data can resolve.
    EXPECT_NE(gauge->FindTexture(gauge->FindPiece("Mark")->GetTextureKey()), nullptr);
    // "Needle" is a spin entry, so looking it up as a marker finds nothing; each kind of entry has
    // its own table.
    EXPECT_EQ(gauge->FindMarker("Needle"), nullptr);
}

TEST_F(IndicateDataTest, ReadsDefaultsFirstEntriesAndAnyChildNames)
{
    // Element names are matched regardless of letter case: "indicate" and "MARKER" are both read.
    // Child element names under a list (A, B, Any, G) do not matter; only their Bone attribute
    // keys the entry.
    const IndicateData* data = LoadIndicateText("Entries.xml", R"(<?xml version="1.0"?>
        <Root>
          <indicate OpenAnime="OpeningLong" InitOpen="" />
          <MARKER>
            <A Bone="Bar" Min="1,2" Max="3" />
            <B Bone="Bar" Min="9,9" Max="9,9" />
          </MARKER>
          <Spin><Any Bone="Dial" Max="180" /></Spin>
          <LineGraph><G Bone="Plot" Divide="100000" Blend="add" /></LineGraph>
          <Marker><C Bone="Late" /></Marker>
        </Root>)");
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->GetSprite(), ShortKey());
    // A ShortKey keeps the first seven characters, so "OpeningLong" is read as "Opening".
    EXPECT_EQ(data->GetOpenAnime(), ShortKey("Opening"));
    EXPECT_FALSE(data->IsInitOpen()) << "an empty InitOpen is not \"true\"";
    ASSERT_NE(data->FindMarker("Bar"), nullptr);
    EXPECT_EQ(data->FindMarker("Bar")->min, Vec2(1, 2)) << "the first entry of a bone stays";
    // Max gives only one component, "3", so the missing y reads as 0.
    EXPECT_EQ(data->FindMarker("Bar")->max, Vec2(3, 0));
    EXPECT_EQ(data->FindMarker("Late"), nullptr) << "only the first Marker list is read";
    ASSERT_NE(data->FindSpin("Dial"), nullptr);
    // With no Min attribute, a spin's lower limit is 0.
    EXPECT_FLOAT_EQ(data->FindSpin("Dial")->min, 0);
    EXPECT_FLOAT_EQ(data->FindSpin("Dial")->max, 180 * kDegreesToRadians);
    const IndicateLineGraphData* graph = data->FindLineGraph("Plot");
    ASSERT_NE(graph, nullptr);
    // A Divide of 100000 is held down to kMaxDivide.
    EXPECT_EQ(graph->divide, IndicateLineGraphData::kMaxDivide);
    // The Blend value is read regardless of letter case: "add" gives BLEND_ADD.
    EXPECT_EQ(graph->blend, BLEND_ADD);
    // A colour left out of a line graph entry defaults to opaque white.
    EXPECT_EQ(graph->color_max, Color(255, 255, 255, 255));
    EXPECT_EQ(graph->separate_color, Color(255, 255, 255, 255));

    const IndicateData* bare = LoadIndicateText("Bare.xml", "<Root />");
    ASSERT_NE(bare, nullptr);
    EXPECT_TRUE(bare->IsInitOpen()) << "without an Indicate element the indicator starts open";
    // A path with no file behind it yields no data at all, not an empty one.
    EXPECT_EQ(LoadIndicate((folder_.Path() / "Missing.xml").string()), nullptr);
}

}  // namespace
