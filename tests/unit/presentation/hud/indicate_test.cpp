/*
 * Exercises Indicate, which builds a sprite frame from IndicateData and takes per-bone overrides:
 * marker positions, spin angles, direct positions and scales. It also takes line graphs and texts,
 * and all of these reach the bone matrices at the next Update. Most tests build an indicator over
 * the fixture's dummy sprite with Dummies, which places it at Pos 10,20 with two texture pieces,
 * and set it up through Make. Later tests cover open and close animations, when Close(true) counts
 * as finished, and IndicateManager's single indicator per name with deferred removal.
 */
#include "presentation/hud/indicate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/angle.h"
#include "engine/graphics/draw_list.h"
#include "engine/input/config.h"
#include "presentation/hud/indicate_manager.h"
#include "presentation/sprite_frame/sprite_frame.h"
#include "presentation/sprite_frame/sprite_frame_bone.h"
#include "presentation/sprite_frame/sprite_frame_bone_font.h"
#include "tests/unit/presentation/hud/indicate_fixture.h"

namespace {

// One full turn in radians; a spin with no entry turns its bone by t * kTurn, so t = 0.25 gives
// kTurn / 4.
constexpr float kTurn = 6.2831855f;

// Where a bone stands in its parent's space, from its local matrix.
Vec2 LocalPosition(const Indicate& indicate, const ShortKey& bone)
{
    const Matrix* local = indicate.GetSprite()->GetBoneLocalMatrix(bone);
    // A missing bone gives a far-off point, so a position check fails instead of reading through a
    // null matrix.
    return local ? Vec2(local->m[6], local->m[7]) : Vec2(-1e9f, -1e9f);
}

class IndicateBehaviour : public IndicateTest {
protected:
    // An indicator on the dummy sprite with the given entries and animation names.
    const IndicateData* Dummies(const std::string& entries, const char* open = "", const char* close = "")
    {
        // The sprite path comes from DummySprite, which rewrites the dummy sprite file on each
        // call; empty animation names mean no open or close animation.
        const std::string xml = "<I><Indicate Sprite=\"" + DummySprite() + "\" OpenAnime=\"" + open +
                                "\" CloseAnime=\"" + close + "\" Pos=\"10,20\" />" + entries +
                                "<Tex><Gauge Path=\"tests/fixtures/data/Texture/Gauge.png\" /></Tex>"
                                "<Piece><Rect Name=\"White\" Tex=\"Gauge\" Rect=\"32,0,40,8\" />"
                                "<Rect Name=\"Mark\" Tex=\"Gauge\" Rect=\"40,0,46,4\" /></Piece></I>";
        // Keys differ in their first seven characters, so each file is its own resource.
        return LoadIndicateText("Ind" + std::to_string(100 + ++files_) + ".xml", xml);
    }

    Indicate& Make(const IndicateData* data)
    {
        // Every call sets up the same member indicator, so a test uses the returned reference for
        // one data file at a time.
        indicate_.Setup(data);
        return indicate_;
    }

    std::string BoneText(const ShortKey& bone) const
    {
        const SpriteFrame* sprite = indicate_.GetSprite();
        // The bone is cast to a font bone; any other kind of bone, or one without a text sprite,
        // gives "(no text bone)".
        const auto* font = dynamic_cast<const SpriteFrameBoneFont*>(sprite->GetBone(sprite->FindBone(bone)));
        return font && font->GetSprite() ? font->GetSprite()->text : "(no text bone)";
    }

    // Counter behind the file names Ind101.xml, Ind102.xml and so on.
    int files_ = 0;
    Indicate indicate_;
};

TEST_F(IndicateBehaviour, MarkersMoveBetweenMinAndMaxWithoutClamping)
{
    Indicate& indicate = Make(Dummies(R"(<Marker><M Bone="G1" Min="0,0" Max="100,0" />
                                         <M Bone="Nobody" Min="0,0" Max="1,1" /></Marker>)"));
    struct Case {
        float t;
        Vec2 expected;
    };
    // The position is min + t * (max - min) with no clamping: t 1.5 gives 150 and t -0.25 gives
    // -25 along the 0..100 range.
    const Case cases[] = {{0.5f, {50, 0}}, {1.5f, {150, 0}}, {-0.25f, {-25, 0}}, {0, {0, 0}}, {1, {100, 0}}};
    for (const Case& c : cases) {
        indicate.SetMarker("G1", c.t);
        indicate.Update();
        EXPECT_EQ(LocalPosition(indicate, "G1"), c.expected) << "t " << c.t;
    }
    indicate.SetMarker("G2", 0.5f);
    indicate.SetMarker("Nobody", 0.5f);
    // G2 is a real bone with no marker entry, and "Nobody" has an entry but no bone; neither
    // leaves an override behind.
    EXPECT_EQ(indicate.PositionOverrides().count("G2"), 0u) << "no marker entry: nothing";
    EXPECT_EQ(indicate.PositionOverrides().count("Nobody"), 0u) << "no such bone: nothing";
}

TEST_F(IndicateBehaviour, SpinsTurnBetweenMinAndMaxOrByShareOfATurn)
{
    Indicate& indicate = Make(Dummies(R"(<Spin><S Bone="G1" Min="-90" Max="90" /></Spin>)"));
    struct Case {
        const char* bone;
        float t;
        float expected;  // radians
    };
    // G1's entry maps t onto -90..90 degrees, so 0.5 gives -90 + 0.5 * 180 = 0. G2 has no entry,
    // so t is a share of a full turn.
    const Case cases[] = {
        {"G1", 0.5f, 0.0f},
        {"G1", 1.0f, 90 * kDegreesToRadians},
        {"G1", 0.0f, -90 * kDegreesToRadians},
        {"G2", 0.25f, kTurn / 4},  // no entry: a quarter turn
        {"G2", 0.5f, kTurn / 2},
    };
    for (const Case& c : cases) {
        indicate.SetSpin(c.bone, c.t);
        // The angle override is stored at once, in radians; the bone's matrix shows it only after
        // the Update below.
        EXPECT_FLOAT_EQ(indicate.AngleOverrides().at(c.bone), c.expected) << c.bone << " " << c.t;
        indicate.Update();
        const Matrix* local = indicate.GetSprite()->GetBoneLocalMatrix(c.bone);
        // The local matrix's first column holds the cosine and sine of the bone's angle.
        EXPECT_NEAR(local->m[0], std::cos(c.expected), 1e-4) << c.bone << " " << c.t;
        EXPECT_NEAR(local->m[1], std::sin(c.expected), 1e-4) << c.bone << " " << c.t;
    }
}

TEST_F(IndicateBehaviour, OverridesStayAndReachTheWorldAtTheNextUpdate)
{
    Indicate& indicate = Make(Dummies(""));
    indicate.SetBonePosition("G1", 5, 6);
    indicate.SetBoneScale("G2", 2, 3);
    // Setting a position on an unknown bone is ignored; the scale set on G2 is kept apart from
    // position overrides, so the count stays at 1.
    indicate.SetBonePosition("Nobody", 1, 1);
    EXPECT_EQ(indicate.PositionOverrides().size(), 1u);
    indicate.Update();
    indicate.Update();
    const Matrix* world = indicate.GetSprite()->GetBoneWorldMatrix("G1");
    // The world position is the override (5, 6) added to the indicator's Pos (10, 20).
    EXPECT_EQ(Vec2(world->m[6], world->m[7]), Vec2(15, 26)) << "placed under the indicator's Pos";
    const Matrix* scaled = indicate.GetSprite()->GetBoneLocalMatrix("G2");
    EXPECT_FLOAT_EQ(scaled->m[0], 2);
    EXPECT_FLOAT_EQ(scaled->m[4], 3);
    for (int i = 0; i < 3; ++i)
        indicate.Update();
    // The pointer taken above still reads the same place after three more updates, so an override
    // is not worn away by updates.
    EXPECT_EQ(Vec2(world->m[6], world->m[7]), Vec2(15, 26)) << "an override stays";
}

TEST_F(IndicateBehaviour, AMatrixSetInPlaceOfPosPlacesTheSpriteFrameFromTheNextUpdate)
{
    Indicate& indicate = Make(Dummies(""));
    indicate.SetBonePosition("G1", 5, 6);
    indicate.Update();
    const Matrix* world = indicate.GetSprite()->GetBoneWorldMatrix("G1");
    EXPECT_EQ(Vec2(world->m[6], world->m[7]), Vec2(15, 26)) << "under the file's Pos";
    // The matrix takes the place of the file's Pos: (200 + 5, 300 + 6) = (205, 306) after the next
    // Update.
    indicate.SetMatrix(Matrix::FromPosAngle(Vec2(200, 300), 0));
    EXPECT_EQ(Vec2(world->m[6], world->m[7]), Vec2(15, 26)) << "not before the update";
    indicate.Update();
    EXPECT_EQ(Vec2(world->m[6], world->m[7]), Vec2(205, 306)) << "under the matrix";
    EXPECT_EQ(indicate.GetMatrix().m[6], 200);
}

TEST_F(IndicateBehaviour, LineGraphGeometry)
{
    Indicate& indicate = Make(Dummies(R"(<LineGraph>
        <A Bone="G1" Piece="White" Width="2" TimeMax="100" ValMin="0" ValMax="10" ValAxis="0,-50" TimeAxis="200,0"
           ColorMin="0,0,0,255" ColorMax="200,100,50,255" />
        <B Bone="G2" Piece="White" TimeMax="0" ValMin="5" ValMax="5" ValAxis="0,-50" TimeAxis="100,0"
           ColorMin="10,20,30,255" ColorMax="200,200,200,255" />
        <C Bone="G3" Piece="White" TimeMax="4" ValMin="10" ValMax="0" ValAxis="0,-10" TimeAxis="40,0" />
      </LineGraph>)"));
    struct Case {
        const char* what;
        const char* bone;
        std::vector<float> values;
        std::size_t probe;  // the value looked at
        Vec2 point;          // its place in the bone's space
        float share;
    };
    // A point lies at TimeAxis * index / max(TimeMax, count) plus ValAxis * share, where share is
    // (value - ValMin) / (ValMax - ValMin) held to 0..1. For the first case that is 9 / 100 * 200
    // = 18 and 0.5 * -50 = -25. With 200 values the count exceeds TimeMax, so index 199 lands at
    // 199 / 200 * 200 = 199.
    const std::vector<Case> cases = {
        {"10 values of TimeMax 100 cover a tenth", "G1", std::vector<float>(10, 5.0f), 9, {18, -25}, 0.5f},
        {"200 values cover the whole axis", "G1", std::vector<float>(200, 10.0f), 199, {199, -50}, 1.0f},
        {"below ValMin sits at ValMin", "G1", {-3, 4}, 0, {0, 0}, 0.0f},
        {"above ValMax sits at ValMax", "G1", {-3, 40}, 1, {2, -50}, 1.0f},
        {"a NaN sits at ValMin", "G1", {NAN, 1}, 0, {0, 0}, 0.0f},
        {"an empty range puts every point on the time axis", "G2", {0, 5, 100}, 1, {100 / 3.0f, 0}, 0.0f},
        {"an inverted range: above the lower bound is capped at ValMax", "G3", {20, 5}, 0, {0, -10}, 1.0f},
        {"an inverted range: the lower bound is tested first", "G3", {20, 5}, 1, {10, 0}, 0.0f},
    };
    for (const Case& c : cases) {
        // G2's TimeMax of 0 spreads its three values over the count, so index 1 lands at 1 / 3 *
        // 100, and its empty range gives share 0. G3's inverted range treats 5, below ValMin 10,
        // as share 0 before any upper cap applies, while 20 is capped at share 1.
        indicate.SetLineGraph(c.bone, c.values, nullptr);
        const LineGraph& graph = indicate.LineGraphs().at(c.bone);
        const Vec2 point = graph.LocalPoint(c.probe);
        EXPECT_NEAR(point.x, c.point.x, 1e-4) << c.what;
        EXPECT_NEAR(point.y, c.point.y, 1e-4) << c.what;
        EXPECT_FLOAT_EQ(graph.Share(c.probe), c.share) << c.what;
    }
}

TEST_F(IndicateBehaviour, LineGraphRibbonColoursMarksAndSmallCounts)
{
    Indicate& indicate = Make(Dummies(R"(<LineGraph>
        <A Bone="G1" Piece="White" Width="2" Divide="3" TimeMax="4" ValMin="0" ValMax="10" ValAxis="0,-40"
           TimeAxis="40,0" ColorMin="0,0,0,255" ColorMax="200,100,50,255" Phase="7" Blend="ADD"
           SeparatePiece="Mark" SeparateColor="255,0,0,128" />
      </LineGraph>)"));
    // One update before measuring, so the count below is what the sprite frame draws by itself.
    indicate.Update();
    DrawList list;
    indicate.Draw(Matrix());
    const std::size_t bones = list.Size();  // what the sprite frame draws itself
    list.Clear();

    // An empty value list draws nothing beyond the sprite frame.
    indicate.SetLineGraph("G1", {}, nullptr);
    indicate.Draw(Matrix());
    EXPECT_EQ(list.Size(), bones) << "no values: nothing drawn";
    list.Clear();
    // A single value makes no ribbon, since a ribbon needs two points.
    indicate.SetLineGraph("G1", {5}, nullptr);
    EXPECT_EQ(indicate.LineGraphs().at("G1").GetRibbon(), nullptr) << "one value: no ribbon";
    indicate.Draw(Matrix());
    EXPECT_EQ(list.Size(), bones);
    list.Clear();

    const std::vector<int> separators = {2};
    // Divide 3 becomes the ribbon's subdivisions, Phase 7 its priority and Blend "ADD" its blend
    // mode. The one separator at index 2 makes one mark.
    indicate.SetLineGraph("G1", {0, 5, 10}, &separators);
    const LineGraph& graph = indicate.LineGraphs().at("G1");
    ASSERT_NE(graph.GetRibbon(), nullptr);
    EXPECT_EQ(graph.GetRibbon()->GetPointCount(), 3);
    EXPECT_EQ(graph.GetRibbon()->GetSubdivisions(), 3);
    EXPECT_EQ(graph.GetRibbon()->GetPriority(), 7);
    EXPECT_EQ(graph.GetRibbon()->GetBlendMode(), BLEND_ADD);
    ASSERT_EQ(graph.GetMarks().size(), 1u);
    indicate.Draw(Matrix());
    // Two draws beyond the sprite frame's own: the ribbon and one mark.
    EXPECT_EQ(list.Size(), bones + 2) << "the ribbon and one mark";
    list.Clear();

    // The ribbon's first pair is coloured ColorMin, its last ColorMax; the middle value is
    // half-way, truncated per channel.
    const auto vertices = graph.GetRibbon()->GetVertices();
    EXPECT_EQ(vertices.front().diffuse, Color(0, 0, 0, 255));
    EXPECT_EQ(vertices.back().diffuse, Color(200, 100, 50, 255));
    EXPECT_EQ(vertices[2 * 4].diffuse, Color(100, 50, 25, 255)) << "point 1 starts segment 1";
    // The mark, 6 x 4, is centred on the middle of the value axis at sample 2 of 4, under
    // the bone at the indicator's Pos (10, 20).
    const auto& mark = graph.GetMarks()[0]->GetVertices();
    // x is 10 (Pos) + 2 / 4 * 40 (sample 2 on the time axis) - 6 / 2 (half the mark's width). y is
    // 20 (Pos) + (-40) / 2 (middle of the value axis) - 4 / 2 (half its height).
    EXPECT_FLOAT_EQ(mark[0].x, Tov::SnapToPixel(10 + 20 - 3));
    EXPECT_FLOAT_EQ(mark[0].y, Tov::SnapToPixel(20 - 20 - 2));
    EXPECT_EQ(mark[0].diffuse, Color(255, 0, 0, 128));

    // Without separators the stored ones stay; another count makes new marks.
    indicate.SetLineGraph("G1", {1, 2, 3}, nullptr);
    // Passing no separators keeps the stored list unchanged.
    EXPECT_EQ(graph.GetSeparators(), separators);
    const std::vector<int> two = {0, 3};
    indicate.SetLineGraph("G1", {1, 2, 3}, &two);
    // A different separator count rebuilds the marks: two separators make two marks.
    EXPECT_EQ(graph.GetMarks().size(), 2u);

    list.Clear();
    // With the sprite frame hidden, Draw queues neither the ribbon nor the marks.
    indicate.GetSprite()->SetVisible(false);
    indicate.Draw(Matrix());
    EXPECT_FALSE(graph.GetRibbon()->IsQueued()) << "a hidden sprite frame draws no graph";
    EXPECT_FALSE(graph.GetMarks()[0]->IsQueued());
}

TEST_F(IndicateBehaviour, TextsFromDataAreShownAsTheyAre)
{
    Indicate& indicate = Make(Dummies(""));
    // SetText stores text as given, with no format processing, so format directives pass through
    // unchanged. SetTextF formats its arguments first.
    indicate.SetText("Text", "%s%n%d");
    EXPECT_EQ(BoneText("Text"), "%s%n%d");
    indicate.SetTextF("Text", "%d/%s", 3, "9");
    EXPECT_EQ(BoneText("Text"), "3/9");

    // 254 bytes of 'x', a two-byte character, then 4 more bytes make 260 bytes. A 255-byte cut
    // would keep only the first byte of the two-byte character, so the text is cut to 254.
    const std::string long_text = std::string(254, 'x') + "\xC3\xA9" + "yyyy";
    indicate.SetText("Text", long_text);
    EXPECT_EQ(BoneText("Text"), std::string(254, 'x')) << "255 bytes at most, cut before a split character";
    indicate.SetText("Text", std::string(300, 'z'));
    EXPECT_EQ(BoneText("Text"), std::string(255, 'z'));
    // A bone that is not a text bone, and an unknown bone, are both ignored.
    indicate.SetText("G1", "not a text bone");
    indicate.SetText("Nobody", "no such bone");
}

TEST_F(IndicateBehaviour, PlaceholdersShowTheBindings)
{
    // The expected text is expanded by Config itself, so the test does not depend on the key
    // bindings. The STRNE check makes sure the expansion actually changed something.
    Config::Create();
    TextBuffer expected = "Press [[Blade]]";
    Config::Get()->ExpandPlaceholders(expected);
    ASSERT_STRNE(expected, "Press [[Blade]]");
    Indicate& indicate = Make(Dummies(""));
    indicate.SetText("Text", "Press [[Blade]]");
    EXPECT_EQ(BoneText("Text"), expected);
    // Config is destroyed again so later tests start without it.
    Config::Destroy();
}

TEST_F(IndicateBehaviour, OperationsWithoutASpriteFrameDoNothing)
{
    // The sprite path names no file, so the indicator has no sprite frame although its data holds
    // a marker and an open animation.
    Indicate& indicate = Make(LoadIndicateText("NoSprite.xml", R"(<I><Indicate Sprite="Data/Sprite/Missing.xml"
        OpenAnime="Open" /><Marker><M Bone="G1" Max="1,1" /></Marker></I>)"));
    EXPECT_EQ(indicate.GetSprite(), nullptr);
    indicate.SetMarker("G1", 1);
    indicate.SetSpin("G1", 1);
    indicate.SetBonePosition("G1", 1, 1);
    indicate.SetLineGraph("G1", {1, 2}, nullptr);
    indicate.SetText("G1", "x");
    EXPECT_TRUE(indicate.PositionOverrides().empty());
    EXPECT_TRUE(indicate.AngleOverrides().empty());
    EXPECT_TRUE(indicate.LineGraphs().empty());
    EXPECT_EQ(indicate.GetAnime(), ShortKey());
    // With no sprite frame the indicator reports open, plays nothing, ignores Close and never
    // finishes.
    EXPECT_TRUE(indicate.IsOpen());
    indicate.Close(true);
    EXPECT_TRUE(indicate.IsOpen()) << "Close does nothing";
    for (int i = 0; i < 3; ++i)
        indicate.Update();
    EXPECT_FALSE(indicate.IsFinished());
}

// How many updates after Close(true) an indicator finishes; -1 when it has not after 40.
int UpdatesUntilFinished(Indicate& indicate)
{
    // Returns at the first update that reports finished; 40 updates are far more than the 10-frame
    // animation the cases use.
    indicate.Close(true);
    for (int i = 1; i <= 40; ++i) {
        indicate.Update();
        if (indicate.IsFinished())
            return i;
    }
    return -1;
}

TEST_F(IndicateBehaviour, CloseForRemovalFinishesWhenTheCloseAnimationHasEnded)
{
    struct Case {
        const char* what;
        const char* open;
        const char* close;
        int updates_before_close;
        int expected;
    };
    // Only a close animation that exists makes finishing wait, here for its 10 frames. With none,
    // the indicator finishes at the next update, even while the open animation still plays.
    const Case cases[] = {
        {"a close animation of 10 frames", "", "Anim", 0, 10},
        {"no animation playing and no close animation", "", "", 0, 1},
        {"an unknown close animation", "", "Missing", 0, 1},
        {"no close animation while the open one still plays", "Anim", "", 2, 1},
        {"no close animation after the open one ended", "Anim", "", 20, 1},
    };
    for (const Case& c : cases) {
        // Each case builds its own indicator over its own Dummies file.
        Indicate indicate;
        indicate.Setup(Dummies("", c.open, c.close));
        for (int i = 0; i < c.updates_before_close; ++i)
            indicate.Update();
        EXPECT_EQ(UpdatesUntilFinished(indicate), c.expected) << c.what;
    }
}

TEST_F(IndicateBehaviour, OpenCloseAndAnimating)
{
    Indicate& indicate = Make(Dummies("", "Anim", "Anim"));
    EXPECT_TRUE(indicate.IsOpen());
    // Dummies sets no InitOpen attribute, yet the indicator starts open and plays Anim.
    EXPECT_TRUE(indicate.IsAnimating()) << "InitOpen plays the open animation";
    // Eleven updates carry the 10-frame open animation past its end.
    for (int i = 0; i < 11; ++i)
        indicate.Update();
    EXPECT_FALSE(indicate.IsAnimating());

    // Close(false) closes the indicator but never marks it finished.
    indicate.Close(false);
    EXPECT_FALSE(indicate.IsOpen());
    for (int i = 0; i < 20; ++i)
        indicate.Update();
    EXPECT_FALSE(indicate.IsFinished()) << "closed but kept";
    indicate.Close(true);
    indicate.Update();
    EXPECT_FALSE(indicate.IsFinished()) << "a closed indicator ignores Close";

    indicate.Open();
    EXPECT_TRUE(indicate.IsOpen());
    EXPECT_TRUE(indicate.IsAnimating());
    indicate.Open();  // nothing when open
    // Open on an already open indicator does nothing. Close(true) then waits out the 10 frames of
    // Anim.
    EXPECT_EQ(UpdatesUntilFinished(indicate), 10);
}

TEST_F(IndicateBehaviour, ASpriteFrameWithoutAnimationsFinishesItsCloseAtTheNextUpdate)
{
    const std::filesystem::path sprite = folder_.Path() / "Still.xml";
    // The sprite has bones but no animations, so the file's CloseAnime "Close" names nothing.
    WriteFile(sprite, R"(<S><Bone><Bone Name="G1" /></Bone></S>)");
    Indicate& indicate = Make(LoadIndicateText("StillIndicator.xml", "<I><Indicate Sprite=\"" + sprite.string() +
                                                                   "\" CloseAnime=\"Close\" /></I>"));
    ASSERT_NE(indicate.GetSprite(), nullptr);
    EXPECT_EQ(UpdatesUntilFinished(indicate), 1);
}

TEST_F(IndicateBehaviour, TheManagerKeepsOneIndicatorPerNameAndDeletesFinishedOnes)
{
    const IndicateData* first = Dummies("");
    const IndicateData* second = Dummies("", "", "Anim");
    IndicateManager manager;
    // Null data opens nothing.
    manager.Open("Gauge", nullptr);
    EXPECT_EQ(manager.GetCount(), 0u) << "null data opens nothing";

    manager.Open("Gauge", first);
    // A second Open under the same name replaces the first indicator instead of adding another.
    manager.Open("Gauge", second);
    ASSERT_EQ(manager.GetCount(), 1u);
    ASSERT_NE(manager.Find("Gauge"), nullptr);
    EXPECT_EQ(manager.Find("Gauge")->GetData(), second) << "the second indicator is the one kept";
    EXPECT_EQ(manager.Find("Gauge")->GetManager(), &manager);

    manager.Open("Other", first);
    // Remove only marks "Other"; it stays findable until the next manager update. Removing an
    // unknown name is ignored.
    manager.Remove("Other");
    manager.Remove("Nobody");
    EXPECT_NE(manager.Find("Other"), nullptr) << "removed at the next update";
    manager.Update();
    EXPECT_EQ(manager.Find("Other"), nullptr);

    // "Gauge" now holds the second data, whose close animation runs 10 frames. It is still there
    // after nine updates and gone in the tenth.
    manager.Find("Gauge")->Close(true);
    for (int i = 0; i < 9; ++i)
        manager.Update();
    EXPECT_NE(manager.Find("Gauge"), nullptr);
    manager.Update();
    EXPECT_EQ(manager.Find("Gauge"), nullptr) << "deleted in the update its close animation ended";
}

}  // namespace
