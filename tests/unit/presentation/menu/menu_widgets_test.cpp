/*
 * Tests the selector, slider and scroll bar widgets on one page, kWidgets, which the fixture's
 * constructor builds and runs for one update. Press selects an object and runs an update with no
 * key, so the next update is a fresh press. It then holds one key for one update and reports
 * whether the last listener line is a ValueChanged for that object. Table cases share the page, so
 * each case first sets its own starting index or value.
 */
#include "tests/unit/presentation/menu/menu_fixture.h"

#include "presentation/menu/menu_list.h"
#include "presentation/menu/menu_scroll.h"
#include "presentation/menu/menu_selector.h"
#include "presentation/menu/menu_slider.h"
#include "presentation/sprite_frame/sprite_frame.h"

namespace {

// One page of every widget, open from its first update: selectors across (Level) and up
// (Option, same entries), one without entries (Start), a slider (Volume) and one that does
// not step (Quit), a list (Replays) with a vertical scroll bar (Thumb), a horizontal one
// (ListCur) and one whose thumb has no size (Page); sliders up (Easy, and Hard in lower
// case) and one whose Min is above its Max (Normal).
constexpr const char* kWidgets = R"(<Menu><Menu Root="W" /><Layer>
  <W Name="W" Sprite="tests/fixtures/menu/MenuPage.xml" Root="Level">
    <Cursor Bone="Cursor" />
    <Object Bone="Replays"><List NumH="1" NumV="4" LineNum="1" Sprite="tests/fixtures/menu/MenuItem.xml" /></Object>
    <Object Bone="Level"><Selector SelectDir="H" Cursor="LvCur" MoveSound="tests/fixtures/data/Sound/Beep.wav">
      <E Bone="Easy" Value="0" /><N Bone="Normal" Value="1" /><H Bone="Hard" Value="2" /></Selector></Object>
    <Object Bone="Option"><Selector SelectDir="V" Cursor="LvCur">
      <E Bone="Easy" Value="0" /><N Bone="Normal" Value="1" /><H Bone="Hard" Value="2" /></Selector></Object>
    <Object Bone="Start"><Selector Cursor="LvCur" /></Object>
    <Object Bone="Volume"><Slider Min="0" Max="100" Step="10" MoveSound="tests/fixtures/data/Sound/Beep.wav" /></Object>
    <Object Bone="Quit"><Slider SelectDir="V" Min="0" Max="100" /></Object>
    <Object Bone="Easy"><Slider SelectDir="V" Min="0" Max="100" Step="10" /></Object>
    <Object Bone="Hard"><Slider SelectDir="v" Min="0" Max="100" Step="5" /></Object>
    <Object Bone="Normal"><Slider Min="10" Max="0" Step="1" /></Object>
    <Object Bone="Thumb"><Scroll SelectDir="V" Target="Replays" Base="Track" /></Object>
    <Object Bone="ListCur"><Scroll SelectDir="H" Target="Replays" Base="Track" /></Object>
    <Object Bone="Page"><Scroll SelectDir="V" Target="Replays" Base="Track" /></Object>
  </W></Layer></Menu>)";

class MenuWidgetsTest : public MenuTest {
protected:
    MenuWidgetsTest()
    {
        Start(LoadMenuText("Widgets.xml", kWidgets));
        Frame();
    }

    MenuLayer& Page() { return *controller_->TopLayer(); }
    // The result of FindObject is dereferenced, so it is called only with keys the page defines.
    MenuObject& Object(const char* key) { return *Page().FindObject(key); }

    // Selects the object, lets every key go, then presses the key for one frame; true when
    // the listener heard of a change.
    bool Press(const char* object, int key)
    {
        Page().SelectObject(object);
        Frame();
        listener_.lines.clear();
        Frame({key});
        // The change must be the last line heard, and the prefix test at position 0 ties it to
        // this object.
        return !listener_.lines.empty() && listener_.lines.back().rfind("ValueChanged " + std::string(object), 0) == 0;
    }
};

TEST_F(MenuWidgetsTest, SelectorsWrapAndAVerticalOneGoesUpToTheNextEntry)
{
    struct Case {
        const char* object;
        int index, key;
        int expected;
        bool notified;
    };
    // An index outside the entries counts as the nearest end before the step: 7 acts as 2, so
    // Right wraps to 0, and -4 acts as 0, so Left wraps to 2. Level moves only on Left and Right,
    // and Option only on Up and Down. For Option, Up goes from 0 to 1 and Down wraps from 0 to 2.
    // Start has no entries and never moves.
    const Case cases[] = {
        {"Level", 2, kKeyRight, 0, true},
        {"Level", 0, kKeyLeft, 2, true},
        {"Level", 1, kKeyRight, 2, true},
        {"Level", 1, kKeyUp, 1, false},
        {"Option", 0, kKeyUp, 1, true},
        {"Option", 0, kKeyDown, 2, true},
        {"Option", 1, kKeyLeft, 1, false},
        {"Level", 7, kKeyRight, 0, true},
        {"Level", -4, kKeyLeft, 2, true},
        {"Start", 0, kKeyRight, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.object) + " from " + std::to_string(c.index));
        Object(c.object).SetIndex(c.index);
        EXPECT_EQ(Press(c.object, c.key), c.notified);
        EXPECT_EQ(Object(c.object).GetIndex(), c.expected);
    }
}

TEST_F(MenuWidgetsTest, ASelectorSnapsToAValueOrKeyAndReadsNothingOutsideItsEntries)
{
    auto& level = static_cast<MenuSelector&>(Object("Level"));
    // SetObjectValue picks the entry that holds the value and puts the cursor on it at once. A
    // value that no entry holds leaves the index alone.
    Page().SetObjectValue("Level", 1);
    EXPECT_EQ(level.GetIndex(), 1);
    EXPECT_FLOAT_EQ(level.GetCursorPosition().x, 100) << "onto Normal at once";
    Page().SetObjectValue("Level", 5);
    EXPECT_EQ(level.GetIndex(), 1) << "no entry has 5";
    Page().SelectObjectKey("Level", "Hard");
    EXPECT_EQ(level.GetIndex(), 2);
    EXPECT_EQ(level.GetValue(), 2);
    EXPECT_EQ(level.GetSelectedKey(), ShortKey("Hard"));
    level.SetIndex(0);
    Frame();
    EXPECT_FLOAT_EQ(level.GetCursorPosition().x, 60) << "eases at MoveSpeed 1 in one update";
    // Index 3 is past the three entries: the value reads 0, the key is empty and the cursor stays
    // at Easy's x 60.
    level.SetIndex(3);
    Frame();
    EXPECT_EQ(level.GetValue(), 0);
    EXPECT_TRUE(level.GetSelectedKey().IsZero());
    EXPECT_FLOAT_EQ(level.GetCursorPosition().x, 60) << "no entry, no move";
    MenuObject& empty = Object("Start");
    EXPECT_EQ(empty.GetValue(), 0);
    EXPECT_TRUE(empty.GetSelectedKey().IsZero());
}

TEST_F(MenuWidgetsTest, SlidersStepThenMeetTheMinimumThenTheMaximumAndTellOnlyOfChanges)
{
    struct Case {
        const char* object;
        float value;
        int key;
        float expected;
        bool notified;
    };
    // Each press adds Step in its direction, raises the result to Min, then lowers it to Max.
    // Normal has Min 10 above Max 0, so 5 + 1 = 6 rises to 10 and falls to 0. From 0, Left gives
    // -1, then 10, then 0 again: no change and no notice. Quit has no Step and does not move.
    // Hard's lower-case v still acts vertically. Only Volume has a MoveSound.
    const Case cases[] = {
        {"Volume", 95, kKeyRight, 100, true},
        {"Volume", 100, kKeyRight, 100, false},
        {"Volume", 150, kKeyLeft, 100, true},
        {"Volume", 0, kKeyLeft, 0, false},
        {"Volume", 50, kKeyLeft, 40, true},
        {"Volume", -20, kKeyRight, 0, true},
        {"Volume", 50, kKeyUp, 50, false},
        {"Quit", 50, kKeyUp, 50, false},
        {"Easy", 50, kKeyUp, 60, true},
        {"Easy", 50, kKeyDown, 40, true},
        {"Easy", 50, kKeyRight, 50, false},
        {"Easy", 50, kKeyLeft, 50, false},
        {"Hard", 50, kKeyUp, 55, true},
        {"Hard", 50, kKeyRight, 50, false},
        {"Normal", 5, kKeyRight, 0, true},
        {"Normal", 0, kKeyLeft, 0, false},
        {"Normal", 20, kKeyRight, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.object) + " from " + std::to_string(c.value));
        Page().SetObjectValue(c.object, c.value);
        EXPECT_EQ(Object(c.object).GetValue(), c.value) << "set as given";
        const int sounds = SoundsStarted();
        EXPECT_EQ(Press(c.object, c.key), c.notified);
        EXPECT_EQ(Object(c.object).GetValue(), c.expected);
        EXPECT_EQ(SoundsStarted() - sounds, c.notified && std::string(c.object) == "Volume" ? 1 : 0);
    }
    // SetRange replaces the bounds, so 45 + 10 = 55 is lowered to the new Max of 50.
    Object("Volume").SetRange(0, 50);
    Page().SetObjectValue("Volume", 45);
    EXPECT_TRUE(Press("Volume", kKeyRight));
    EXPECT_EQ(Object("Volume").GetValue(), 50);
}

TEST_F(MenuWidgetsTest, AScrollBarShowsTheVisibleShareOfItsListAtItsOffset)
{
    auto& list = static_cast<MenuList&>(Object("Replays"));
    auto& thumb = static_cast<MenuScroll&>(Object("Thumb"));
    auto& across = static_cast<MenuScroll&>(Object("ListCur"));
    auto& flat = static_cast<MenuScroll&>(Object("Page"));
    struct Case {
        int count, index;
        Vec2 position, scale;
    };
    // The track spans (510, 100) to (518, 220); the thumb is as large, centred on its origin.
    const Case cases[] = {
        {0, 0, {514, 160}, {1, 1}},
        {2, 1, {514, 160}, {1, 1}},
        {8, 0, {514, 130}, {1, 0.5f}},
        {8, 7, {514, 190}, {1, 0.5f}},
        {16, 15, {514, 205}, {1, 0.25f}},
    };
    // The track is 120 tall with its centre at y 160. The thumb's height scale is the 4 visible
    // rows over the count, at most 1: 4 / 8 = 0.5 gives a 60-tall thumb. That thumb sits at 130
    // with the window at 0 and at 190 with the window at its last offset, 4. For 16 items at index
    // 15 the window is at 12, which gives 100 + 12 / 16 * 120 + 15 = 205.
    for (const Case& c : cases) {
        SCOPED_TRACE("count " + std::to_string(c.count) + " index " + std::to_string(c.index));
        list.SetItemCount(c.count);
        list.SetIndex(c.index);
        Frame();
        EXPECT_FLOAT_EQ(thumb.GetPosition().x, c.position.x);
        EXPECT_FLOAT_EQ(thumb.GetPosition().y, c.position.y);
        EXPECT_FLOAT_EQ(thumb.GetScale().x, c.scale.x);
        EXPECT_FLOAT_EQ(thumb.GetScale().y, c.scale.y);
        // The layer keeps the thumb's position and scale as overrides under the bone name Thumb,
        // matching what the scroll object reports.
        ASSERT_EQ(Page().PositionOverrides().count("Thumb"), 1u);
        EXPECT_FLOAT_EQ(Page().PositionOverrides().at("Thumb").y, c.position.y) << "the layer holds the thumb's place";
        EXPECT_FLOAT_EQ(Page().ScaleOverrides().at("Thumb").y, c.scale.y);
        // One column always fits across: the thumb (16 wide) stays whole, half its width in.
        EXPECT_FLOAT_EQ(across.GetPosition().x, 518);
        EXPECT_FLOAT_EQ(across.GetPosition().y, 160);
        EXPECT_FLOAT_EQ(across.GetScale().x, 1);
        // A thumb of no size has nothing to show.
        EXPECT_FLOAT_EQ(flat.GetPosition().x, 0);
        EXPECT_FLOAT_EQ(flat.GetScale().y, 1);
    }
}

}  // namespace
