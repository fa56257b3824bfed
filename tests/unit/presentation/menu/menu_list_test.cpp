/*
 * Tests the list widget, a grid of items seen through a window of NumH by NumV cells on a page
 * built by ListMenu. LineNum is the number of items in each grid row. StartList builds a fresh
 * page for each case and sets the item count, then the index. The tests then press keys through
 * Frame and read back the index, the scroll offsets and remainders, the fade of edge cells and the
 * list cursor. Notifications counts ValueChanged lines, of which each key move makes one, even in
 * an empty list.
 */
#include "tests/unit/presentation/menu/menu_fixture.h"

#include "presentation/menu/menu_list.h"
#include "presentation/sprite_frame/sprite_frame.h"
#include "presentation/sprite_frame/sprite_frame_bone.h"

namespace {

// A page whose cursor starts on a list of the given shape; Start, left of the list, leads
// into it, and the list leads back when it has that neighbour.
// Quit, below the list, leads up into it and is its Down neighbour when it leads back.
std::string ListMenu(int line_num, int num_h, int num_v, bool leads_back, const std::string& move_speed = "1")
{
    // Left and Down of Replays are written empty when leads_back is false, and the list then has
    // no neighbour to leave to.
    return R"(<Menu><Menu Root="L" /><Layer><L Name="L" Sprite="tests/fixtures/menu/MenuPage.xml" Root="Replays">
        <Cursor Bone="Cursor" />
        <Object Bone="Start" Right="Replays" />
        <Object Bone="Quit" Up="Replays" />
        <Object Bone="Replays" Left=")" + std::string(leads_back ? "Start" : "") + R"(" Down=")" +
           std::string(leads_back ? "Quit" : "") + R"("><List LineNum=")" + std::to_string(line_num) + R"(" NumH=")" +
           std::to_string(num_h) + R"(" NumV=")" + std::to_string(num_v) + R"(" MoveSpeed=")" + move_speed +
           R"(" Sprite="tests/fixtures/menu/MenuItem.xml" Cursor="ListCur"
             MoveSound="tests/fixtures/data/Sound/Beep.wav" /></Object>
        </L></Layer></Menu>)";
}

class MenuListTest : public MenuTest {
protected:
    MenuList& StartList(int line_num, int num_h, int num_v, int count, int index, bool leads_back = false,
                        const std::string& move_speed = "1")
    {
        Frame0();
        // Each shape is a file of its own name: the cache shares files by name.
        const std::string name = "List" + std::to_string(++files_) + ".xml";
        Start(LoadMenuText(name, ListMenu(line_num, num_h, num_v, leads_back, move_speed)));
        auto* list = dynamic_cast<MenuList*>(controller_->TopLayer()->FindObject("Replays"));
        EXPECT_NE(list, nullptr);
        // The count goes first because SetItemCount clamps the index it finds, while SetIndex
        // stores its value as given. This lets a case start past the count, as the row with count
        // 6 and index 6 does.
        list->SetItemCount(count);
        list->SetIndex(index);
        return *list;
    }

    // Every key let go, before a controller exists.
    void Frame0()
    {
        input_.keys = {};
        input_.Step();
    }

    int Notifications() const
    {
        int count = 0;
        for (const std::string& line : listener_.lines)
            count += line.rfind("ValueChanged", 0) == 0 ? 1 : 0;
        return count;
    }

    int files_ = 0;
};

TEST_F(MenuListTest, KeysMoveTheIndexAndTheWindowFollowsIt)
{
    struct Case {
        const char* what;
        int line_num, num_h, num_v, count, index, key;
        int expected_index, column_offset, row_offset;
        bool notified;
    };
    // With LineNum 3 and 7 items, the grid rows are 0-2, 3-5 and 6. Right from 6 reaches column 1
    // of the short row, past the count, and is clamped back to 6. Up from 2 wraps to row 2, column
    // 2, index 8, clamped to 6. In one column of 20 seen 4 at a time, Right pages down to 4 with
    // the window at 2, and Left from 0 goes to 19 with the window at 20 - 4 = 16. A window of 5 on
    // index 10 starts at 10 - 2 = 8.
    const Case cases[] = {
        {"right into the short last row is clamped back", 3, 3, 3, 7, 6, kKeyRight, 6, 0, 0, true},
        {"right from the last column wraps", 3, 3, 3, 7, 5, kKeyRight, 3, 0, 0, true},
        {"left from the first column wraps", 3, 3, 3, 7, 0, kKeyLeft, 2, 0, 0, true},
        {"down from the last row wraps", 3, 3, 3, 7, 6, kKeyDown, 0, 0, 0, true},
        {"up from the first row wraps, clamped to the count", 3, 3, 3, 7, 2, kKeyUp, 6, 0, 0, true},
        {"up one row", 3, 3, 3, 7, 4, kKeyUp, 1, 0, 0, true},
        {"one column: right is a page down", 1, 1, 4, 20, 0, kKeyRight, 4, 0, 2, true},
        {"one column: down is one row", 1, 1, 4, 20, 0, kKeyDown, 1, 0, 0, true},
        {"one column: down from the last goes to the first", 1, 1, 4, 20, 19, kKeyDown, 0, 0, 0, true},
        {"one column: left from the first is the last", 1, 1, 4, 20, 0, kKeyLeft, 19, 0, 16, true},
        {"the window keeps the current item in its middle", 1, 1, 5, 20, 10, 0, 10, 0, 8, false},
        {"one row: up is a page left", 5, 3, 1, 5, 4, kKeyUp, 1, 0, 0, true},
        {"one row: down is a page right", 5, 3, 1, 5, 1, kKeyDown, 4, 2, 0, true},
        {"an empty list stays at 0 and still notifies", 3, 3, 3, 0, 0, kKeyRight, 0, 0, 0, true},
        {"an empty list moved down", 3, 3, 3, 0, 0, kKeyDown, 0, 0, 0, true},
        {"an empty one-column list paged", 1, 1, 4, 0, 0, kKeyLeft, 0, 0, 0, true},
        {"no key, no move", 3, 3, 3, 7, 4, 0, 4, 0, 0, false},
        {"right from past the count starts the last row", 3, 3, 3, 6, 6, kKeyRight, 3, 0, 0, true},
        {"right from the middle of the last row", 3, 3, 3, 6, 4, kKeyRight, 5, 0, 0, true},
    };
    // In one row of 5 seen 3 wide, Up and Down page by three columns: 4 goes to 1, and 1 goes to 4
    // with the window at 5 - 3 = 2.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        listener_.lines.clear();
        MenuList& list = StartList(c.line_num, c.num_h, c.num_v, c.count, c.index);
        const int sounds = SoundsStarted();
        // A key of 0 runs an update with no key held.
        if (c.key != 0)
            Frame({c.key});
        else
            Frame();
        EXPECT_EQ(list.GetIndex(), c.expected_index);
        EXPECT_EQ(list.GetScrollOffset(0), c.column_offset);
        EXPECT_EQ(list.GetScrollOffset(1), c.row_offset);
        EXPECT_EQ(Notifications(), c.notified ? 1 : 0);
        EXPECT_EQ(SoundsStarted() - sounds, c.notified ? 1 : 0);
    }
}

TEST_F(MenuListTest, EnteringFromTheLeftTakesTheFirstColumnAndSkipsThatFramesKey)
{
    // A 3 by 3 grid of 9 items with the index on 4, row 1 column 1, and neighbours to leave to.
    MenuList& list = StartList(3, 3, 3, 9, 4, true);
    controller_->TopLayer()->SelectObject("Start");
    Frame({kKeyRight});
    EXPECT_EQ(controller_->TopLayer()->CurrentObject(), &list);
    EXPECT_EQ(list.GetIndex(), 3) << "column 0 of row 1";
    // Each empty update lets the key go, so the next keyed update is a fresh press.
    Frame();
    Frame({kKeyRight});
    EXPECT_EQ(list.GetIndex(), 4);
    Frame();
    Frame({kKeyLeft});
    Frame();
    Frame({kKeyLeft});
    EXPECT_EQ(controller_->TopLayer()->CurrentObject()->GetKey(), ShortKey("Start")) << "left from column 0 leaves";
}

TEST_F(MenuListTest, EnteringMovingUpTakesTheLastRowAndOnlyTheLastRowLeavesDownward)
{
    MenuList& list = StartList(3, 3, 3, 9, 1, true);
    controller_->TopLayer()->SelectObject("Quit");
    // Up from Quit enters at row 2 and keeps column 1 of index 1, giving 7; a further Up moves one
    // row, to 4.
    Frame({kKeyUp});
    EXPECT_EQ(controller_->TopLayer()->CurrentObject(), &list);
    EXPECT_EQ(list.GetIndex(), 7) << "row 2, the column kept";
    Frame();
    Frame({kKeyUp});
    EXPECT_EQ(list.GetIndex(), 4);
    Frame();
    Frame({kKeyDown});
    EXPECT_EQ(list.GetIndex(), 7) << "down from row 1 stays in the list";
    EXPECT_EQ(controller_->TopLayer()->CurrentObject(), &list);
    Frame();
    Frame({kKeyDown});
    EXPECT_EQ(controller_->TopLayer()->CurrentObject()->GetKey(), ShortKey("Quit")) << "down from the last row leaves";
}

// A 3 x 3 window on a 9 x 9 grid at MoveSpeed 0.5: the row or column that scrolls in is
// clear and fades in as the remainder halves; cells elsewhere stay opaque.
TEST_F(MenuListTest, TheCellsThatScrollInFadeInFromTheSideTheyComeFrom)
{
    struct Case {
        int key;
        int settle_frames;
        int vx, vy;
        int alpha;
    };
    // Index 40 of a 9 by 9 grid is row 4 column 4, in the middle of the 3 by 3 window, so each key
    // scrolls by one. Right brings column 2 in clear, Left column 0, Down row 2 and Up row 0,
    // while the other cells stay 255. At MoveSpeed 0.5 the fading edge reads 128 after one update
    // and 192 after two. The last row shows that a corner cell of the incoming row fades too.
    const Case cases[] = {
        {kKeyRight, 0, 2, 1, 0},   {kKeyRight, 0, 0, 1, 255}, {kKeyRight, 0, 1, 2, 255},
        {kKeyLeft, 0, 0, 1, 0},    {kKeyLeft, 0, 2, 1, 255},  {kKeyDown, 0, 1, 2, 0},
        {kKeyDown, 0, 1, 0, 255},  {kKeyDown, 0, 2, 1, 255},  {kKeyUp, 0, 1, 0, 0},
        {kKeyUp, 0, 1, 2, 255},    {kKeyRight, 1, 2, 1, 128}, {kKeyRight, 2, 2, 1, 192},
        {kKeyUp, 1, 1, 0, 128},    {kKeyUp, 1, 0, 0, 128},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("key " + std::to_string(c.key) + " after " + std::to_string(c.settle_frames) + " at " +
                     std::to_string(c.vx) + "," + std::to_string(c.vy));
        MenuList& list = StartList(9, 3, 3, 81, 40, false, "0.5");
        Frame({c.key});
        Frames(c.settle_frames);
        EXPECT_EQ(list.EdgeAlpha(c.vx, c.vy), c.alpha);
    }
}

TEST_F(MenuListTest, AHugeNegativeMoveSpeedLeavesTheFadesWithinRange)
{
    // A MoveSpeed of -1e30 must still leave every row's alpha inside 0 to 255 over four updates.
    MenuList& list = StartList(1, 1, 4, 20, 2, false, "-1e30");
    Frame({kKeyDown});
    for (int frame = 0; frame < 4; ++frame) {
        Frame();
        for (int vy = 0; vy < 4; ++vy) {
            const int alpha = list.EdgeAlpha(0, vy);
            EXPECT_TRUE(alpha >= 0 && alpha <= 255) << "row " << vy << ": " << alpha;
        }
    }
    EXPECT_EQ(list.EdgeAlpha(0, 3), 0) << "a remainder beyond one cell is fully clear";
}

TEST_F(MenuListTest, AScrollSlidesTheCellsAndFadesTheNewEdgeIn)
{
    MenuList& list = StartList(1, 1, 4, 20, 2);
    Frame({kKeyDown});
    EXPECT_EQ(list.GetScrollOffset(1), 1);
    EXPECT_EQ(list.GetScrollRemainder().y, 1.0f) << "the cells start one cell further down";
    EXPECT_EQ(list.EdgeAlpha(0, 3), 0) << "the new bottom row starts transparent";
    EXPECT_EQ(list.EdgeAlpha(0, 0), 255);
    Frame();
    EXPECT_EQ(list.GetScrollRemainder().y, 0.0f) << "at MoveSpeed 1 they are in place after one update";
    EXPECT_EQ(list.EdgeAlpha(0, 3), 255);
    // Up from index 3 at offset 1 takes the window back to 0 with a remainder of -1. The cells
    // start one cell up, and row 0 is the one that fades in.
    Frame({kKeyUp});
    EXPECT_EQ(list.GetScrollOffset(1), 0);
    EXPECT_EQ(list.GetScrollRemainder().y, -1.0f);
    EXPECT_EQ(list.EdgeAlpha(0, 0), 0);
    EXPECT_EQ(list.EdgeAlpha(0, 3), 255);
}

TEST_F(MenuListTest, ItemsShowTheirTextsAndCellsPastTheCountHide)
{
    MenuList& list = StartList(1, 1, 4, 2, 0);
    // SetItemText formats like printf. An index outside 0 to count - 1 is ignored and creates no
    // item.
    list.SetItemText(0, "Name", "Play %d", 1);
    list.SetItemText(1, "Name", "%s", "Second");
    list.SetItemColor(1, "Score", Color(255, 0, 0, 255));
    for (int index : {-1, 2, 3})
        list.SetItemText(index, "Name", "%s", "outside");
    EXPECT_EQ(list.GetItem(0)->texts.at("Name"), "Play 1");
    EXPECT_EQ(list.GetItem(1)->texts.at("Name"), "Second");
    EXPECT_EQ(list.GetItem(2), nullptr);
    EXPECT_EQ(list.GetItem(-1), nullptr);
    Frame();
    // There is one item sprite per visible cell, four, and cells past the count of 2 are hidden.
    ASSERT_EQ(list.GetItemSprites().size(), 4u);
    EXPECT_TRUE(list.GetItemSprites()[0]->IsVisible());
    EXPECT_TRUE(list.GetItemSprites()[1]->IsVisible());
    EXPECT_FALSE(list.GetItemSprites()[2]->IsVisible());
    EXPECT_FALSE(list.GetItemSprites()[3]->IsVisible());
    EXPECT_EQ(list.GetItemSprites()[1]->GetBoneColor("Score"), Color(255, 0, 0, 255));
}

TEST_F(MenuListTest, SetIndexStoresBeforeTheCountAndSetItemCountClampsIt)
{
    MenuList& list = StartList(1, 1, 4, 0, 0);
    // With no items the index is stored as given. SetItemCount later clamps it to count - 1, or to
    // 0 when the count is 0.
    list.SetIndex(12);
    EXPECT_EQ(list.GetIndex(), 12);
    Frame();
    list.SetItemCount(20);
    EXPECT_EQ(list.GetIndex(), 12);
    list.SetItemCount(5);
    EXPECT_EQ(list.GetIndex(), 4);
    list.SetItemCount(0);
    EXPECT_EQ(list.GetIndex(), 0);
    // A negative index is kept until the list next moves; a Down in the empty list then leaves it
    // at 0.
    list.SetIndex(-3);
    Frame({kKeyDown});
    Frame();
    EXPECT_EQ(list.GetIndex(), 0);
}

TEST_F(MenuListTest, TheListCursorEasesToTheCurrentCellAndHidesThePageCursor)
{
    MenuList& list = StartList(1, 1, 4, 20, 0);
    Frame();
    SpriteFrame& page = *controller_->TopLayer()->GetSprite();
    // The list bone spans 200 x 120 from (300, 100): cells of 200 x 30.
    EXPECT_FLOAT_EQ(list.GetCursorPosition().x, 400);
    EXPECT_FLOAT_EQ(list.GetCursorPosition().y, 115);
    Frame({kKeyDown});
    Frame();
    EXPECT_FLOAT_EQ(list.GetCursorPosition().y, 145) << "the cursor follows in the update after the key";
    // While the list is current, the page's Cursor bone is hidden and the list's ListCur bone is
    // shown.
    EXPECT_FALSE(page.GetBone(page.FindBone("Cursor"))->IsVisible());
    EXPECT_TRUE(page.GetBone(page.FindBone("ListCur"))->IsVisible());
}

}  // namespace
