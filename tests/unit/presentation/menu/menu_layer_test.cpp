/*
 * Drives the menu pages in kLayers through a controller and checks how each page opens, closes,
 * moves its cursor, fires key events and types help text. Each test opens one page with Open, then
 * runs further updates with Frame or Frames. It reads back the page's state, its sprite bones and
 * the listener's lines, which record notifications in order. Cases are tables run in a loop, and
 * each case reopens its page from scratch.
 */
#include "tests/unit/presentation/menu/menu_fixture.h"

#include "engine/graphics/font_sprite.h"
#include "presentation/menu/menu_cursor.h"
#include "presentation/sprite_frame/sprite_frame.h"
#include "presentation/sprite_frame/sprite_frame_bone.h"
#include "presentation/sprite_frame/sprite_frame_bone_font.h"

namespace {

// Pages that open and close in every way; Chain and Help have cursors.
constexpr const char* kLayers = R"(<Menu><Layer>
  <P Name="Plain" Sprite="tests/fixtures/menu/MenuPage.xml" WaitAnime="Wait" />
  <P Name="Anim" Sprite="tests/fixtures/menu/MenuPage.xml" OpenAnime="Open" WaitAnime="Wait" />
  <P Name="Skip" Sprite="tests/fixtures/menu/MenuPage.xml" OpenAnime="Open" WaitAnime="Wait" SkipOpen="true" />
  <P Name="Loop" Sprite="tests/fixtures/menu/MenuPage.xml" WaitAnime="Wait" AnimeWaitEnd="true" />
  <P Name="Once" Sprite="tests/fixtures/menu/MenuPage.xml" WaitAnime="Close" CloseAnime="Open" AnimeWaitEnd="true" />
  <P Name="LoopIn" Sprite="tests/fixtures/menu/MenuPage.xml" OpenAnime="Wait" WaitAnime="Open" />
  <P Name="LoopOut" Sprite="tests/fixtures/menu/MenuPage.xml" WaitAnime="Close" CloseAnime="Wait" AnimeWaitEnd="true" />
  <P Name="Blend" Sprite="tests/fixtures/menu/MenuPage.xml" WaitAnime="Open" CloseAnime="Open" CloseIntp="4" />
  <P Name="Cut" Sprite="tests/fixtures/menu/MenuPage.xml" WaitAnime="Open" CloseAnime="Open" />
  <P Name="Bare" Sprite="Data/Sprite/NoSuchPage.xml" OpenAnime="Open"><TimeEvent><Notify Frame="0" Name="Tick" /></TimeEvent></P>
  <P Name="Chain" Sprite="tests/fixtures/menu/MenuPage.xml" Root="Start" BackColor="128,128,128,255">
    <Cursor Bone="Cursor" MoveSound="tests/fixtures/data/Sound/Beep.wav" MoveSoundVol="0.5" />
    <Object Bone="Start" Down="Option" Right="Volume" Up="Level">
      <KeyEvent Type="Decide"><Notify Name="Go" /></KeyEvent></Object>
    <Object Bone="Option" Down="Quit" Up="Start" />
    <Object Bone="Quit" Down="Level" Up="Option" />
    <Object Bone="Level" Down="Start" Up="Quit" />
    <Object Bone="Volume" Left="Start" />
  </P>
  <P Name="Cross" Sprite="tests/fixtures/menu/MenuPage.xml" Root="Start">
    <Cursor Bone="Cursor" />
    <Object Bone="Start" Left="Quit" Up="Option" Right="Volume" Down="Level" />
    <Object Bone="Option" /><Object Bone="Quit" /><Object Bone="Level" /><Object Bone="Volume" />
  </P>
  <P Name="Order" Sprite="tests/fixtures/menu/MenuPage.xml" Root="Start">
    <Cursor Bone="Cursor" />
    <Object Bone="Start" Down="Option"><KeyEvent Type="Decide"><Notify Name="Wrong" /></KeyEvent></Object>
    <Object Bone="Option"><KeyEvent Type="Decide"><Notify Name="Object" /><Close /></KeyEvent></Object>
    <KeyEvent Type="Decide"><Notify Name="Page" /></KeyEvent>
  </P>
  <P Name="Help" Sprite="tests/fixtures/menu/MenuPage.xml" Root="Start" HelpBone="Help" HelpText="Page.">
    <Cursor Bone="Cursor" />
    <Object Bone="Start" HelpText="Hi!" />
    <Object Bone="Option" HelpText="あいう" />
    <Object Bone="Quit" HelpText="" />
    <Object Bone="Level" HelpText="aあ" />
    <Object Bone="Volume" HelpText="Press [[Ok]]." />
  </P>
</Layer></Menu>)";

class MenuLayerTest : public MenuTest {
protected:
    // Lets every key go and steps the input first, so a key held in an earlier case is not seen as
    // held into this one. It then loads the pages, asks for the named page and runs one update
    // with first_keys, the update that pushes the page. The reference comes from FindLayer and is
    // used for the rest of the case.
    MenuLayer& Open(const char* name, std::initializer_list<int> first_keys = {})
    {
        input_.keys = {};
        input_.Step();
        Start(LoadMenuText("Layers.xml", kLayers));
        controller_->OpenLayer(name);
        Frame(first_keys);
        return *controller_->FindLayer(name);
    }

    std::string HelpBoneText(MenuLayer& layer)
    {
        SpriteFrame& sprite = *layer.GetSprite();
        // The cast relies on the Help bone of the page sprite being a font bone.
        auto* bone = static_cast<SpriteFrameBoneFont*>(sprite.GetBone(sprite.FindBone("Help")));
        return bone->GetSprite()->text;
    }

    int HelpAlpha(MenuLayer& layer) { return layer.GetSprite()->GetBoneColor("Help").a; }

    bool BoneVisible(MenuLayer& layer, const char* bone)
    {
        SpriteFrame& sprite = *layer.GetSprite();
        return sprite.GetBone(sprite.FindBone(bone))->IsVisible();
    }
};

TEST_F(MenuLayerTest, PagesOpenByTheirAnimationOrAMenuKeyAndCloseAtTheEndOfAOneShot)
{
    struct Case {
        const char* layer;
        bool key_in_first_frame;
        int frames;  // after the first
        int state;
        const char* anime;
    };
    // Frames count the updates after the one Open runs. By these rows the Open and Close
    // animations last ten updates and Wait lasts sixty. Anim is still opening after 9 and open
    // after 10, and LoopIn, which opens with Wait, turns open between 59 and 60. Ok in the opening
    // update cuts Skip's opening short but not Anim's. Loop, though AnimeWaitEnd is set, is still
    // open after 200.
    const Case cases[] = {
        {"Plain", false, 0, MENU_LAYER_OPEN, "Wait"},
        {"Anim", false, 0, MENU_LAYER_OPENING, "Open"},
        {"Anim", false, 9, MENU_LAYER_OPENING, "Open"},
        {"Anim", false, 10, MENU_LAYER_OPEN, "Wait"},
        {"Skip", true, 0, MENU_LAYER_OPEN, "Wait"},
        {"Anim", true, 0, MENU_LAYER_OPENING, "Open"},
        {"Skip", false, 0, MENU_LAYER_OPENING, "Open"},
        {"Loop", false, 200, MENU_LAYER_OPEN, "Wait"},
        {"Once", false, 9, MENU_LAYER_OPEN, "Close"},
        {"Once", false, 10, MENU_LAYER_CLOSING, "Open"},
        {"Bare", false, 0, MENU_LAYER_OPEN, ""},
        {"LoopIn", false, 59, MENU_LAYER_OPENING, "Wait"},
        {"LoopIn", false, 60, MENU_LAYER_OPEN, "Open"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.layer) + " after " + std::to_string(c.frames));
        MenuLayer& layer = c.key_in_first_frame ? Open(c.layer, {kKeyOk}) : Open(c.layer);
        Frames(c.frames);
        EXPECT_EQ(layer.GetState(), c.state);
        EXPECT_EQ(layer.GetAnime(), ShortKey(c.anime));
        EXPECT_FALSE(layer.IsFinished());
    }
}

// Both pages close by themselves at the end of their ten-frame wait animation.
TEST_F(MenuLayerTest, AClosingPageIsRemovedOnceItsAnimationEndsLoopingOrNot)
{
    struct Case {
        const char* layer;
        int frames;
    };
    // Once closes with the ten-update Open animation and LoopOut with the sixty-update Wait, so a
    // close animation that loops still ends the page at the end of its first pass.
    const Case cases[] = {
        {"Once", 10},
        {"LoopOut", 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layer);
        Open(c.layer);
        Frames(10);
        ASSERT_EQ(controller_->TopLayer()->GetState(), MENU_LAYER_CLOSING);
        int frames = 0;
        // The 200 bound keeps a page that never closes from hanging the test. The count of updates
        // taken is the length of the close.
        while (!controller_->IsIdle() && frames < 200) {
            Frame();
            ++frames;
        }
        EXPECT_EQ(frames, c.frames) << "the frames of the close animation, up to its first end";
        EXPECT_EQ(listener_.lines.back(), "LayerClose " + std::string(c.layer));
    }
}

// The close animation fades the page bone from opaque to clear; CloseIntp blends into it.
TEST_F(MenuLayerTest, CloseIntpBlendsIntoTheCloseAnimation)
{
    struct Case {
        const char* layer;
        int alpha;  // of the page bone after the first closing update
    };
    // With CloseIntp 4, the first closing update keeps 255 - 255 / 4 = 192 of the alpha, a quarter
    // of the way toward the clear start of the close animation. Cut, with no CloseIntp, drops to 0
    // at once.
    const Case cases[] = {
        {"Blend", 255 - 255 / 4},
        {"Cut", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layer);
        MenuLayer& layer = Open(c.layer);
        // Eleven updates let the Open animation these pages wait on run to its end, so the page
        // bone starts the close from opaque.
        Frames(11);
        ASSERT_EQ(layer.GetSprite()->GetBoneColor("Page").a, 255);
        layer.Close();
        Frame();
        EXPECT_EQ(layer.GetSprite()->GetBoneColor("Page").a, c.alpha);
    }
}

TEST_F(MenuLayerTest, APageWithoutItsSpriteRunsItsListsAndClosesAtOnce)
{
    // Bare's sprite file does not exist, yet the page opens with no sprite and no current object,
    // and its frame-0 time event fires in the opening update.
    MenuLayer& layer = Open("Bare");
    EXPECT_EQ(layer.GetSprite(), nullptr);
    EXPECT_EQ(layer.CurrentObject(), nullptr);
    EXPECT_EQ(listener_.lines.back(), "LayerNotify Bare Tick 0");
    // With no sprite there is no close animation to wait for, so Close finishes the page at once,
    // and the next update removes it.
    layer.Close();
    EXPECT_TRUE(layer.IsFinished());
    Frame();
    EXPECT_TRUE(controller_->IsIdle());
}

TEST_F(MenuLayerTest, OnlyTheTopPageShowsItsCursorAndTheOneBelowTakesItsBackColour)
{
    MenuLayer& chain = Open("Chain");
    EXPECT_TRUE(BoneVisible(chain, "Cursor"));
    controller_->OpenLayer("Plain");
    EXPECT_EQ(controller_->GetStackSize(), 1) << "pushed at the next update";
    Frame();
    ASSERT_EQ(controller_->GetStackSize(), 2);
    // Once covered, Chain hides its cursor bone and tints its sprite with its own BackColor,
    // 128,128,128,255.
    EXPECT_FALSE(BoneVisible(chain, "Cursor"));
    EXPECT_EQ(chain.GetSprite()->GetColor(), Color(128, 128, 128, 255));
    Frame({kKeyDown});
    EXPECT_EQ(chain.CurrentObject()->GetKey(), ShortKey("Start")) << "keys reach the top page only";
    // Closing Plain restores Chain's white in the update that pops Plain, but Chain's cursor bone
    // shows again only one update later.
    controller_->CloseTopLayer();
    Frame();
    EXPECT_EQ(controller_->GetStackSize(), 1);
    EXPECT_EQ(chain.GetSprite()->GetColor(), Color(255, 255, 255, 255));
    Frame();
    EXPECT_TRUE(BoneVisible(chain, "Cursor"));
}

TEST_F(MenuLayerTest, TheCursorPassesOverDisabledObjectsAndStopsAtADeadEnd)
{
    struct Case {
        const char* what;
        std::vector<const char*> disabled;
        int key;
        const char* current;
    };
    // Chain's Down links form a ring: Start, Option, Quit, Level and back to Start. Volume is
    // reached only by Right from Start and has no Right of its own. A move goes on past a disabled
    // neighbour in the same direction. With the whole ring disabled, Start included, the search
    // comes back round and the cursor stays on Start.
    const Case cases[] = {
        {"an enabled neighbour", {}, kKeyDown, "Option"},
        {"one disabled neighbour is passed over", {"Option"}, kKeyDown, "Quit"},
        {"two are passed over", {"Option", "Quit"}, kKeyDown, "Level"},
        {"a disabled neighbour with no further neighbour stops the move", {"Volume"}, kKeyRight, "Start"},
        {"a ring of disabled objects ends the search", {"Option", "Quit", "Level", "Start"}, kKeyDown, "Start"},
        {"no neighbour that way", {}, kKeyLeft, "Start"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MenuLayer& layer = Open("Chain");
        for (const char* object : c.disabled)
            EXPECT_NE(layer.SetObjectEnabled(object, false), nullptr);
        // Cleared so that only this key's lines count: one CursorMoved line and one move sound
        // when the cursor moves, none when it stays.
        listener_.lines.clear();
        const int sounds = SoundsStarted();
        Frame({c.key});
        EXPECT_EQ(layer.CurrentObject()->GetKey(), ShortKey(c.current));
        const bool moved = std::string(c.current) != "Start";
        EXPECT_EQ(listener_.lines.size(), moved ? 1u : 0u);
        EXPECT_EQ(SoundsStarted() - sounds, moved ? 1 : 0);
    }
    EXPECT_EQ(controller_->TopLayer()->SetObjectEnabled("Nothing", false), nullptr);
}

TEST_F(MenuLayerTest, TheFirstDirectionInTheOrderLeftUpRightDownDecides)
{
    struct Case {
        std::vector<int> keys;
        const char* current;
    };
    // All keys of a case are down in the same update, and Cross's Start has a neighbour each way.
    // The first held key in the order Left, Up, Right, Down wins. Dropping Left leaves Up's
    // Option, then Right's Volume, then Down's Level.
    const Case cases[] = {
        {{kKeyDown, kKeyRight, kKeyUp, kKeyLeft}, "Quit"},
        {{kKeyDown, kKeyRight, kKeyUp}, "Option"},
        {{kKeyDown, kKeyRight}, "Volume"},
        {{kKeyDown}, "Level"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.current);
        MenuLayer& layer = Open("Cross");
        // The keys are set on the input directly so that several are down in one step, and one
        // controller update then reads them.
        input_.keys = {};
        for (int key : c.keys)
            input_.keys[static_cast<std::size_t>(key)] = true;
        input_.Step();
        controller_->Update();
        EXPECT_EQ(layer.CurrentObject()->GetKey(), ShortKey(c.current));
    }
}

// An object's key event that closes the page leaves the page's own key events to fire
// after it; the cursor has moved before either.
TEST_F(MenuLayerTest, TheCursorMovesThenTheObjectsThenThePagesKeyEventsFire)
{
    Open("Order");
    listener_.lines.clear();
    // Down and Ok arrive in one update. The cursor is already on Option when Decide fires, so
    // Start's Wrong never appears.
    Frame({kKeyDown, kKeyOk});
    const std::vector<std::string> expected = {"CursorMoved Option Start", "ObjectNotify Option Object 0",
                                               "LayerNotify Order Page 0", "LayerClose Order"};
    EXPECT_EQ(listener_.lines, expected);
}

TEST_F(MenuLayerTest, AHeldDirectionMovesOnThePressThenEveryFifthFrameFromTheTwentieth)
{
    MenuLayer& layer = Open("Chain");
    std::vector<int> moves;
    // An update counts as a move when it leaves any listener line, and each move is one step round
    // Chain's Down ring.
    for (int frame = 1; frame <= 30; ++frame) {
        listener_.lines.clear();
        Frame({kKeyDown});
        if (!listener_.lines.empty())
            moves.push_back(frame);
    }
    EXPECT_EQ(moves, (std::vector<int>{1, 20, 25, 30}));
    EXPECT_EQ(layer.CurrentObject()->GetKey(), ShortKey("Start")) << "four steps around a ring of four";
}

TEST_F(MenuLayerTest, TheCursorEasesOntoItsObjectAndIsSilentOverAnInvisibleBone)
{
    MenuLayer& layer = Open("Chain");
    EXPECT_EQ(listener_.lines.front(), "CursorMoved Start -") << "the root is announced when the page opens";
    // The cursor sits on Start at y 100. One Down and one more update bring it onto Option at y
    // 130.
    EXPECT_FLOAT_EQ(layer.GetCursor()->GetPosition().y, 100);
    Frame({kKeyDown});
    Frame();
    EXPECT_FLOAT_EQ(layer.GetCursor()->GetPosition().y, 130);
    // A clear cursor bone still moves, but no move sound plays.
    layer.SetBoneColor("Cursor", Color(255, 255, 255, 0));
    const int sounds = SoundsStarted();
    Frame({kKeyDown});
    EXPECT_EQ(layer.CurrentObject()->GetKey(), ShortKey("Quit"));
    EXPECT_EQ(SoundsStarted(), sounds);
    layer.SelectObject("Start");
    EXPECT_EQ(listener_.lines.back(), "CursorMoved Start Quit");
    EXPECT_EQ(SoundsStarted(), sounds) << "a selection by command is silent";
}

TEST_F(MenuLayerTest, TheMoveSoundPlaysOnlyWhenTheCursorAndItsTargetAreBothVisible)
{
    struct Case {
        int cursor_alpha;
        int target_alpha;
        int sounds;
    };
    // Alpha 1 already counts as visible, so only a fully clear cursor or target silences the move.
    const Case cases[] = {
        {255, 255, 1},
        {0, 255, 0},
        {255, 0, 0},
        {1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("cursor " + std::to_string(c.cursor_alpha) + ", target " + std::to_string(c.target_alpha));
        MenuLayer& layer = Open("Chain");
        layer.SetBoneColor("Cursor", Color(255, 255, 255, c.cursor_alpha));
        layer.SetBoneColor("Option", Color(255, 255, 255, c.target_alpha));
        const int sounds = SoundsStarted();
        Frame({kKeyDown});
        EXPECT_EQ(layer.CurrentObject()->GetKey(), ShortKey("Option"));
        EXPECT_EQ(SoundsStarted() - sounds, c.sounds);
    }
}

TEST_F(MenuLayerTest, ADisabledCurrentObjectTakesNoKeyEvents)
{
    MenuLayer& layer = Open("Chain");
    Frame({kKeyOk});
    EXPECT_EQ(listener_.lines.back(), "ObjectNotify Start Go 0");
    layer.SetObjectEnabled("Start", false);
    listener_.lines.clear();
    // The empty update lets Ok go, so the next update is a fresh press. Even so, none of Start's
    // Decide events fire.
    Frame();
    Frame({kKeyOk});
    EXPECT_TRUE(listener_.lines.empty());
    EXPECT_EQ(layer.CurrentObject()->GetKey(), ShortKey("Start")) << "it stays current";
}

TEST_F(MenuLayerTest, HelpTextsAreTypedOneCharacterPerUpdateWhileTheyFadeIn)
{
    struct Step {
        std::string text;
        int alpha;
    };
    struct Case {
        const char* object;
        std::vector<Step> steps;
    };
    // The Help alpha is 255 times the typed bytes over all the bytes of the text. Hi! types 1, 2
    // and 3 of 3 bytes, giving 85, 170 and 255. Option's three-byte characters type 3, 6 and 9 of
    // 9 bytes. Level's a and one three-byte character give 1 of 4 bytes, 255 / 4 = 63, and then
    // 255. A whole character is typed per update, and a finished text stays.
    const Case cases[] = {
        {"Start", {{"H", 85}, {"Hi", 170}, {"Hi!", 255}, {"Hi!", 255}}},
        {"Option", {{"あ", 85}, {"あい", 170}, {"あいう", 255}}},
        {"Level", {{"a", 63}, {"aあ", 255}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object);
        MenuLayer& layer = Open("Help");
        // Selecting the root that is already current need not restart the typing, so
        // RefreshHelpText starts every case from zero.
        layer.SelectObject(c.object);
        layer.RefreshHelpText();  // the root is current already
        EXPECT_EQ(layer.GetTyped(), 0);
        for (const Step& step : c.steps) {
            Frame();
            EXPECT_EQ(HelpBoneText(layer), step.text);
            EXPECT_EQ(HelpAlpha(layer), step.alpha);
        }
    }
}

TEST_F(MenuLayerTest, AnEmptyHelpTextEmptiesTheBoneAndTheOwnersTextReplacesTheObjects)
{
    MenuLayer& layer = Open("Help");
    Frames(3);
    ASSERT_EQ(HelpBoneText(layer), "Hi!");
    layer.SelectObject("Quit");
    EXPECT_EQ(HelpBoneText(layer), "") << "not the previous object's text";
    // A text set on the page with SetHelpText stands over every object's text until it is set to
    // empty; then the current object's text returns.
    layer.SetHelpText("Owner");
    Frames(5);
    EXPECT_EQ(HelpBoneText(layer), "Owner");
    layer.SelectObject("Start");
    Frames(5);
    EXPECT_EQ(HelpBoneText(layer), "Owner") << "the owner's text stays over every object";
    layer.SetHelpText("");
    Frames(3);
    EXPECT_EQ(HelpBoneText(layer), "Hi!");
}

TEST_F(MenuLayerTest, HelpTextsAreCutOnACharacterBoundaryAndEndAtABrokenSequence)
{
    MenuLayer& layer = Open("Help");
    std::string long_text = "a";
    for (int i = 0; i < 100; ++i)
        long_text += "あ";
    struct Case {
        std::string text;
        std::string shown;
    };
    // The long text is one byte of a followed by a hundred three-byte characters. It is cut to a
    // and 84 whole characters, 1 + 84 * 3 = 253 bytes, never through a character. A byte that
    // begins no valid sequence, or a sequence cut off at the end, ends the text before it, so both
    // broken texts show ab.
    const Case cases[] = {
        {long_text, long_text.substr(0, 1 + 84 * 3)},
        {"ab\xFF" "cd", "ab"},
        {"ab\xE3\x81", "ab"},
        {"x", "x"},
    };
    for (const Case& c : cases) {
        layer.SetHelpText(c.text);
        EXPECT_EQ(layer.GetHelpText(), c.shown) << c.text.size();
        // A character takes at least one byte, so one update per byte is enough to type any shown
        // text in full and bring its alpha to 255.
        Frames(static_cast<int>(c.shown.size()));
        EXPECT_EQ(HelpBoneText(layer), c.shown);
        EXPECT_EQ(HelpAlpha(layer), 255);
    }
}

TEST_F(MenuLayerTest, HelpTextsNameTheKeysOfTheBindings)
{
    MenuLayer& layer = Open("Help");
    layer.SelectObject("Volume");
    // The [[Ok]] marker in Volume's text is replaced by a key name; with the bindings used here
    // that name contains Z.
    EXPECT_EQ(layer.GetHelpText().find("[[Ok]]"), std::string::npos) << layer.GetHelpText();
    EXPECT_NE(layer.GetHelpText().find("Z"), std::string::npos) << layer.GetHelpText();
}

}  // namespace
