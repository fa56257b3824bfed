/*
 * Checks how WorldData reads a world file's XML: header attributes, lists of files keyed by name,
 * the stage list, and what it logs and releases. Each test hands text to the DataFileTest fixture,
 * whose Parse, Load and LoadFile build a WorldData against the shared resource cache `cache_`.
 * Tests then read the header, the Find* lookups, cache reference counts and LogText().
 * WorldDataTest covers the header and lists. WorldStagesTest covers the stage list, built from
 * children made by its Stage helper.
 */
#include <gtest/gtest.h>

#include <string>

#include "gameplay/world/world_data.h"
#include "gameplay/world/world_resource.h"
#include "tests/support/data_file_test.h"

namespace {

class WorldDataTest : public DataFileTest<WorldData, WorldResource> {
protected:
    WorldDataTest() : DataFileTest("") {}

    // Wraps the attributes in one self-closing World element, so each header test sets only
    // attributes; for example "InitPos=\"1,2\"" parses as "<World InitPos=\"1,2\" />".
    std::unique_ptr<WorldData> ParseWorld(const std::string& attributes) { return Parse("<World " + attributes + " />"); }
};

TEST_F(WorldDataTest, FieldEdgesAreTruncatedTowardZero)
{
    struct Case {
        const char* text;
        Rect field;
    };
    // Each number is cut toward zero, so 16.9 gives 16 and -3.7 gives -3, while -0.5 gives 0. Two
    // numbers fill only the first two entries, leaving the rest 0, and empty text leaves all four
    // at 0.
    const Case cases[] = {
        {"16.9,8.2,624.5,472.7", {16, 8, 624, 472}},
        {"-3.7,-0.5,640,480", {-3, 0, 640, 480}},
        {"10,20", {10, 20, 0, 0}},
        {"", {0, 0, 0, 0}},
        {"x,1,2,3", {0, 0, 0, 0}},  // the numbers stop at the first that does not parse
    };
    for (const Case& c : cases) {
        auto world = ParseWorld(std::string("FieldRect=\"") + c.text + "\"");
        EXPECT_EQ(world->header.field, c.field) << "FieldRect " << c.text;
    }
}

TEST_F(WorldDataTest, SwitchesAreTrueOnlyForTheTextTrueInAnyCase)
{
    struct Case {
        const char* text;
        bool on;
    };
    // Only the word true, in any letter case, turns a switch on; "yes", "1" and empty text leave
    // it off.
    const Case cases[] = {{"true", true}, {"TRUE", true}, {"True", true}, {"yes", false}, {"1", false}, {"", false}};
    for (const Case& c : cases) {
        // Both switches take the same text in one element, so each case checks both attributes at
        // once.
        auto world = ParseWorld(std::string("PauseExit=\"") + c.text + "\" ContinueEnable=\"" + c.text + "\"");
        EXPECT_EQ(world->header.pause_exits, c.on) << "PauseExit " << c.text;
        EXPECT_EQ(world->header.continue_enabled, c.on) << "ContinueEnable " << c.text;
    }
}

TEST_F(WorldDataTest, WithoutAWorldElementTheHeaderKeepsItsDefaults)
{
    // Has no World element, so every header field must equal a default-built WorldHeader while the
    // Player list is still read.
    auto world = Parse("<Player><A Path=\"Data/Player/Player.xml\" /></Player>");
    const WorldHeader defaults;
    EXPECT_EQ(world->header.field, defaults.field);
    EXPECT_EQ(world->header.start_offset, defaults.start_offset);
    EXPECT_TRUE(world->header.player.IsZero());
    EXPECT_TRUE(world->header.pause_menu.IsZero());
    EXPECT_FALSE(world->header.pause_exits);
    EXPECT_FALSE(world->header.continue_enabled);
    // The player is found as "Player", the file's name, although its element is named A; list
    // entries are keyed by their file, not by element name.
    EXPECT_NE(world->FindPlayer("Player"), nullptr) << "the player list is read without a World element";
    EXPECT_EQ(world->StageCount(), 0);
    EXPECT_EQ(world->StageAt(0), nullptr);
    EXPECT_EQ(world->GetItemData(), nullptr);
    EXPECT_EQ(world->GetScoreData(), nullptr);
}

TEST_F(WorldDataTest, StartOffsetAndPlayerKeyAreRead)
{
    auto world = ParseWorld("InitPos=\"12.5,-40\" PlayerName=\"Vanguardian\"");
    EXPECT_EQ(world->header.start_offset, Vec2(12.5f, -40.0f));
    // The key keeps only the first seven characters, so "Vanguardian" compares equal to
    // ShortKey("Vanguar").
    EXPECT_EQ(world->header.player, ShortKey("Vanguar"));
}

TEST_F(WorldDataTest, APlayerNameLongerThanSevenCharactersFindsTheFileOfItsFirstSeven)
{
    auto world = Parse("<Player><Fighter Path=\"Data/Player/Player.xml\" /><Swap Path=\"Data/Player/Vanguard.xml\" />"
                       "</Player><World PlayerName=\"VanguardMk2\" />");
    // The header's seven-character key "Vanguar" reaches the file Vanguard.xml listed under Swap,
    // and stays apart from Player.xml listed under Fighter.
    EXPECT_NE(world->FindPlayer(world->header.player), nullptr);
    EXPECT_EQ(world->FindPlayer(world->header.player), world->FindPlayer("Vanguar"));
    EXPECT_NE(world->FindPlayer("Player"), world->FindPlayer("Vanguar"));
    EXPECT_EQ(world->FindPlayer("Nobody"), nullptr);
}

TEST_F(WorldDataTest, ListsReadEveryChildWithAPathWhateverItsName)
{
    auto world = Parse(
        "<Indicate><Score Path=\"Data/Indicate/Score.xml\" /><Anything Path=\"Data/Indicate/Rate.xml\" />"
        "<NoPath /><Empty Path=\"\" /></Indicate>"
        "<Item Path=\"Data/Item/Item.xml\" /><Score Path=\"Data/Score/Score.xml\" />");
    // "Rate" is found from the element Anything, so any child with a path is read. NoPath has no
    // file and gives no entry.
    EXPECT_NE(world->FindIndicate("Score"), nullptr);
    EXPECT_NE(world->FindIndicate("Rate"), nullptr);
    EXPECT_EQ(world->FindIndicate("NoPath"), nullptr);
    EXPECT_NE(world->GetItemData(), nullptr);
    EXPECT_NE(world->GetScoreData(), nullptr);
}

TEST_F(WorldDataTest, OnlyTheFirstElementOfEachNameIsRead)
{
    auto world = Parse("<indicate><A Path=\"Data/Indicate/Score.xml\" /></indicate>"
                       "<Indicate><B Path=\"Data/Indicate/Rate.xml\" /></Indicate>"
                       "<WORLD PlayerName=\"First\" /><World PlayerName=\"Second\" />");
    // The lower-case indicate is the first Indicate element and the only one read, so Rate from
    // the second is absent. Likewise WORLD gives "First" and the later World is ignored.
    EXPECT_NE(world->FindIndicate("Score"), nullptr) << "element names are compared without case";
    EXPECT_EQ(world->FindIndicate("Rate"), nullptr);
    EXPECT_EQ(world->header.player, ShortKey("First"));
}

TEST_F(WorldDataTest, MenuAndSoundAttributesLoadTheirFilesAndKeepTheirKeys)
{
    auto world = ParseWorld("PauseMenu=\"tests/fixtures/menu/Test.xml\" ContinueMenu=\"Data/Menu/Missing.xml\" "
                            "ResultScoreSound=\"Data/Sound/ResultTick.wav\"");
    // A menu's key is its file name without folder or extension, here "Test".
    EXPECT_EQ(world->header.pause_menu, ShortKey("Test"));
    EXPECT_NE(world->FindMenu(world->header.pause_menu), nullptr);
    // A file that fails to load still sets the header key, but FindMenu on that key returns null.
    EXPECT_EQ(world->header.continue_menu, ShortKey("Missing")) << "a file that does not load keeps its key";
    EXPECT_EQ(world->FindMenu(world->header.continue_menu), nullptr);
    EXPECT_TRUE(world->header.replay_menu.IsZero());
    // The sound file ResultTick.wav gives a key cut to seven characters, "ResultT".
    EXPECT_EQ(world->header.result_tick_sound, ShortKey("ResultT"));
    EXPECT_NE(world->FindSound(world->header.result_tick_sound), nullptr);
}

TEST_F(WorldDataTest, FilesAreReleasedOnceWhenTheWorldGoes)
{
    auto world = Parse("<Player><A Path=\"Data/Player/Player.xml\" /><B Path=\"Data/Player/Player.xml\" /></Player>"
                       "<Item Path=\"Data/Item/Item.xml\" />"
                       "<World PauseMenu=\"tests/fixtures/menu/Test.xml\" ResultMenu=\"tests/fixtures/menu/Test.xml\" />");
    // Two player entries name the same file, yet the cache holds one reference; the menu named by
    // both PauseMenu and ResultMenu likewise counts 1.
    EXPECT_EQ(cache_.Find(RESOURCE_PLAYER, "Player")->ReferenceCount(), 1) << "a key held already takes no reference";
    EXPECT_EQ(cache_.Find(RESOURCE_MENU, "Test")->ReferenceCount(), 1);
    // Destroying the WorldData drops each of those references, so the cache no longer finds any of
    // the files.
    world.reset();
    EXPECT_EQ(cache_.Find(RESOURCE_PLAYER, "Player"), nullptr);
    EXPECT_EQ(cache_.Find(RESOURCE_MENU, "Test"), nullptr);
    EXPECT_EQ(cache_.Find(RESOURCE_ITEM, "Item"), nullptr);
}

TEST_F(WorldDataTest, AFileThatCannotBeReadGivesNoWorld)
{
    WorldData world;
    // Loading a path that cannot be read returns false, and the fixture's Load then gives null.
    // LoadFile writes the text first, so it loads.
    EXPECT_FALSE(world.Load(PathOf("Absent.xml"), cache_));
    EXPECT_EQ(Load("Absent.xml"), nullptr);
    const WorldData* read = LoadFile("Present.xml", "<World PlayerName=\"Player\" />");
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->header.player, ShortKey("Player"));
}

// The elements stand at the document's top level, beside a declaration and comments; one
// root element around them hides them all, and a file that names nothing says so.
TEST_F(WorldDataTest, TheTopLevelElementsAreReadAndAFileThatNamesNothingIsLogged)
{
    struct Case {
        const char* what;
        const char* text;
        bool read;
    };
    const Case cases[] = {
        {"top level", "<?xml version=\"1.0\"?><!-- a play --><Item Path=\"Data/Item/Item.xml\" />"
                      "<World PlayerName=\"Player\" />", true},
        {"wrapped in a root", "<?xml version=\"1.0\"?><WorldFile><Item Path=\"Data/Item/Item.xml\" />"
                              "<World PlayerName=\"Player\" /></WorldFile>", false},
        {"nothing known", "<Other /><More Path=\"Data/Item/Item.xml\" />", false},
    };
    for (const Case& c : cases) {
        const std::string name = std::string(c.what) + ".xml";
        WriteFile(PathOf(name), c.text);
        WorldData world;
        // Load succeeds in all three cases; a root element or unknown names only leave everything
        // unread and add the "holds none" log line.
        ASSERT_TRUE(world.Load(PathOf(name), cache_)) << c.what;
        EXPECT_EQ(world.GetItemData() != nullptr, c.read) << c.what;
        EXPECT_EQ(world.header.player == ShortKey("Player"), c.read) << c.what;
        const bool logged = LogText().find("world file \"" + PathOf(name) + "\" holds none") != std::string::npos;
        EXPECT_EQ(logged, !c.read) << c.what << "\n" << LogText();
    }
}

}  // namespace

namespace {

class WorldStagesTest : public DataFileTest<WorldData, WorldResource> {
protected:
    WorldStagesTest() : DataFileTest("") {}

    // Builds one stage list child; its element name S does not matter, only its Path.
    static std::string Stage(const std::string& path) { return "<S Path=\"" + path + "\" />"; }
};

TEST_F(WorldStagesTest, AStageNamedTwiceIsListedTwiceAndLoadedOnce)
{
    const std::string second = "tests/fixtures/world/Second.xml";
    auto world = Parse("<Stage>" + Stage(second) + Stage("tests/fixtures/world/First.xml") + Stage(second) + "</Stage>");
    ASSERT_EQ(world->StageCount(), 3);
    EXPECT_NE(world->StageAt(0), nullptr);
    // Unlike players, each stage entry takes its own reference, so the shared file counts 2 and is
    // released once per entry.
    EXPECT_EQ(world->StageAt(0), world->StageAt(2)) << "both entries share one stage file";
    EXPECT_NE(world->StageAt(0), world->StageAt(1));
    // Indices outside 0..StageCount()-1, here 3 and -1, give null.
    EXPECT_EQ(world->StageAt(3), nullptr);
    EXPECT_EQ(world->StageAt(-1), nullptr);
    EXPECT_EQ(cache_.Find(RESOURCE_STAGE, "Second")->ReferenceCount(), 2);
    world.reset();
    EXPECT_EQ(cache_.Find(RESOURCE_STAGE, "Second"), nullptr) << "released once per entry";
    EXPECT_EQ(cache_.Find(RESOURCE_STAGE, "First"), nullptr);
}

TEST_F(WorldStagesTest, AStageThatDoesNotLoadIsLeftOutAndLogged)
{
    auto world = Parse("<Stage>" + Stage("tests/fixtures/world/Missing.xml") + Stage("tests/fixtures/world/Second.xml") +
                       "<NoPath /></Stage>");
    // The missing file is dropped and logged, and NoPath is skipped, so only Second.xml remains,
    // at index 0.
    ASSERT_EQ(world->StageCount(), 1);
    EXPECT_NE(world->StageAt(0), nullptr) << "the stage after it moved up one place";
    EXPECT_NE(LogText().find("△ stage \"tests/fixtures/world/Missing.xml\""), std::string::npos) << LogText();
}

TEST_F(WorldStagesTest, StagesPastTheLimitAreRefusedWithOneLogLine)
{
    std::string list;
    // Lists ten more entries than kMaxStages. StageCount stops at the limit, and "more than" must
    // appear once for the whole list, not once per refused entry.
    for (std::size_t i = 0; i < WorldData::kMaxStages + 10; ++i)
        list += Stage("tests/fixtures/world/Second.xml");
    auto world = Parse("<Stage>" + list + "</Stage>");
    EXPECT_EQ(world->StageCount(), static_cast<int>(WorldData::kMaxStages));
    const std::string log = LogText();
    const std::size_t first = log.find("more than");
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(log.find("more than", first + 1), std::string::npos) << "one line for the whole list";
}

}  // namespace
