// The front end's screens, reached from the title as a player reaches them: each leads back
// to the title, the options are written when the player leaves them, and the plays that the
// title and the stage select start begin where they should.
#include "scene_driver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A player who has reached Area 2-2 B: the stage select offers the four rows of the first area
// and the four of the second.
const std::string kSaveDataOfTheSecondArea =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<SaveData Arrival=\"23\" />\n";

// Two screenshots show the same screen when few of their bytes differ: what moves on a
// screen (a cursor, a blinking line) changes less than this; another screen changes more.
constexpr double kSameScreen = 0.05;

// The fighter's place in each start state of the practice world (tests/fixtures/scenes/
// Places.xml, Places2.xml and Lesson.xml), on the screen: every state puts it somewhere else
// at once.
struct FighterPlace {
    const char* start;
    int x;
    int y;
};
constexpr FighterPlace kFighterPlaces[] = {{"the first stage's root", 320, 400}, {"Boot", 80, 240},
                                           {"Area11", 240, 240}, {"Area12", 400, 240},
                                           {"Area13", 560, 240}, {"the tutorial", 320, 120},
                                           // Area 2 (Arsenal)
                                           {"Init", 80, 120},    {"Area21", 240, 120},
                                           {"Area22", 400, 120}, {"Area23", 560, 120}};
// The third and the last area's start states in PracticeOcean.xml (Ocean.xml, then
// Wreckage.xml): the last area's are named for the row that starts them, as the two areas
// share the name Init.
const std::vector<FighterPlace> kOceanPlaces = {{"the first stage's root", 320, 400}, {"Init", 160, 360},
                                                {"Area31", 480, 360}};
const std::vector<FighterPlace> kLastAreaPlaces = {{"the first stage's root", 320, 400}, {"Ocean Init", 160, 360},
                                                   {"Area31", 480, 360}, {"40", 80, 300},
                                                   {"41", 240, 300}, {"42", 400, 300}, {"43", 560, 300}};

// The start state whose place alone holds the fighter's light pixels, or what was seen.
std::string WhereTheFighterIs(const std::string& shot, const std::vector<FighterPlace>& places)
{
    std::string found;
    for (const FighterPlace& place : places) {
        const int light = LightPixelsIn(shot, place.x - 24, place.y - 24, 48, 48);
        if (light > 0)
            found += (found.empty() ? "" : " and ") + std::string(place.start);
    }
    return found.empty() ? "nowhere" : found;
}

// Where the stage select shows the picture of the row under the cursor, and the share of
// its bytes that another row's picture changes at least.
struct PictureBox {
    int left;
    int top;
    int width;
    int height;
};
constexpr PictureBox kPicture{348, 108, 246, 168};
constexpr double kOtherPicture = 0.3;

class ScreenTour : public ::testing::Test {
protected:
    // Starts the game and goes past the opening page; the title page is then up with the
    // cursor on "Start", and its picture is kept.
    void OpenTheTitle()
    {
        game.WriteFile("SaveData.xml", kSaveDataOfTheSecondArea);
        window = StartedWindow(game);
        ASSERT_FALSE(window.empty());
        ASSERT_TRUE(PastTheOpeningPage(game, window));
        title = LastScreenshot(game);
    }

    // Moves the title's cursor, decides, and keeps the picture of the screen that opened.
    void Enter(const std::string& screen, const std::vector<std::string>& moves)
    {
        for (const std::string& key : moves)
            ASSERT_TRUE(Press(game, window, key)) << "towards " << screen;
        ASSERT_TRUE(Press(game, window, "z")) << screen;
        ASSERT_TRUE(AfterPresentedFrames(game, window, 25)) << screen << " is up";
        screens[screen] = LastScreenshot(game);
        EXPECT_GT(ShareOfBytesThatDiffer(title, screens[screen]), kSameScreen) << screen << " still shows the title";
    }

    // Leaves a screen with the key and expects the title page back.
    void BackToTheTitle(const std::string& screen, const std::string& key)
    {
        ASSERT_TRUE(Press(game, window, key)) << "leaving " << screen;
        ASSERT_TRUE(AfterPresentedFrames(game, window, 25)) << "after " << screen;
        EXPECT_LT(ShareOfBytesThatDiffer(title, LastScreenshot(game)), kSameScreen)
            << screen << " did not lead back to the title";
    }

    // Decides the item under the cursor, expects the fighter in the place of that start once
    // the play has faded in, and leaves the play through the fixture's pause page.
    void Play(const std::string& start)
    {
        ASSERT_TRUE(Press(game, window, "z")) << start;
        ASSERT_TRUE(AfterPresentedFrames(game, window, 40)) << "the play of " << start << " fades in";
        EXPECT_EQ(WhereTheFighterIs(LastScreenshot(game), places), start);
        ASSERT_TRUE(Press(game, window, "space")) << "pausing " << start;
        ASSERT_TRUE(Press(game, window, "z")) << "leaving " << start;
        ASSERT_TRUE(AfterPresentedFrames(game, window, 40)) << "the play of " << start << " fades out";
    }

    GameProcess game;
    std::string window;
    // The places of the start states the play may begin in.
    std::vector<FighterPlace> places{std::begin(kFighterPlaces), std::end(kFighterPlaces)};
    std::string title;                           // the title page with the cursor on "Start"
    std::map<std::string, std::string> screens;  // the picture of each screen entered
};

// One run through the front end. Every screen is its own: two of them showing one picture
// means one item led to another's screen. Leaving each returns to the title with the cursor
// on the item left, so each step moves on from there. The practice rows of the first and the
// second area each start the practice world in the row's own stage and state, and leaving a practice comes back to
// the stage select on that row, from where the next row is one step right. Leaving the
// options writes their file with the changed volume, and the tutorial item starts the
// tutorial's world.
TEST_F(ScreenTour, TheTitleLeadsToEveryScreenAndBackAndItsPlaysBeginWhereTheyShould)
{
    UseTestWorld(game, "Practice", "Lessons");
    ASSERT_NO_FATAL_FAILURE(OpenTheTitle());
    ASSERT_FALSE(fs::exists(game.WorkDir() / "Config.xml"));

    ASSERT_NO_FATAL_FAILURE(Enter("the stage select", {"Down"}));
    for (const char* row : {"Boot", "Area11", "Area12", "Area13"}) {
        ASSERT_NO_FATAL_FAILURE(Play(row));
        ASSERT_TRUE(Press(game, window, "Right")) << "the row after " << row;
    }
    // Back on the first area's first row: the second area's rows are the line below.
    ASSERT_TRUE(Press(game, window, "Down")) << "the second area's first row";
    for (const char* row : {"Init", "Area21", "Area22", "Area23"}) {
        ASSERT_NO_FATAL_FAILURE(Play(row));
        ASSERT_TRUE(Press(game, window, "Right")) << "the row after " << row;
    }
    ASSERT_TRUE(Press(game, window, "Up")) << "back to the first area's rows";
    ASSERT_NO_FATAL_FAILURE(BackToTheTitle("the stage select", "x"));
    ASSERT_NO_FATAL_FAILURE(Enter("the replay browser", {"Down", "Down"}));
    ASSERT_NO_FATAL_FAILURE(BackToTheTitle("the replay browser", "x"));
    ASSERT_NO_FATAL_FAILURE(Enter("the records", {"Down"}));
    ASSERT_NO_FATAL_FAILURE(BackToTheTitle("the records", "x"));
    ASSERT_NO_FATAL_FAILURE(Enter("the options", {"Down"}));
    // The music slider, one step (5 of 100) down from the default 70.
    ASSERT_TRUE(Press(game, window, "Down"));
    ASSERT_TRUE(Press(game, window, "Left"));
    ASSERT_NO_FATAL_FAILURE(BackToTheTitle("the options", "x"));

    for (auto a = screens.begin(); a != screens.end(); ++a)
        for (auto b = std::next(a); b != screens.end(); ++b)
            EXPECT_GT(ShareOfBytesThatDiffer(a->second, b->second), kSameScreen) << a->first << " and " << b->first;
    const std::string config = game.ReadFile("Config.xml");
    EXPECT_NE(config.find("BGMVol = \"0.650000\""), std::string::npos) << config;
    EXPECT_NE(config.find("SoundVol = \"0.300000\""), std::string::npos) << config;

    ASSERT_TRUE(Press(game, window, "Up")) << "to the records";
    ASSERT_TRUE(Press(game, window, "Up")) << "to the replay browser";
    ASSERT_TRUE(Press(game, window, "Up")) << "to the tutorial";
    ASSERT_NO_FATAL_FAILURE(Play("the tutorial"));
    EXPECT_LT(ShareOfBytesThatDiffer(title, LastScreenshot(game)), kSameScreen) << "the tutorial did not lead back to the title";
    ASSERT_TRUE(ExitFromTheTitleEndsTheGame(game, window));
}

// A player who has cleared the game: the stage select offers the third area's two rows and
// the last area's four under them, each with a picture of its own (no two of the six alike),
// and each starts its stage in its own state.
TEST_F(ScreenTour, TheLaterAreasRowsStartTheOceanTheArkAndEachOfTheLastAreasStates)
{
    UseTestWorld(game, "PracticeOcean", "");
    game.WriteFile("SaveData.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<SaveData Arrival=\"50\" />\n");
    window = StartedWindow(game);
    ASSERT_FALSE(window.empty());
    ASSERT_TRUE(PastTheOpeningPage(game, window));
    title = LastScreenshot(game);
    ASSERT_NO_FATAL_FAILURE(Enter("the stage select", {"Down"}));
    ASSERT_TRUE(Press(game, window, "Down")) << "to the second area's rows";
    ASSERT_TRUE(Press(game, window, "Down")) << "to the third area's rows";
    // The picture of each row, taken once the cursor is on it.
    std::map<std::string, std::string> pictures;
    const auto play_row = [&](const std::string& row, const std::string& start) {
        ASSERT_TRUE(AfterPresentedFrames(game, window, 10)) << "the picture of row " << row;
        pictures[row] = PixelsIn(LastScreenshot(game), kPicture.left, kPicture.top, kPicture.width, kPicture.height);
        ASSERT_NO_FATAL_FAILURE(Play(start));
        ASSERT_TRUE(Press(game, window, "Right")) << "the row after " << row;
    };
    places = kOceanPlaces;
    ASSERT_NO_FATAL_FAILURE(play_row("30", "Init"));
    ASSERT_NO_FATAL_FAILURE(play_row("31", "Area31"));
    // The row after the ark's is the third area's first again; the last area's first is below it.
    ASSERT_TRUE(Press(game, window, "Down")) << "to the last area's first row";
    places = kLastAreaPlaces;
    for (const char* row : {"40", "41", "42", "43"})
        ASSERT_NO_FATAL_FAILURE(play_row(row, row));
    for (auto a = pictures.begin(); a != pictures.end(); ++a)
        for (auto b = std::next(a); b != pictures.end(); ++b)
            EXPECT_GT(ShareOfBytesThatDiffer(a->second, b->second), kOtherPicture)
                << "rows " << a->first << " and " << b->first << " show one picture";
    ASSERT_NO_FATAL_FAILURE(BackToTheTitle("the stage select", "x"));
    ASSERT_TRUE(ExitFromTheTitleEndsTheGame(game, window));
}

}  // namespace
