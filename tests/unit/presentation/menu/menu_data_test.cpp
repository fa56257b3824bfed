/*
 * Checks how menu XML is read into MenuData, using the MenuTest fixture to write each text as a
 * file in the temporary folder and load it as a shared menu resource from the cache. One fixture
 * text holds a case of each reading rule, and a table of named checks covers layers, commands, key
 * and time events, objects, markers, spins and line graphs. Further tests cover sounds shared
 * through the cache, the log line for an unknown key, a full menu under tests/fixtures, and files
 * that yield no menu.
 */
#include "tests/unit/presentation/menu/menu_fixture.h"

#include "engine/core/log.h"
#include "tests/support/temporary_folder.h"

#include <fstream>
#include <iterator>

namespace {

// One file with a case of each reading rule; the table below names what each gives.
constexpr const char* kParseFixture = R"(<?xml version="1.0"?>
<Menu>
  <Sound><A Path="tests/fixtures/data/Sound/Beep.wav" /><NoPath /><B Path="tests/fixtures/data/Sound/Chime.wav" /></Sound>
  <Menu Root="Page">
    <InitAction><open Name="Page" /><Bogus Name="x" /><PlayBGM Text="a.ogg" Path="b.ogg" Param="0.5" /></InitAction>
    <KeyEvent Type="decide"><Notify Name="Lower" /></KeyEvent>
    <KeyEvent Type="Exit" />
    <KeyEvent Type="Any"><Close /></KeyEvent>
    <TimeEvent><Notify Frame="12" Name="Late" Param="2.5" /><Sound Name="A" /></TimeEvent>
  </Menu>
  <LAYER>
    <Page Name="Page" Pos="10,20" BackColor="1,2,3" SkipOpen="TRUE" Inactive="yes" CloseIntp="7">
      <Cursor Bone="First" MoveSound="tests/fixtures/data/Sound/Beep.wav" />
      <Cursor MoveSpeed="0.25" MoveSound="tests/fixtures/data/Sound/Beep.wav" MoveSoundVol="0.5" />
      <Object Bone="Both" Right="Next"><List NumH="3" /><Selector SelectDir="V"><E Bone="One" Value="1.5" /><F /></Selector></Object>
      <object Bone="Grid"><List NumH="0" NumV="-4" LineNum="0" /></object>
      <Object Bone="Huge"><List NumH="20" NumV="20" LineNum="999999999" /></Object>
      <Object Bone="Slide"><Slider SelectDir="v" Min="-1" Max="9" Step="0.5" /></Object>
      <Object Bone="Plain"><KeyEvent Type="Cancel"><Notify Name="Back" /></KeyEvent></Object>
      <Marker Bone="Gauge" Min="0,0" Max="100,0" />
      <Marker Bone="Gauge" Min="5,5" Max="6,6" />
      <Spin Bone="Dial" Min="0" Max="90" />
      <LineGraph Bone="Graph" Width="4" TimeMax="100" />
    </Page>
    <Other Name="Page" Pos="99,99" />
    <NoName Pos="1,1" />
    <Bare Name="Bare" />
  </LAYER>
</Menu>)";

// Each rule is one Case that pairs a label with a bool worked out once the file is loaded, so a
// single test covers the whole fixture text.
TEST_F(MenuTest, TheParseFixtureReadsEveryRule)
{
    const MenuData* menu = LoadMenuText("Parse.xml", kParseFixture);
    ASSERT_NE(menu, nullptr);
    const MenuLayerData* page = menu->FindLayerData("Page");
    ASSERT_NE(page, nullptr);
    // The five objects are Both, Grid (lower-case "object" still counts), Huge, Slide and Plain;
    // Cursor, Marker, Spin and LineGraph children go into their own fields and are not objects.
    ASSERT_EQ(page->objects.size(), 5u);
    const MenuObjectData& both = page->objects[0];
    const MenuObjectData& grid = page->objects[1];
    const MenuObjectData& huge = page->objects[2];
    const MenuObjectData& slide = page->objects[3];
    // The first time event is the Notify at frame 12, so the Sound at frame 0 comes second.
    const MenuAction& late = menu->GetTimeEvents()[0].action;
    struct Case {
        const char* rule;
        bool holds;
    };
    // Every bool is worked out while the array is built, so the reading rules are all checked
    // before any result is reported.
    const Case cases[] = {
        {"the root names the layer", menu->GetRoot() == ShortKey("Page")},
        {"a command name ignores case", menu->GetInitActions()[0].type == MENU_ACTION_OPEN},
        {"an unknown command is type -1", menu->GetInitActions()[1].type == MENU_ACTION_NONE},
        {"a Path replaces the Text", menu->GetInitActions()[2].text == "b.ogg"},
        {"a Param is a float", menu->GetInitActions()[2].param == 0.5f},
        {"a key event Type is exact: decide names no key", menu->GetKeyEvents()[0].key == MENU_EVENT_KEY_NONE},
        {"a key event without commands counts", menu->GetKeyEvents()[1].key == 3 && menu->GetKeyEvents()[1].actions.empty()},
        {"Any is key 4", menu->GetKeyEvents()[2].key == MENU_EVENT_KEY_ANY},
        {"time events carry their frame", menu->GetTimeEvents().size() == 2 && late.name == ShortKey("Late") &&
                                              menu->GetTimeEvents()[0].frame == 12 && late.param == 2.5f},
        {"a missing Frame is 0", menu->GetTimeEvents()[1].frame == 0},
        {"the first layer of a name wins", page->position.x == 10 && page->position.y == 20},
        {"a child without a Name is no layer", menu->GetLayers().size() == 2},
        {"BackColor with three numbers is opaque", page->back_color == Color(1, 2, 3, 255)},
        {"booleans are true only for true", page->skip_open && !page->inactive},
        {"CloseIntp", page->close_blend == 7},
        {"the last Cursor wins, even without a Bone", page->cursor.bone.IsZero() && page->cursor.move_speed == 0.25f},
        {"a layer without Cursor has none", menu->FindLayerData("Bare")->cursor.bone.IsZero()},
        {"Selector beats List", both.kind == MENU_OBJECT_SELECTOR && both.selector.direction == MENU_DIRECTION_V},
        {"every Selector child is an entry", both.selector.entries.size() == 2 && both.selector.entries[0].value == 1.5f},
        {"neighbours", both.right == ShortKey("Next") && both.left.IsZero()},
        {"object element names ignore case", grid.kind == MENU_OBJECT_LIST},
        {"list sizes below 1 are 1", grid.list.num_h == 1 && grid.list.num_v == 1 && grid.list.line_num == 1},
        {"a list has at most 64 cells", huge.list.num_h == 20 && huge.list.num_v == 3},
        {"LineNum is bounded", huge.list.line_num == MenuListData::kMaxLineNum},
        {"MoveSpeed defaults to 1", grid.list.move_speed == 1.0f},
        {"SelectDir ignores case: v is V", slide.kind == MENU_OBJECT_SLIDER && slide.slider.direction == MENU_DIRECTION_V},
        {"slider numbers", slide.slider.min == -1 && slide.slider.max == 9 && slide.slider.step == 0.5f},
        {"an object without kind is plain, with its key events", page->objects[4].kind == MENU_OBJECT_PLAIN &&
                                                                     page->objects[4].key_events.size() == 1},
        {"the first marker of a bone stays", page->markers.size() == 1 && page->markers.at("Gauge").max.x == 100},
        {"spins are read in degrees", page->spins.at("Dial").max > 1.5707f && page->spins.at("Dial").max < 1.5709f},
        {"a line graph is one entry", page->line_graphs.at("Graph").time_max == 100},
    };
    // EXPECT_TRUE with the label streamed keeps going after a failure, so each broken rule shows
    // up by name in one run.
    for (const Case& c : cases)
        EXPECT_TRUE(c.holds) << c.rule;
}

// Sound A and both Cursor MoveSounds name Beep.wav, so the cache must share one resource with one
// reference and drop it when the menu goes.
TEST_F(MenuTest, ASoundNamedByManyPartsIsAcquiredOnceAndReleasedWithTheMenu)
{
    const MenuData* menu = LoadMenuText("Parse.xml", kParseFixture);
    ASSERT_NE(menu, nullptr);
    // A sound is found by the stem of its file path ("Beep"), not by the name of the element that
    // lists it ("A").
    EXPECT_EQ(menu->FindSound("A"), nullptr) << "a file is known by its own name, not its element's";
    EXPECT_NE(menu->FindSound("Beep"), nullptr);
    Resource* beep = cache_.Find(RESOURCE_SOUND, "Beep");
    ASSERT_NE(beep, nullptr);
    // A count of 1 shows that three references to the same file still give one reference, held by
    // the menu.
    EXPECT_EQ(beep->ReferenceCount(), 1);
    // Releasing the last loaded menu, which is Parse.xml, must release its sounds too. Taking it
    // out of loaded_ keeps the fixture from releasing it a second time.
    loaded_.back()->Release();
    loaded_.pop_back();
    EXPECT_EQ(cache_.Find(RESOURCE_SOUND, "Beep"), nullptr);
}

// The unknown key "decide" appears once in the fixture text, so its warning must be logged exactly
// once, when the file is read.
TEST_F(MenuTest, AKeyEventOfNoKeyIsLoggedOnceWhenRead)
{
    LoadMenuText("Parse.xml", kParseFixture);
    std::ifstream in(folder_ / "Log.txt");
    const std::string log{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::string line = "KeyEvent Type \"decide\" names no menu key";
    ASSERT_NE(log.find(line), std::string::npos) << log;
    // Searching again from one past the first match finds any second copy of the line.
    EXPECT_EQ(log.find(line, log.find(line) + 1), std::string::npos);
}

// Loads the full fixture menu from tests/fixtures/menu, which holds every kind of resource: three
// layers, the sprite frames MenuPag and MenuIte, the Spark effect and the Chime sound.
TEST_F(MenuTest, TheTestMenuLoadsWithEveryPart)
{
    const MenuData* menu = LoadMenu("tests/fixtures/menu/Test.xml");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->GetLayers().size(), 3u);
    EXPECT_NE(menu->FindSpriteFrame("MenuPag"), nullptr);
    EXPECT_NE(menu->FindSpriteFrame("MenuIte"), nullptr);
    EXPECT_NE(menu->FindEffect("Spark"), nullptr);
    EXPECT_NE(menu->FindSound("Chime"), nullptr);
    EXPECT_TRUE(menu->FindLayerData("Banner")->inactive);
    // A layer name that the file does not define gives nullptr, not an empty layer.
    EXPECT_EQ(menu->FindLayerData("Nothing"), nullptr);
}

// A file that yields neither a layer nor a command is refused, and the log names it.
TEST_F(MenuTest, AFileThatYieldsNoLayerAndNoCommandIsNoMenuAndIsLogged)
{
    struct Case {
        const char* what;
        const char* text;
    };
    // Each case has some content but no layer with a non-empty Name and no command: a Root alone,
    // sounds alone, or a Name that is empty.
    const Case cases[] = {
        {"an empty file", ""},
        {"a declaration alone", "<?xml version=\"1.0\"?>"},
        {"some other XML", "<Save><Arrival Value=\"10\" /></Save>"},
        {"a root and no layer", "<Menu><Menu Root=\"Page\" /></Menu>"},
        {"resources alone", "<Menu><Sound><A Path=\"tests/fixtures/data/Sound/Chime.wav\" /></Sound></Menu>"},
        {"layers without a Name", "<Menu><Layer><Page Pos=\"1,1\" /><Other Name=\"\" /></Layer></Menu>"},
    };
    // Each case is written to its own file, Empty1.xml and so on. The log keeps every earlier
    // line, so only a distinct name shows that this case's refusal was logged.
    int file = 0;
    for (const Case& c : cases) {
        const std::string name = "Empty" + std::to_string(++file) + ".xml";
        EXPECT_EQ(LoadMenuText(name, c.text), nullptr) << c.what;
        // The log is read from Log::Path after each load, not from the temporary folder as in the
        // earlier test.
        const std::string log = ReadFile(Log::Path());
        EXPECT_NE(log.find(name + " holds no named layer and no command"), std::string::npos) << c.what << "\n" << log;
    }
    // The opposite cases: a single named layer with no commands is enough to make a menu, and so
    // is a single InitAction command with no layer.
    const MenuData* one = LoadMenuText("One.xml", "<Menu><Layer><Page Name=\"Page\" /></Layer></Menu>");
    ASSERT_NE(one, nullptr) << "one named layer is a menu";
    EXPECT_NE(one->FindLayerData("Page"), nullptr);
    EXPECT_NE(LoadMenuText("Music.xml", "<Menu><Menu><InitAction><StopBGM /></InitAction></Menu></Menu>"), nullptr)
        << "so is a command alone";
}

// A missing file fails both ways: the cache gives nullptr, and a MenuData loaded by hand returns
// false.
TEST_F(MenuTest, AMissingFileIsNoMenu)
{
    EXPECT_EQ(LoadMenu("Data/Menu/Missing.xml"), nullptr);
    // Built directly rather than through the cache, and given the fixture's cache_ for any
    // resources it would load.
    MenuData empty;
    EXPECT_FALSE(empty.Load("Data/Menu/Missing.xml", cache_));
    // A failed Load leaves no layers behind.
    EXPECT_TRUE(empty.GetLayers().empty());
}

}  // namespace
