// The title, stage-select and game-over screens inside the game root, without a screen:
// which page and cursor they open with, what the save data's progress offers, where the
// game-over menu stands on the window, and the scene each leaves to.
#include "frontend/scene/game.h"

#include "engine/core/log.h"
#include "engine/input/config.h"
#include "engine/input/menu_queries.h"
#include "frontend/save/save_data.h"
#include "frontend/scene/scene_flow.h"
#include "frontend/scene/scene_manager.h"
#include "frontend/screen/gameover_scene.h"
#include "frontend/screen/stage_select_scene.h"
#include "frontend/screen/title_scene.h"
#include "presentation/menu/menu_controller.h"
#include "presentation/menu/menu_layer.h"
#include "presentation/menu/menu_object.h"
#include "presentation/resource/sound_resource.h"
#include "presentation/screen/bgm_player.h"
#include "presentation/sprite_frame/sprite_frame.h"
#include "presentation/sprite_frame/sprite_frame_bone.h"
#include "presentation/sprite_frame/sprite_frame_file.h"
#include "engine/graphics/graphics.h"
#include "engine/input/input_manager.h"
#include "engine/sound/sound_device.h"
#include "engine/sound/sound_manager.h"
#include "engine/system/system.h"
#include "engine/system/window.h"
#include "tests/support/no_window_events.h"
#include "tests/support/recording_draw_device.h"
#include "tests/support/recorded_error_boxes.h"
#include "tests/support/scratch_directory.h"
#include "tests/support/scripted_frame_clock.h"
#include "tests/support/scripted_input.h"
#include "tests/support/scripted_pads.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Arrival values at or below zero must neither offer the stage select nor colour it white; any
// positive arrival must do both.
TEST(TitleStageSelectItem, IsOfferedAndWhiteOnlyAfterProgress)
{
    struct Case {
        int arrival;
        bool offered;
        Color color;
    };
    const Color grey(128, 128, 128, 255);
    const Color white(255, 255, 255, 255);
    // Includes a negative arrival and 0 as the two locked cases, then 1, 10 and 43 as offered
    // ones, so the boundary sits between 0 and 1.
    const Case cases[] = {{-5, false, grey}, {0, false, grey}, {1, true, white}, {10, true, white}, {43, true, white}};
    for (const Case& c : cases) {
        EXPECT_EQ(IsStageSelectOffered(c.arrival), c.offered) << "Arrival " << c.arrival;
        const Color color = StageSelectItemColor(c.arrival);
        // Compares each channel separately, and the message names the arrival of the failing case.
        EXPECT_TRUE(color.r == c.color.r && color.g == c.color.g && color.b == c.color.b && color.a == c.color.a)
            << "Arrival " << c.arrival;
    }
}

// A game root in a scratch folder; with_data links the project's Data/ into it.
class TitleScreensTest : public ::testing::Test {
protected:
    // Passing false leaves Data/ unlinked so every menu load fails. scratch_ is a member, so it is
    // constructed before this body creates Log.txt and the relative Data link.
    explicit TitleScreensTest(bool with_data = true)
    {
        Log::Open("Log.txt");
        if (with_data)
            fs::create_directory_symlink(fs::path(QUILL_SOURCE_DIR) / "Data", "Data");
        CreateGame();
    }
    // Destroys whichever game was created last; tests that rebuild the game call DestroyGame and
    // CreateGame themselves, so this only ends the final one.
    ~TitleScreensTest() override { DestroyGame(); }

    SceneManager& Scenes() { return *GetGame()->GetSceneManager(); }

    // Makes the scene current and runs its first frame.
    template <typename T>
    T* Begin(std::unique_ptr<Scene> scene)
    {
        // The scene waits as the next one until the following Update swaps it in and runs its
        // first frame.
        Scenes().SetNext(std::move(scene));
        GetGame()->Update();
        // Null when the current scene is not a T; callers assert on that.
        return dynamic_cast<T*>(Scenes().GetCurrent());
    }

    // Runs frames until the current scene asks for another or the game quits, at most
    // `frames`; the name of the scene asked for, or "".
    std::string RunUntilItLeaves(int frames = 400)
    {
        // The loop stops at the first frame that sets a next scene or asks to quit, so the name
        // returned is the first scene requested. If neither happens within `frames` updates, ""
        // comes back, which is how tests check that a screen stays.
        for (int frame = 0; frame < frames && !Scenes().GetNext() && !GetGame()->IsQuitRequested(); ++frame)
            GetGame()->Update();
        return Scenes().GetNext() ? Scenes().GetNext()->GetName().Text() : "";
    }

    // The title made current and run until its first page has opened; null without its menu.
    TitleScene* OpenTitle(const char* cursor_key)
    {
        // The title scene is made current with one frame run before the menu is checked.
        auto* title = Begin<TitleScene>(MakeTitleScene(cursor_key));
        if (!title || !title->GetMenu())
            return nullptr;
        // After this, the first page is open, or 60 frames have passed without it opening.
        RunUntilOpen(*title->GetMenu());
        return title;
    }

    // Runs frames until the top layer of the menu has finished opening.
    static void RunUntilOpen(MenuController& menu)
    {
        // The 60-frame bound keeps a page that never reaches MENU_LAYER_OPEN from hanging the
        // test; callers check the state themselves where it matters.
        for (int frame = 0; frame < 60 && !(menu.TopLayer() && menu.TopLayer()->GetState() == MENU_LAYER_OPEN); ++frame)
            GetGame()->Update();
    }

    // Returns the enabled keys in the order of `keys`, so the result compares directly with an
    // expected list in that same order; keys with no object count as not enabled.
    static std::vector<std::string> EnabledObjects(const MenuLayer& layer, const std::vector<std::string>& keys)
    {
        std::vector<std::string> enabled;
        for (const std::string& key : keys) {
            const MenuObject* object = layer.FindObject(key.c_str());
            if (object && object->IsEnabled())
                enabled.push_back(key);
        }
        return enabled;
    }

    // The text the page's file gives the bone.
    static std::string BoneText(const MenuLayer& layer, const char* name)
    {
        // Reads the text the sprite file holds for the bone, not anything set on the layer at run
        // time.
        const SpriteFrame* sprite = layer.GetSprite();
        const int index = sprite ? sprite->FindBone(name) : -1;
        // "<no bone>" covers both a layer without a sprite and a sprite without that bone.
        return index >= 0 ? sprite->GetFile()->GetBoneText(index) : "<no bone>";
    }

    static const SpriteFrameBone* Bone(const MenuLayer& layer, const char* name)
    {
        const SpriteFrame* sprite = layer.GetSprite();
        const int index = sprite ? sprite->FindBone(name) : -1;
        // Null for either a missing sprite or a missing bone, which callers assert against.
        return index >= 0 ? sprite->GetBone(index) : nullptr;
    }

    ScratchDirectory scratch_;
};

TEST_F(TitleScreensTest, TheTitleOpensOnItsOpeningOrOnTheItemOfTheScreenLeft)
{
    struct Case {
        const char* cursor_key;
        const char* page;
        const char* current;
    };
    // An empty cursor key opens the opening page with nothing under the cursor; an item key opens
    // the title page on that item.
    const Case cases[] = {
        {"", "Opening", ""},
        {"Tutorial", "Title", "Tutoria"},
        {"Config", "Title", "Config"},
        {"PlayResult", "Title", "Start"},  // no such item: where the page puts the cursor
    };
    for (const Case& c : cases) {
        auto* title = Begin<TitleScene>(MakeTitleScene(c.cursor_key));
        ASSERT_NE(title, nullptr);
        ASSERT_NE(title->GetMenu(), nullptr) << c.cursor_key;
        const MenuLayer* top = title->GetMenu()->TopLayer();
        ASSERT_NE(top, nullptr) << c.cursor_key;
        EXPECT_EQ(top->GetName(), ShortKey(c.page)) << c.cursor_key;
        const MenuObject* current = top->CurrentObject();
        // An empty string is expected when the page has no current object.
        EXPECT_EQ(current ? current->GetKey().Text() : "", c.current) << c.cursor_key;
    }
}

TEST_F(TitleScreensTest, TheTitleOffersTheStageSelectOnlyAfterAnAreaWasReached)
{
    // Arrival 0 must leave StageSelect disabled and grey; arrival 10 enables it and makes it
    // white.
    for (int arrival : {0, 10}) {
        GetGame()->GetSaveData()->arrival = arrival;
        auto* title = Begin<TitleScene>(MakeTitleScene("World"));
        ASSERT_NE(title, nullptr);
        // A second frame runs before the item and its bone are read.
        GetGame()->Update();
        const MenuLayer* top = title->GetMenu()->TopLayer();
        ASSERT_NE(top, nullptr);
        const MenuObject* item = top->FindObject("StageSelect");
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->IsEnabled(), arrival > 0) << "Arrival " << arrival;
        const SpriteFrameBone* bone = Bone(*top, "StageSelect");
        ASSERT_NE(bone, nullptr);
        // The red channel separates the two colours: 255 for white, 128 for grey.
        EXPECT_EQ(bone->GetColor().r, arrival > 0 ? 255 : 128) << "Arrival " << arrival;
    }
}

TEST_F(TitleScreensTest, TheTitleLeavesForTheScreenOfTheItemDecided)
{
    struct Case {
        const char* decided;
        const char* next;
    };
    // Each decided item maps to the scene it asks for; "Nothing" names no screen, so no next scene
    // is set and RunUntilItLeaves returns "".
    const Case cases[] = {
        {"Start", "World"},
        {"StageSelect", "StageSe"},
        {"Tutorial", "Tutoria"},
        {"Nothing", ""},  // no screen of that name: the title waits
    };
    for (const Case& c : cases) {
        auto* title = Begin<TitleScene>(MakeTitleScene("World"));
        ASSERT_NE(title, nullptr);
        RunUntilOpen(*title->GetMenu());
        // The choice is given with no sender and then the page is closed; the screen is only
        // expected to leave after that close.
        title->OnObjectNotify(nullptr, c.decided, 0);
        title->GetMenu()->CloseTopLayer();
        EXPECT_EQ(RunUntilItLeaves(60), c.next) << c.decided;
        // None of these choices may quit; only Exit does, tested below.
        EXPECT_FALSE(GetGame()->IsQuitRequested()) << c.decided;
    }
}

// After a choice that names no screen, the title must not be stuck: the page reopens and a later
// choice still leads away.
TEST_F(TitleScreensTest, AChoiceThatNamesNoScreenBringsTheTitlePageBack)
{
    auto* title = Begin<TitleScene>(MakeTitleScene("World"));
    ASSERT_NE(title, nullptr);
    MenuController& menu = *title->GetMenu();
    RunUntilOpen(menu);
    title->OnObjectNotify(nullptr, "Nothing", 0);
    menu.CloseTopLayer();
    // Here "" means the title is still current after 60 frames.
    EXPECT_EQ(RunUntilItLeaves(60), "") << "the title stays";
    ASSERT_NE(menu.TopLayer(), nullptr) << "with its page shown again";
    EXPECT_EQ(menu.TopLayer()->GetName(), ShortKey("Title"));
    EXPECT_EQ(menu.TopLayer()->GetState(), MENU_LAYER_OPEN);
    // The second choice reuses the same menu, so any state left over from "Nothing" would show up
    // here.
    title->OnObjectNotify(nullptr, "Config", 0);
    menu.CloseTopLayer();
    EXPECT_EQ(RunUntilItLeaves(60), "Config") << "and chosen from again";
}

// The title's tune starts with either page: the one of start-up and the one the player comes
// back to after a play, which stops the music.
TEST_F(TitleScreensTest, TheTitlePagesPlayTheTitleTune)
{
    // Both the start-up page ("") and the title page must start the title tune on their own.
    BgmPlayer& music = *GetGame()->GetBgmPlayer();
    for (const char* cursor_key : {"", "Record"}) {
        // The music is stopped before each case, so a track still playing from the previous case
        // cannot make the check pass.
        music.Stop();
        auto* title = Begin<TitleScene>(MakeTitleScene(cursor_key));
        ASSERT_NE(title, nullptr);
        RunUntilOpen(*title->GetMenu());
        ASSERT_NE(music.GetTrack(), nullptr) << "page of cursor \"" << cursor_key << "\"";
        EXPECT_EQ(music.GetTrack()->Key(), ShortKey("Title")) << "page of cursor \"" << cursor_key << "\"";
    }
}

TEST_F(TitleScreensTest, TheItemExitEndsTheProgram)
{
    auto* title = Begin<TitleScene>(MakeTitleScene("World"));
    ASSERT_NE(title, nullptr);
    RunUntilOpen(*title->GetMenu());
    // Exit asks for no next scene; it is expected to request a quit instead, after the page
    // closes.
    title->OnObjectNotify(nullptr, "Exit", 0);
    title->GetMenu()->CloseTopLayer();
    EXPECT_EQ(RunUntilItLeaves(60), "");
    EXPECT_TRUE(GetGame()->IsQuitRequested());
}

// The title takes its choice from its items alone: what the menu or a page tells decides
// nothing.
TEST_F(TitleScreensTest, NotificationsOfTheMenuAndItsPagesDecideNothing)
{
    // Runs once from the opening page and once from the title page, so both pages are checked.
    for (const char* cursor_key : {"", "World"}) {
        SCOPED_TRACE(cursor_key);
        TitleScene* title = OpenTitle(cursor_key);
        ASSERT_NE(title, nullptr);
        MenuController& menu = *title->GetMenu();
        // Notifications that carry item names ("Exit", "Config") but come from the menu or a layer
        // must not be taken as choices.
        title->OnMenuNotify(&menu, "Exit", 0);
        title->OnLayerNotify(menu.TopLayer(), "Config", 0);
        menu.CloseTopLayer();
        EXPECT_EQ(RunUntilItLeaves(60), "");
        EXPECT_FALSE(GetGame()->IsQuitRequested());
        ASSERT_NE(menu.TopLayer(), nullptr) << "the page comes back";
        EXPECT_EQ(menu.TopLayer()->GetName(), ShortKey("Title"));
    }
}

// The same through the keys: the Exit key leads to the item Exit and its question, which
// keeps the title page under it with the cursor on Exit; pressed again on the question it
// puts the cursor on Quit, and Ok there quits.
class TitleKeysTest : public TitleScreensTest {
protected:
    // Menu keys come from config_ and the scripted input, so the tests set the keys held on each
    // frame.
    TitleKeysTest() { GetGame()->SetMenuInput(InputDevices{&config_, input_.manager.get()}); }

    // Runs frames with the key held for `held` frames from the first, none after.
    void Hold(int key, int held, int frames)
    {
        // Stops on the same conditions as RunUntilItLeaves. Keys are cleared every frame, so
        // Hold(kEscape, 8, 60) holds Escape for frames 0 to 7 and releases it for up to 52 more.
        for (int frame = 0; frame < frames && !Scenes().GetNext() && !GetGame()->IsQuitRequested(); ++frame) {
            input_.keys = {};
            if (frame < held)
                input_.keys[static_cast<std::size_t>(key)] = true;
            input_.Step();
            GetGame()->Update();
        }
    }

    static std::string Current(const MenuLayer* layer)
    {
        return layer && layer->CurrentObject() ? layer->CurrentObject()->GetKey().Text() : "<none>";
    }

    Config config_;
    ScriptedInput input_;
};

TEST_F(TitleKeysTest, TheExitKeyLeadsToTheQuestionOfTheItemExit)
{
    // 'Z' is the default Ok key; no Config is loaded here, so the defaults apply.
    constexpr int kEscape = 0x1B;
    constexpr int kOk = 'Z';
    for (const char* cursor_key : {"", "World"}) {
        SCOPED_TRACE(cursor_key);
        TitleScene* title = OpenTitle(cursor_key);
        ASSERT_NE(title, nullptr);
        MenuController& menu = *title->GetMenu();
        // From the opening page, the first Escape hold only moves on to the title page; a second
        // hold is needed to reach the question.
        if (*cursor_key == '\0') {
            Hold(kEscape, 8, 60);
            ASSERT_NE(menu.TopLayer(), nullptr);
            EXPECT_EQ(menu.TopLayer()->GetName(), ShortKey("Title")) << "past the opening";
            RunUntilOpen(menu);
        }
        Hold(kEscape, 8, 60);
        EXPECT_FALSE(GetGame()->IsQuitRequested());
        EXPECT_EQ(Scenes().GetNext(), nullptr);
        ASSERT_NE(menu.TopLayer(), nullptr);
        ASSERT_EQ(menu.TopLayer()->GetName(), ShortKey("Quit")) << "the question";
        EXPECT_EQ(Current(menu.TopLayer()), "Stay");
        EXPECT_EQ(Current(menu.FindLayer("Title")), "Exit") << "over the title page, on Exit";
        // A single-frame Escape on the question moves the cursor from Stay to Quit without
        // quitting.
        Hold(kEscape, 1, 20);
        EXPECT_EQ(Current(menu.TopLayer()), "Quit");
        EXPECT_FALSE(GetGame()->IsQuitRequested()) << "the Exit key alone never quits";
        // Ok on Quit requests the quit; the 90 frames give the question time to close.
        Hold(kOk, 1, 90);
        EXPECT_TRUE(GetGame()->IsQuitRequested()) << "Quit on the question";
        // The quit ends this game, so a new game with the same menu input is created before the
        // next cursor case.
        DestroyGame();
        CreateGame();
        GetGame()->SetMenuInput(InputDevices{&config_, input_.manager.get()});
    }
}

// A configuration that puts the menu keys on F13-F16, which few keyboards have, is mended
// when it loads: the default keys lead past the opening page and on to the options.
TEST_F(TitleKeysTest, MenuKeysOnF13ToF16StillLeadFromTheOpeningToTheOptions)
{
    // The file is written in binary mode so the XML bytes reach disk exactly as given.
    std::ofstream("Config.xml", std::ios::binary)
        << R"(<Input><Controller><Keyboard><Ok Key="F13" /><Cancel Key="F14" /><Pause Key="F15" /><Exit Key="F16" />)"
           R"(</Keyboard></Controller></Input>)";
    // The load must succeed; the default Z and arrow keys are then expected to drive the menu
    // despite F13 to F16 in the file.
    ASSERT_TRUE(config_.Load("Config.xml"));
    constexpr int kUp = 0x26;
    constexpr int kOk = 'Z';
    TitleScene* title = OpenTitle("");
    ASSERT_NE(title, nullptr);
    MenuController& menu = *title->GetMenu();
    ASSERT_EQ(menu.TopLayer()->GetName(), ShortKey("Opening"));
    Hold(kOk, 1, 90);
    ASSERT_NE(menu.TopLayer(), nullptr);
    ASSERT_EQ(menu.TopLayer()->GetName(), ShortKey("Title")) << "past the opening page";
    RunUntilOpen(menu);
    // Two single-frame Up presses, from where the title page puts the cursor, reach Config.
    Hold(kUp, 1, 20);
    Hold(kUp, 1, 20);
    EXPECT_EQ(menu.TopLayer()->CurrentObject()->GetKey(), ShortKey("Config"));
    Hold(kOk, 1, 90);
    ASSERT_NE(Scenes().GetNext(), nullptr);
    EXPECT_EQ(Scenes().GetNext()->GetName().Text(), "Config") << "the options";
}

// The first character of each key is its area digit; the label test below relies on that.
const std::vector<std::string> kPracticeItems = {"10", "11", "12", "13", "20", "21", "22", "23",
                                                 "30", "31", "40", "41", "42", "43", "50", "51"};

// The rows of the areas reached are offered and shown; the others are hidden. Once the whole
// game is cleared (Arrive 50) every row the practice table opens is offered, and its last
// two rows stay locked.
TEST_F(TitleScreensTest, TheStageSelectOffersTheAreasReachedAndHidesTheOthers)
{
    // Arrival 21 enables the list up to "21"; arrival 50 enables it up to "43", leaving "50" and
    // "51" locked.
    struct Case {
        int arrival;
        std::vector<std::string> offered;
    };
    const Case cases[] = {
        {21, {"10", "11", "12", "13", "20", "21"}},
        {50, {"10", "11", "12", "13", "20", "21", "22", "23", "30", "31", "40", "41", "42", "43"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arrival);
        GetGame()->GetSaveData()->arrival = c.arrival;
        // Opens on stage 0 with an empty start key, so only the arrival decides which rows are
        // offered.
        auto* select = Begin<StageSelectScene>(MakeStageSelectScene(kWorldPath, 0, ShortKey()));
        ASSERT_NE(select, nullptr);
        ASSERT_NE(select->GetMenu(), nullptr);
        const MenuLayer* top = select->GetMenu()->TopLayer();
        ASSERT_NE(top, nullptr);
        EXPECT_EQ(EnabledObjects(*top, kPracticeItems), c.offered);
        // Every row's bone must be visible exactly when its item is enabled.
        for (const std::string& key : kPracticeItems) {
            const SpriteFrameBone* bone = Bone(*top, key.c_str());
            ASSERT_NE(bone, nullptr) << key;
            const bool offered = std::find(c.offered.begin(), c.offered.end(), key) != c.offered.end();
            EXPECT_EQ(bone->IsVisible(), offered) << key;
        }
    }
}

// A row of the page is labelled with its area ("LArea1" ...) only when the best progress a
// play can make (the whole game cleared) offers one of its items: the area-5 items stay
// locked, so no label stands beside nothing.
TEST_F(TitleScreensTest, TheStageSelectLabelsOnlyTheAreasAPlayCanReach)
{
    GetGame()->GetSaveData()->arrival = 50;
    auto* select = Begin<StageSelectScene>(MakeStageSelectScene(kWorldPath, 0, ShortKey()));
    ASSERT_NE(select, nullptr);
    ASSERT_NE(select->GetMenu(), nullptr);
    const MenuLayer* top = select->GetMenu()->TopLayer();
    ASSERT_NE(top, nullptr);
    const std::vector<std::string> offered = EnabledObjects(*top, kPracticeItems);
    // Area '6' has no item in kPracticeItems and the area-5 items stay locked, so LArea5 and
    // LArea6 must be absent or hidden; LArea1 to LArea4 must show.
    for (const char area : {'1', '2', '3', '4', '5', '6'}) {
        const std::string label = std::string("LArea") + area;
        // key[0] is the row's area digit, so "43" counts toward LArea4.
        const bool reached = std::any_of(offered.begin(), offered.end(), [&](const std::string& key) { return key[0] == area; });
        const SpriteFrameBone* bone = Bone(*top, label.c_str());
        // A missing bone counts as not shown.
        EXPECT_EQ(bone != nullptr && bone->IsVisible(), reached) << label;
    }
}

TEST_F(TitleScreensTest, TheStageSelectPutsTheCursorOnThePracticeLeft)
{
    GetGame()->GetSaveData()->arrival = 43;
    struct Case {
        int stage;
        const char* start;
        const char* current;
    };
    // The same start key "Area22" gives "22" on stage 1 but "10" on stage 2, so both the stage and
    // the start key decide the cursor; an empty key starts on "10".
    const Case cases[] = {{1, "Area22", "22"}, {3, "Init", "40"}, {0, "", "10"}, {2, "Area22", "10"}};
    for (const Case& c : cases) {
        auto* select = Begin<StageSelectScene>(MakeStageSelectScene(kWorldPath, c.stage, c.start));
        ASSERT_NE(select, nullptr);
        const MenuObject* current = select->GetMenu()->TopLayer()->CurrentObject();
        EXPECT_EQ(current ? current->GetKey().Text() : "", c.current) << c.stage << " " << c.start;
    }
}

TEST_F(TitleScreensTest, TheStageSelectShowsThePictureOfTheItemUnderTheCursor)
{
    GetGame()->GetSaveData()->arrival = 43;
    auto* select = Begin<StageSelectScene>(MakeStageSelectScene(kWorldPath, 1, "Area22"));
    ASSERT_NE(select, nullptr);
    const MenuLayer* top = select->GetMenu()->TopLayer();
    const SpriteFrameBone* picture = Bone(*top, "Pict");
    ASSERT_NE(picture, nullptr);
    // Checked right after the first frame, before the page has opened.
    EXPECT_FALSE(picture->IsVisible()) << "hidden while the page opens";
    RunUntilOpen(*select->GetMenu());
    // Gives at most three more frames after the page opens for the Change event to show the
    // picture.
    for (int frame = 0; frame < 3 && !picture->IsVisible(); ++frame)
        GetGame()->Update();
    EXPECT_TRUE(picture->IsVisible()) << "shown once the page raised Change";
}

TEST_F(TitleScreensTest, MovingTheCursorRefreshesTheDetailsOnlyWhileThePageWaits)
{
    GetGame()->GetSaveData()->arrival = 43;
    auto* select = Begin<StageSelectScene>(MakeStageSelectScene(kWorldPath, 0, ShortKey()));
    ASSERT_NE(select, nullptr);
    MenuLayer* top = select->GetMenu()->TopLayer();
    ASSERT_NE(top, nullptr);
    MenuObject* area40 = top->FindObject("40");
    MenuObject* area41 = top->FindObject("41");
    ASSERT_TRUE(area40 && area41);
    const SpriteFrameBone* picture = Bone(*top, "Pict");
    ASSERT_NE(picture, nullptr);
    // The picture shows whether the details were filled from the row under the cursor.
    auto move_with_hidden_picture = [&](MenuObject* now) {
        top->SetBoneVisible("Pict", false);
        // area40 is passed as the previous object for each move.
        select->OnCursorMoved(now, area40);
    };

    move_with_hidden_picture(area40);
    EXPECT_EQ(top->GetAnime(), ShortKey("Open")) << "while the page opens";
    EXPECT_FALSE(picture->IsVisible()) << "while the page opens";

    RunUntilOpen(*select->GetMenu());
    ASSERT_EQ(top->GetAnime(), ShortKey("Wait"));
    // Before the loop frame is reached, a move is expected to switch Wait to WaitFade and fill the
    // details.
    ASSERT_FALSE(top->GetSprite()->IsLoopFrameReached());
    // A null object must change neither the anime nor the details.
    move_with_hidden_picture(nullptr);
    EXPECT_EQ(top->GetAnime(), ShortKey("Wait")) << "no object under the cursor";
    EXPECT_FALSE(picture->IsVisible()) << "no object under the cursor";
    move_with_hidden_picture(area40);
    EXPECT_EQ(top->GetAnime(), ShortKey("WaitFade")) << "fading in";
    EXPECT_TRUE(picture->IsVisible()) << "fading in: the details are filled";

    // Up to 30 frames for the fade to reach its loop frame.
    for (int frame = 0; frame < 30 && !top->GetSprite()->IsLoopFrameReached(); ++frame)
        GetGame()->Update();
    ASSERT_TRUE(top->GetSprite()->IsLoopFrameReached());
    // Once faded in, a move restarts Wait from its beginning and leaves the details to the next
    // Change.
    move_with_hidden_picture(area41);
    EXPECT_EQ(top->GetAnime(), ShortKey("Wait")) << "faded in: the page waits again";
    EXPECT_FALSE(top->GetSprite()->IsLoopFrameReached()) << "from its start";
    EXPECT_FALSE(picture->IsVisible()) << "faded in: the next Change fills the details instead";
}

TEST_F(TitleScreensTest, TheStageSelectLeavesForThePracticeDecidedOrTheTitle)
{
    GetGame()->GetSaveData()->arrival = 43;
    struct Case {
        const char* decided;
        const char* next;
    };
    // Any offered practice key, "22" or "43", leads to the practice; "Cancel" returns to the
    // title.
    const Case cases[] = {{"22", "Practic"}, {"43", "Practic"}, {"Cancel", "Title"}};
    for (const Case& c : cases) {
        auto* select = Begin<StageSelectScene>(MakeStageSelectScene(kWorldPath, 0, ShortKey()));
        ASSERT_NE(select, nullptr);
        RunUntilOpen(*select->GetMenu());
        // As on the title, the choice is given first and the page closed after, before the scene
        // is expected to leave.
        select->OnObjectNotify(nullptr, c.decided, 0);
        select->GetMenu()->CloseTopLayer();
        EXPECT_EQ(RunUntilItLeaves(60), c.next) << c.decided;
    }
}

TEST_F(TitleScreensTest, TheGameOverScreenClosesByItselfAndLeavesForThePlayResult)
{
    auto* gameover = Begin<GameoverScene>(MakeGameoverScene(PlayRecord(), {}));
    ASSERT_NE(gameover, nullptr);
    ASSERT_NE(gameover->GetMenu(), nullptr);
    // The first 120 frames must pass with no next scene.
    EXPECT_EQ(RunUntilItLeaves(120), "") << "it holds for a while";
    // Then, within 400 more frames, the screen must ask for the play result.
    EXPECT_EQ(RunUntilItLeaves(400), "PlayRes") << "the play result";
}

// A play that cleared the whole game (Arrival 50) must not read as a loss: it gets a page of
// its own, which holds and leaves for the play result as the game-over page does.
TEST_F(TitleScreensTest, TheScreenAfterAPlayShowsTheClearPageOnlyAfterTheWholeGameWasCleared)
{
    struct Case {
        int arrival;
        const char* page;
        const char* words;
    };
    // Arrival 0 and 43 both count as a loss; only 50 gets the Clear page with its own words.
    const Case cases[] = {{0, "GameOver", "GAME OVER"}, {43, "GameOver", "GAME OVER"}, {50, "Clear", "ALL CLEAR"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arrival);
        PlayRecord record;
        record.arrival = c.arrival;
        auto* screen = Begin<GameoverScene>(MakeGameoverScene(record, {}));
        ASSERT_NE(screen, nullptr);
        const MenuLayer* page = screen->GetMenu()->TopLayer();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->GetName(), ShortKey(c.page));
        // Compares the text the page's file gives the Words bone.
        EXPECT_EQ(BoneText(*page, "Words"), c.words);
        EXPECT_EQ(RunUntilItLeaves(120), "") << "it holds for a while";
        EXPECT_EQ(RunUntilItLeaves(400), "PlayRes") << "the play result";
        // Clears the pending scene request; otherwise the next case's RunUntilItLeaves would stop
        // at once on it.
        Scenes().SetNext(nullptr);
    }
}

// A window of the configured size without a screen.
class ScreenlessWindow final : public Window {
public:
    // No window events and a key-state reader that leaves the states as they are.
    ScreenlessWindow() : Window(std::make_unique<NoWindowEvents>(), [](platform::VirtualKeyStates&) {}) {}
    // Creates no native window: it only keeps the config, so the window's size is the one
    // configured.
    bool Create(const SystemConfig& config) override
    {
        TakeConfig(config);
        return true;
    }
};

// The game on an engine of a screenless window, a recording draw device, a silent sound
// manager and no keys.
class GameOnAWindowTest : public ::testing::Test {
protected:
    GameOnAWindowTest()
    {
        Log::Open("Log.txt");
        fs::create_directory_symlink(fs::path(QUILL_SOURCE_DIR) / "Data", "Data");
    }
    ~GameOnAWindowTest() override { Stop(); }

    bool StartOn(float width, float height)
    {
        SystemConfig config;
        config.width = width;
        config.height = height;
        // If System::Init fails, no game is created and the test's assertion fails.
        if (!System::Init(config, Parts()))
            return false;
        CreateGame();
        return true;
    }
    void Stop()
    {
        DestroyGame();
        System::Shutdown();
    }

    // Each part is a factory: the screenless window, graphics on a recording draw device with a
    // scripted clock, a sound manager whose device factories yield empty pointers, and input with
    // no keys, a zero mouse position and scripted pads.
    static System::Parts Parts()
    {
        System::Parts parts;
        parts.window = [] { return std::make_unique<ScreenlessWindow>(); };
        parts.graphics = [] {
            return std::make_unique<Graphics>(
                [](platform::NativeWindow*) { return std::make_unique<platform::RecordingDrawDevice>(); },
                std::make_unique<ScriptedFrameClock>());
        };
        parts.sound_manager = [] {
            // Both sound device factories return an empty pointer.
            const auto none = [] { return std::unique_ptr<Tov::SoundDevice>(); };
            return std::make_unique<SoundManager>(none, none);
        };
        parts.input_manager = [] {
            return std::make_unique<InputManager>(InputSources{[](platform::VirtualKeyStates& states) { states = {}; },
                                                               [] { return Vec2(); },
                                                               std::make_unique<ScriptedPadSystem>()});
        };
        return parts;
    }

    ScratchDirectory scratch_;
};

TEST_F(GameOnAWindowTest, TheGameOverMenuStandsAtTheWindowsCentre)
{
    struct Case {
        float width;
        float height;
        Vec2 centre;
    };
    // The centre is half of each window size: 640 x 480 gives (320, 240), and 1280 x 720 gives
    // (640, 360).
    const Case cases[] = {{640, 480, Vec2(320, 240)}, {800, 600, Vec2(400, 300)}, {1280, 720, Vec2(640, 360)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        ASSERT_TRUE(StartOn(c.width, c.height));
        GetGame()->GetSceneManager()->SetNext(MakeGameoverScene(PlayRecord(), {}));
        GetGame()->Update();
        auto* gameover = dynamic_cast<GameoverScene*>(GetGame()->GetSceneManager()->GetCurrent());
        ASSERT_NE(gameover, nullptr);
        ASSERT_NE(gameover->GetMenu(), nullptr);
        // The menu root must be a translation to the centre with no rotation, so the menu's origin
        // lands on the centre.
        EXPECT_EQ(gameover->GetMenu()->GetRoot(), Matrix::FromPosAngle(c.centre, 0.0f));
        EXPECT_EQ(gameover->GetMenu()->GetRoot().TransformPoint(Vec2()), c.centre);
        // Shuts the game and System down so the next size starts them again from scratch.
        Stop();
    }
}

// Every screen that is nothing but its menu, by its file under Data/Menu/.
struct MenuScreen {
    // Name under Data/Menu/, used to build the path the fatal report must name.
    const char* file;
    // Builds a fresh scene on each call, so each test gets its own.
    std::function<std::unique_ptr<Scene>()> make;
};

const std::vector<MenuScreen>& MenuScreens()
{
    // Built once on first call; Title.xml appears twice so both the opening page and the title
    // page (cursor on Config) are covered.
    static const std::vector<MenuScreen> screens = {
        {"Title.xml", [] { return MakeTitleScene(ShortKey()); }},
        {"Title.xml", [] { return MakeTitleScene("Config"); }},
        {"AreaSelect.xml", [] { return MakeStageSelectScene(kWorldPath, 0, ShortKey()); }},
        {"GameOver.xml", [] { return MakeGameoverScene(PlayRecord(), {}); }},
        {"Config.xml", [] { return MakeConfigScene(); }},
        {"Record.xml", [] { return MakeRecordScene(); }},
        {"PlayResult.xml", [] { return MakePlayResultScene(PlayRecord(), {}); }},
        {"Replay.xml", [] { return MakeReplaySelectScene(kWorldPath, ""); }},
    };
    return screens;
}

class TitleScreensWithoutDataTest : public TitleScreensTest {
protected:
    // Starts with no Data link, so every menu file fails to load.
    TitleScreensWithoutDataTest() : TitleScreensTest(false) {}

    // Collects the text of each fatal-error box shown while it lives.
    RecordedErrorBoxes boxes_;
};

// Every menu screen without its menu file ends the game through the fatal-error report,
// which names the file: none may sit as a black window that takes no key.
TEST_F(TitleScreensWithoutDataTest, WithoutItsMenuFileEveryScreenReportsItAsFatal)
{
    for (const MenuScreen& c : MenuScreens()) {
        const std::string path = std::string("Data/Menu/") + c.file;
        SCOPED_TRACE(path);
        // The box list and the quit flag are reset so each screen's report and quit are counted on
        // their own.
        boxes_.texts.clear();
        platform::ClearQuit();
        Begin<Scene>(c.make());
        // Three frames are enough for the report; the screen's return value is not checked.
        RunUntilItLeaves(3);
        // Exactly one box: the failure must be reported once, not on every frame.
        ASSERT_EQ(boxes_.texts.size(), 1u);
        EXPECT_NE(boxes_.texts[0].find("\"" + path + "\" could not be loaded"), std::string::npos)
            << boxes_.texts[0];
        EXPECT_TRUE(platform::IsQuitPosted()) << "the game ends";
    }
}

// A Data/ whose Menu/<name> is the text given; the rest of it is the project's.
class BrokenTitleMenuTest : public TitleScreensWithoutDataTest {
protected:
    void UseTitleMenu(const std::string& text) { UseMenuFile("Title.xml", text); }

    // Rebuilds Data/ each call: every top-level entry except Menu is linked from the project,
    // every Menu file except `name` is linked, and `name` is written with `text`. remove_all first
    // clears any Data left by an earlier call.
    void UseMenuFile(const std::string& name, const std::string& text)
    {
        fs::remove_all("Data");
        fs::create_directory("Data");
        const fs::path data = fs::path(QUILL_SOURCE_DIR) / "Data";
        for (const auto& entry : fs::directory_iterator(data)) {
            if (entry.path().filename() != "Menu")
                fs::create_symlink(entry.path(), fs::path("Data") / entry.path().filename());
        }
        fs::create_directories("Data/Menu");
        for (const auto& entry : fs::directory_iterator(data / "Menu")) {
            if (entry.path().filename() != name)
                fs::create_symlink(entry.path(), fs::path("Data/Menu") / entry.path().filename());
        }
        // Written in binary mode so the given bytes, including an empty text, land as they are.
        std::ofstream(fs::path("Data/Menu") / name, std::ios::binary) << text;
    }

    Config config_;
    ScriptedInput input_;

    static std::string LogText()
    {
        // Reads the whole log file into one string for substring checks.
        std::ifstream file(Log::Path());
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
};

TEST_F(BrokenTitleMenuTest, ATitleMenuWithoutItsPagesIsLoggedAndEndsTheGameThroughTheFatalReport)
{
    struct Case {
        const char* what;
        const char* text;
        const char* cursor_key;
        const char* logged;  // besides the fatal report
        const char* box;
    };
    // Logged for files that fail to load; those show "could not be loaded" in the box.
    const char* kNoLayer = "holds no named layer and no command";
    const char* kNotLoaded = "could not be loaded";
    // Shown for files that load but hold no page the screen opens.
    const char* kNoPage = "has no page to show here";
    // The first three cases load nothing and are logged as well as boxed; the last two load but
    // lack the page their cursor key leads to.
    const Case cases[] = {
        {"an empty file", "", "", kNoLayer, kNotLoaded},
        {"some other XML", "<?xml version=\"1.0\"?><Save><Arrival Value=\"10\" /></Save>", "", kNoLayer, kNotLoaded},
        {"a menu without layers", "<Menu><Menu Root=\"Opening\" /><Layer><Page Pos=\"1,1\" /></Layer></Menu>", "",
         kNoLayer, kNotLoaded},
        {"a menu without the opening page", "<Menu><Layer><Title Name=\"Title\" /></Layer></Menu>", "", nullptr,
         kNoPage},
        {"a menu without the title page", "<Menu><Layer><Opening Name=\"Opening\" /></Layer></Menu>", "Config",
         nullptr, kNoPage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The game is destroyed before Data is rewritten and recreated afterwards, so the new game
        // reads the new file; the log is reopened per case so LogText holds this case's lines.
        DestroyGame();
        boxes_.texts.clear();
        platform::ClearQuit();
        Log::Open("Log.txt");
        UseTitleMenu(c.text);
        CreateGame();
        auto* title = Begin<TitleScene>(MakeTitleScene(c.cursor_key));
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(RunUntilItLeaves(10), "");
        // After the report, the title holds no menu.
        EXPECT_EQ(title->GetMenu(), nullptr) << "the screen does nothing more";
        ASSERT_EQ(boxes_.texts.size(), 1u) << "reported once";
        EXPECT_NE(boxes_.texts[0].find(std::string("\"Data/Menu/Title.xml\" ") + c.box), std::string::npos)
            << boxes_.texts[0];
        EXPECT_TRUE(platform::IsQuitPosted());
        const std::string log = LogText();
        // The box's text must also be written to the log.
        EXPECT_NE(log.find(boxes_.texts[0]), std::string::npos) << log;
        if (c.logged) {
            EXPECT_NE(log.find(std::string("Data/Menu/Title.xml ") + c.logged), std::string::npos) << log;
        }
    }
}

// A menu file that loads (it has a command) but holds none of the pages its screen opens.
TEST_F(BrokenTitleMenuTest, EveryScreenWhoseMenuOpensNoPageReportsItAsFatal)
{
    for (const MenuScreen& c : MenuScreens()) {
        SCOPED_TRACE(c.file);
        DestroyGame();
        boxes_.texts.clear();
        platform::ClearQuit();
        // The file loads because it has a command, but its root names no layer, so no page can
        // open.
        UseMenuFile(c.file, "<Menu><Menu Root=\"Nowhere\"><InitAction><StopBGM /></InitAction></Menu></Menu>");
        CreateGame();
        Begin<Scene>(c.make());
        RunUntilItLeaves(3);
        ASSERT_EQ(boxes_.texts.size(), 1u);
        EXPECT_NE(boxes_.texts[0].find(std::string("\"Data/Menu/") + c.file + "\" has no page to show here"),
                  std::string::npos) << boxes_.texts[0];
        EXPECT_TRUE(platform::IsQuitPosted());
    }
}

// The opening page alone: when it closes without a choice, the title page it would go back
// to is missing, and that is reported instead of leaving an empty screen.
TEST_F(BrokenTitleMenuTest, ATitleMenuWhoseOpeningLeadsNowhereIsReportedWhenItCloses)
{
    // The game is destroyed before the title menu is rewritten, so the recreated game reads the
    // new file.
    DestroyGame();
    UseTitleMenu("<Menu><Layer><Opening Name=\"Opening\"><KeyEvent Type=\"Decide\"><Close /></KeyEvent>"
                 "</Opening></Layer></Menu>");
    CreateGame();
    GetGame()->SetMenuInput(InputDevices{&config_, input_.manager.get()});
    auto* title = Begin<TitleScene>(MakeTitleScene(""));
    ASSERT_NE(title, nullptr);
    ASSERT_NE(title->GetMenu(), nullptr);
    // Opening the page must not report anything; the fault only appears when the page closes.
    EXPECT_TRUE(boxes_.texts.empty());
    // The loop stops at the first report, so more frames cannot add a second box.
    for (int frame = 0; frame < 30 && boxes_.texts.empty(); ++frame) {
        input_.keys = {};
        // Z is held only on frame 2; Decide then closes the only page.
        input_.keys['Z'] = frame == 2;
        input_.Step();
        GetGame()->Update();
    }
    ASSERT_EQ(boxes_.texts.size(), 1u);
    // The report comes from the closed opening with no title page to return to.
    EXPECT_NE(boxes_.texts[0].find("has no page to show here"), std::string::npos);
}

}  // namespace
