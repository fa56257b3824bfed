/*
 * Drives MenuController through the menu fixture: a menu file is loaded from text, started, and
 * stepped frame by frame with chosen keys, while a recording listener logs each callback as a
 * line. kPages defines a start page A, pages B and C, overlays O1 to O3, V, X and Y, and
 * menu-level key, time and close events. The tests pin down when time events run, how open and
 * close requests wait for the next update, which layer takes keys, and the depth bound on layers
 * that open or close each other. They also cover sound, music, effect and anime commands,
 * listeners that change layers inside their own callbacks, and a scripted run of the sample test
 * menu.
 */
#include "tests/unit/presentation/menu/menu_fixture.h"

#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>

#include "engine/sound/sound.h"
#include "presentation/sprite_frame/sprite_frame.h"

namespace {

// The inner Menu element holds the menu's own events, and its Root names A as the page opened at
// start. The lower-case "decide" KeyEvent never fires, as a test below relies on. C's CloseAction
// closes twice, O1 to O3 chain opens and closes through time and init actions, and X and Y open
// each other.
constexpr const char* kPages = R"(<Menu>
  <Sound><B Path="tests/fixtures/data/Sound/Beep.wav" /><C Path="tests/fixtures/data/Sound/Chime.wav" /></Sound>
  <Menu Root="A">
    <CloseAction><Notify Name="Bye" /><Sound Name="Chime" Param="1" /></CloseAction>
    <KeyEvent Type="Cancel"><Notify Name="File" /></KeyEvent>
    <KeyEvent Type="Any"><Notify Name="Any" /></KeyEvent>
    <KeyEvent Type="decide"><Notify Name="Never" /></KeyEvent>
    <TimeEvent><Notify Frame="0" Name="Zero" /><Notify Frame="3" Name="Three" /></TimeEvent>
  </Menu>
  <Layer>
    <A Name="A" Sprite="tests/fixtures/menu/MenuPage.xml" BackColor="100,100,100,255">
      <CloseAction><Sound Name="Beep" Param="1" /></CloseAction>
      <KeyEvent Type="Cancel"><Notify Name="Layer" /></KeyEvent>
    </A>
    <B Name="B" Sprite="tests/fixtures/menu/MenuPage.xml" CloseAnime="Close" />
    <C Name="C" Sprite="tests/fixtures/menu/MenuPage.xml"><CloseAction><Close /><Close Name="C" /></CloseAction></C>
    <O Name="O1" Sprite="tests/fixtures/menu/MenuPage.xml" Inactive="true"><TimeEvent><Open Frame="0" Name="O3" /><Close Frame="2" /></TimeEvent></O>
    <O Name="O2" Sprite="tests/fixtures/menu/MenuPage.xml" Inactive="true"><TimeEvent><Close Frame="1" /></TimeEvent></O>
    <O Name="O3" Sprite="tests/fixtures/menu/MenuPage.xml" Inactive="true"><InitAction><Open Name="O2" /></InitAction></O>
    <V Name="V" Sprite="tests/fixtures/menu/MenuPage.xml" Inactive="true" Root="Start">
      <Cursor Bone="Cursor" />
      <Object Bone="Start" Down="Option"><KeyEvent Type="Decide"><Notify Name="Object" /></KeyEvent></Object>
      <Object Bone="Option" />
      <KeyEvent Type="Decide"><Notify Name="Page" /></KeyEvent>
    </V>
    <X Name="X" Inactive="true"><InitAction><Open Name="Y" /></InitAction></X>
    <Y Name="Y" Inactive="true"><InitAction><Open Name="X" /></InitAction></Y>
  </Layer>
</Menu>)";

class MenuControllerTest : public MenuTest {
protected:
    MenuController& StartPages()
    {
        // Keys are cleared and the input stepped, so nothing held from an earlier frame counts as
        // pressed when the menu starts.
        input_.keys = {};
        input_.Step();
        return Start(LoadMenuText("Pages.xml", kPages));
    }

    bool Heard(const std::string& line) const
    {
        return std::find(listener_.lines.begin(), listener_.lines.end(), line) != listener_.lines.end();
    }
};

TEST_F(MenuControllerTest, TimeEventsRunInTheUpdateOfTheirFrameNotInInit)
{
    MenuController& menu = StartPages();
    // Init alone does not run the frame-0 time event; the first update does.
    EXPECT_FALSE(Heard("MenuNotify Zero 0"));
    Frame();
    EXPECT_EQ(listener_.lines.back(), "MenuNotify Zero 0");
    Frames(2);
    EXPECT_FALSE(Heard("MenuNotify Three 0"));
    Frame();
    // Updates are counted from frame 0, so frame 3 runs in the fourth update, after which the
    // frame counter reads 4.
    EXPECT_EQ(listener_.lines.back(), "MenuNotify Three 0") << "frame 3 is the fourth update";
    EXPECT_EQ(menu.GetFrame(), 4);
}

TEST_F(MenuControllerTest, TwoOpenRequestsInOneFramePushOnlyTheSecondAtTheNextUpdate)
{
    MenuController& menu = StartPages();
    // Open requests wait for the next update and the later one replaces the earlier, so B is never
    // opened or announced.
    menu.OpenLayer("B");
    menu.OpenLayer("C");
    EXPECT_EQ(menu.GetPendingLayer(), ShortKey("C"));
    EXPECT_FALSE(menu.IsIdle());
    listener_.lines.clear();
    Frame();
    EXPECT_EQ(menu.TopLayer()->GetName(), ShortKey("C"));
    // A stays under C, which gives a stack of two.
    EXPECT_EQ(menu.GetStackSize(), 2);
    EXPECT_EQ(menu.FindLayer("B"), nullptr);
    EXPECT_TRUE(Heard("LayerOpen C"));
    EXPECT_FALSE(Heard("LayerOpen B"));
    // The covered page A is tinted with its BackColor.
    EXPECT_EQ(menu.FindLayer("A")->GetSprite()->GetColor(), Color(100, 100, 100, 255));
}

TEST_F(MenuControllerTest, OpeningAnOpenLayerDoesNothing)
{
    MenuController& menu = StartPages();
    listener_.lines.clear();
    // Pushing or adding the already open A, an unknown name or a zero key changes nothing and
    // calls no listener.
    menu.PushLayer("A");
    menu.AddOverlay("A");
    menu.PushLayer("Nowhere");
    menu.PushLayer(ShortKey());
    menu.OpenLayer("Nowhere");
    EXPECT_EQ(menu.GetStackSize(), 1);
    EXPECT_EQ(menu.GetOverlayCount(), 0);
    EXPECT_TRUE(menu.GetPendingLayer().IsZero());
    EXPECT_TRUE(listener_.lines.empty());
}

TEST_F(MenuControllerTest, ALayerKeyEventFiresBeforeTheFilesForTheSameKeyAndDecideInLowerCaseNever)
{
    StartPages();
    Frame();
    listener_.lines.clear();
    Frame({kKeyCancel});
    // For one key, the top layer's event runs first, then the file's event for that key, then the
    // file's Any event.
    EXPECT_EQ(listener_.lines, (std::vector<std::string>{"LayerNotify A Layer 0", "MenuNotify File 0", "MenuNotify Any 0"}));
    Frame();
    listener_.lines.clear();
    Frame({kKeyOk});
    // Ok fires the Any event, but the KeyEvent typed "decide" in lower case never fires.
    EXPECT_TRUE(Heard("MenuNotify Any 0"));
    EXPECT_FALSE(Heard("MenuNotify Never 0"));
}

TEST_F(MenuControllerTest, AClosedTopLayerLeavesInTheUpdateItEndsAndTheOneBelowTakesKeysAfter)
{
    MenuController& menu = StartPages();
    Frame();
    menu.OpenLayer("B");
    Frame();
    MenuLayer* a = menu.FindLayer("A");
    ASSERT_EQ(menu.TopLayer()->GetName(), ShortKey("B"));
    menu.CloseTopLayer();
    int frames = 0;
    while (menu.TopLayer() != a && frames < 100) {
        listener_.lines.clear();
        // Cancel is pressed every other frame, to show that A gets no keys while B is still
        // closing.
        Frame({frames % 2 == 0 ? kKeyCancel : 0});
        EXPECT_FALSE(Heard("LayerNotify A Layer 0")) << "no keys for A while B closes";
        ++frames;
    }
    // Ten frames of the close animation, and the update whose state step sees its end.
    EXPECT_EQ(frames, 11);
    EXPECT_EQ(listener_.lines.front(), "LayerClose B");
    // A loses its BackColor tint in the same update that B leaves.
    EXPECT_EQ(a->GetSprite()->GetColor(), Color(255, 255, 255, 255)) << "white again in that update";
    Frame();
    listener_.lines.clear();
    // A takes keys only from the frame after it is back on top.
    Frame({kKeyCancel});
    EXPECT_EQ(listener_.lines.front(), "LayerNotify A Layer 0");
}

TEST_F(MenuControllerTest, ALowerLayerThatClosesWaitsFinishedUntilItIsOnTop)
{
    MenuController& menu = StartPages();
    menu.OpenLayer("C");
    Frame();
    // A is under C, so closing it finishes it but leaves it on the stack.
    menu.CloseLayer("A");
    Frames(3);
    ASSERT_NE(menu.FindLayer("A"), nullptr);
    EXPECT_TRUE(menu.FindLayer("A")->IsFinished());
    menu.CloseLayer("C");
    Frame();
    // Closing C removes it at the next update. The already finished A then goes one update later,
    // which leaves the controller idle.
    EXPECT_EQ(menu.GetStackSize(), 1);
    Frame();
    EXPECT_TRUE(menu.IsIdle());
}

TEST_F(MenuControllerTest, TheDestructorRunsTheFilesCloseActionAndTellsTheListenerNothing)
{
    StartPages();
    Frame();
    listener_.lines.clear();
    const int sounds = SoundsStarted();
    // Destroying the controller runs only the file's CloseAction, not page A's, and its Notify
    // "Bye" reaches no listener.
    controller_.reset();
    EXPECT_TRUE(listener_.lines.empty());
    EXPECT_EQ(SoundsStarted() - sounds, 1) << "the file's Chime, not the page's Beep";
}

TEST_F(MenuControllerTest, SoundsPlayOnceInTheEffectsGroupAndUnknownNamesDoNothing)
{
    MenuController& menu = StartPages();
    const int sounds = SoundsStarted();
    // A known sound starts once in the effects group. Unknown sound and effect names return null
    // and start nothing.
    Tov::Sound* sound = menu.PlaySound("Beep", 0.25f);
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->GetGroup(), SoundManager::kGroupEffects);
    EXPECT_EQ(menu.PlaySound("Nothing", 1), nullptr);
    EXPECT_EQ(menu.PlayEffect("Nothing", Matrix()), nullptr);
    EXPECT_EQ(SoundsStarted() - sounds, 1);
}

// Two overlays that open each other stop at the second; overlays open from time events and
// listener calls while the overlays are walked, and close themselves.
TEST_F(MenuControllerTest, OverlaysOpenedDuringTheWalkOfOverlaysAreUpdatedSafely)
{
    MenuController& menu = StartPages();
    menu.OpenLayer("X");
    // X's InitAction opens Y, and Y's attempt to open X stops because X is already opening.
    EXPECT_EQ(menu.GetOverlayCount(), 2) << "X opened Y, which found X opening already";
    menu.OpenLayer("O1");
    // An overlay is added at once, not at the next update.
    EXPECT_EQ(menu.GetOverlayCount(), 3) << "added at once";
    Frame();
    // O1's frame-0 time event opens O3 during the walk over overlays, and O3's InitAction opens O2
    // in turn.
    EXPECT_NE(menu.FindLayer("O3"), nullptr) << "from O1's time event, during the walk";
    EXPECT_NE(menu.FindLayer("O2"), nullptr) << "from O3's InitAction";
    // O2 closes at its frame 1 and O1 at its frame 2; O3 has no close event and stays.
    Frames(4);
    EXPECT_EQ(menu.FindLayer("O1"), nullptr);
    EXPECT_EQ(menu.FindLayer("O2"), nullptr);
    EXPECT_NE(menu.FindLayer("O3"), nullptr);
    EXPECT_TRUE(Heard("LayerClose O1"));
    EXPECT_TRUE(Heard("LayerClose O2"));
}

TEST_F(MenuControllerTest, OverlaysTakeNoKeys)
{
    MenuController& menu = StartPages();
    menu.OpenLayer("V");
    Frame();
    MenuLayer* overlay = menu.FindLayer("V");
    ASSERT_NE(overlay, nullptr);
    ASSERT_EQ(overlay->GetState(), MENU_LAYER_OPEN);
    listener_.lines.clear();
    // Down and Ok while V is open move no cursor and fire neither V's object nor its page event.
    Frame({kKeyDown, kKeyOk});
    EXPECT_EQ(overlay->CurrentObject()->GetKey(), ShortKey("Start"));
    EXPECT_EQ(listener_.lines, (std::vector<std::string>{"MenuNotify Any 0"})) << "only the file's own event";
}

// A long chain of overlays that open the next from their InitAction, a ring of three, and a
// chain of pages that close the next from their CloseAction: each stops at the depth bound,
// with one line in the log.
std::string ChainMenu(int chain_length)
{
    // The L pages form a chain as long as requested, and the last one opens a name that does not
    // exist. Forty K pages each close the next from their CloseAction, and the file's InitAction
    // opens every one of them. Three R pages open each other in a ring.
    std::string layers;
    for (int i = 0; i < chain_length; ++i) {
        layers += "<L Name=\"L" + std::to_string(i) + "\" Inactive=\"true\"><InitAction><Open Name=\"L" +
                  std::to_string(i + 1) + "\" /></InitAction></L>\n";
    }
    std::string opens;
    for (int i = 0; i < 40; ++i) {
        layers += "<K Name=\"K" + std::to_string(i) + "\" Inactive=\"true\"><CloseAction><Close Name=\"K" +
                  std::to_string(i + 1) + "\" /></CloseAction></K>\n";
        opens += "<Open Name=\"K" + std::to_string(i) + "\" />";
    }
    for (int i = 0; i < 3; ++i) {
        layers += "<R Name=\"R" + std::to_string(i) + "\" Inactive=\"true\"><InitAction><Open Name=\"R" +
                  std::to_string((i + 1) % 3) + "\" /></InitAction></R>\n";
    }
    return "<Menu><Menu><InitAction>" + opens + "</InitAction></Menu><Layer>" + layers + "</Layer></Menu>";
}

TEST_F(MenuControllerTest, LayersThatOpenOrCloseEachOtherStopAtTheDepthBound)
{
    const int depth = MenuController::kMaxCommandDepth;
    // A chain of 60000 L pages is far longer than the bound can reach.
    const MenuData* data = LoadMenuText("Chain.xml", ChainMenu(60000));
    ASSERT_NE(data, nullptr);
    MenuController& menu = Start(data);
    ASSERT_EQ(menu.GetOverlayCount(), 40) << "the K pages, each opened by the file";
    menu.OpenLayer("L0");
    // Opening L0 reaches L0 through L{depth}, which is depth + 1 overlays on top of the 40 K
    // pages.
    EXPECT_NE(menu.FindLayer(("L" + std::to_string(depth)).c_str()), nullptr);
    EXPECT_EQ(menu.FindLayer(("L" + std::to_string(depth + 1)).c_str()), nullptr);
    EXPECT_EQ(menu.GetOverlayCount(), 40 + depth + 1);
    menu.OpenLayer("R0");
    // R0 opens R1, R1 opens R2, and R2 finds R0 already open, so the ring adds exactly three.
    EXPECT_EQ(menu.GetOverlayCount(), 40 + depth + 4) << "the ring stops where it began";
    menu.CloseLayer("K0");
    // Closing K0 closes K1 through K{depth} along the CloseActions; K{depth + 1} stays open.
    EXPECT_TRUE(menu.FindLayer(("K" + std::to_string(depth)).c_str())->IsFinished());
    EXPECT_FALSE(menu.FindLayer(("K" + std::to_string(depth + 1)).c_str())->IsFinished());
    // The bound counts from each new request, so a chain started at L100 reaches L{100 + depth}.
    menu.OpenLayer("L100");
    EXPECT_NE(menu.FindLayer(("L" + std::to_string(100 + depth)).c_str()), nullptr);
    EXPECT_EQ(menu.FindLayer(("L" + std::to_string(101 + depth)).c_str()), nullptr);

    std::ifstream in(folder_ / "Log.txt");
    const std::string log{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::string line = "more than " + std::to_string(depth) + " deep";
    ASSERT_NE(log.find(line), std::string::npos) << log;
    // The bound is reached by three chains, yet the message is written only once.
    EXPECT_EQ(log.find(line, log.find(line) + 1), std::string::npos) << "logged once";
}

// One page, and one menu-level command per key: Decide plays music at half volume, Cancel
// fades it out over three frames, Pause stops it, Exit selects Option on the top page.
constexpr const char* kCommands = R"(<Menu>
  <Sound><B Path="tests/fixtures/data/Sound/Beep.wav" /></Sound>
  <Effect><P Path="tests/fixtures/menu/PanFx.xml" /></Effect>
  <Menu Root="S">
    <KeyEvent Type="Decide"><PlayBGM Path="tests/fixtures/data/Music/Stage.ogg" Param="0.5" /></KeyEvent>
    <KeyEvent Type="Cancel"><FadeBGM Param="3" /></KeyEvent>
    <KeyEvent Type="Pause"><StopBGM /></KeyEvent>
    <KeyEvent Type="Exit"><Select Name="Option" /></KeyEvent>
  </Menu>
  <Layer>
    <S Name="S" Sprite="tests/fixtures/menu/MenuPage.xml" Root="Start" Pos="40,0">
      <Cursor Bone="Cursor" MoveSound="tests/fixtures/data/Sound/Beep.wav" />
      <Object Bone="Start" /><Object Bone="Option" />
    </S>
    <T Name="T" Sprite="tests/fixtures/menu/MenuPage.xml" Root="Volume" Pos="40,0">
      <Cursor Bone="Cursor" MoveSound="tests/fixtures/data/Sound/Beep.wav" />
      <Object Bone="Volume"><KeyEvent Type="Decide"><Effect Name="PanFx" /></KeyEvent></Object>
      <Object Bone="Option" />
      <KeyEvent Type="Cancel"><Effect Name="PanFx" /></KeyEvent>
    </T>
  </Layer>
</Menu>)";

class MenuCommandTest : public MenuControllerTest {
protected:
    MenuController& StartCommands()
    {
        input_.keys = {};
        input_.Step();
        MenuController& menu = Start(LoadMenuText("Commands.xml", kCommands));
        // One frame runs after starting, so the page is in place before any key is pressed.
        Frame();
        return menu;
    }

    // The key pressed for one frame after a frame without keys.
    void Press(int key)
    {
        // A frame with no keys comes first, so the key counts as newly pressed.
        Frame();
        Frame({key});
    }

    // The pan last given to any voice, or NaN when none was.
    float LastPan() const
    {
        // Searches the recorded device calls from the newest back for " Pan ", and reads the
        // number 5 characters after its start.
        for (auto call = shared_->calls.rbegin(); call != shared_->calls.rend(); ++call) {
            const std::size_t at = call->find(" Pan ");
            if (at != std::string::npos)
                return std::stof(call->substr(at + 5));
        }
        // NaN makes any EXPECT_NEAR against it fail when no pan was given.
        return std::nanf("");
    }
};

TEST_F(MenuCommandTest, MusicCommandsPlayAtTheirVolumeStopAndFadeOutToTheEnd)
{
    StartCommands();
    Press(kKeyOk);
    ASSERT_NE(music_.GetVoice(), nullptr);
    // PlayBGM's Param 0.5 becomes the music's base volume.
    EXPECT_FLOAT_EQ(music_.GetBaseVolume(), 0.5f);
    const float start = music_.GetVoice()->GetVolume();
    EXPECT_GT(start, 0);
    Press(kKeyPause);
    // StopBGM clears both the voice and the track.
    EXPECT_EQ(music_.GetVoice(), nullptr);
    EXPECT_EQ(music_.GetTrack(), nullptr);
    Press(kKeyOk);
    Press(kKeyCancel);
    for (int frame = 1; frame <= 2; ++frame) {
        music_.Update();
        ASSERT_NE(music_.GetVoice(), nullptr) << "frame " << frame << " of three";
        // A fade over 3 frames leaves the starting volume times 2 / 3 after the first update and
        // times 1 / 3 after the second.
        EXPECT_FLOAT_EQ(music_.GetVoice()->GetVolume(), start * static_cast<float>(3 - frame) / 3);
    }
    music_.Update();
    EXPECT_EQ(music_.GetVoice(), nullptr) << "the third frame ends the track";
    EXPECT_EQ(music_.GetTrack(), nullptr);
}

TEST_F(MenuCommandTest, AMenuLevelSelectMovesTheTopPagesCursorSilently)
{
    MenuController& menu = StartCommands();
    menu.OpenLayer("T");
    Frame();
    ASSERT_EQ(menu.TopLayer()->GetName(), ShortKey("T"));
    const int sounds = SoundsStarted();
    // The menu-level Select moves T's cursor to Option without playing its MoveSound.
    Press(kKeyExit);
    EXPECT_EQ(menu.TopLayer()->CurrentObject()->GetKey(), ShortKey("Option"));
    EXPECT_EQ(menu.FindLayer("S")->CurrentObject()->GetKey(), ShortKey("Start")) << "the page below stays";
    EXPECT_EQ(SoundsStarted(), sounds);
}

// The page sits 40 pixels right of the screen's left edge, its Volume bone 100 further; a
// panning sound is at -1 on the left edge and 0 in the middle of the screen.
TEST_F(MenuCommandTest, AnObjectsEffectStartsAtItsBoneAndAPagesAtThePage)
{
    MenuController& menu = StartCommands();
    menu.OpenLayer("T");
    Frame();
    const float bone_x = menu.TopLayer()->FindObject("Volume")->GetBoneWorldMatrix().m[6];
    // The bone's world x is the page's Pos 40 plus the bone's own 100.
    ASSERT_FLOAT_EQ(bone_x, 140);
    struct Case {
        int key;
        float x;
    };
    // Ok on Volume starts the effect at x 140, a pan of (140 - 320) / 320 = -0.5625. The page's
    // Cancel event starts it at x 40, a pan of (40 - 320) / 320 = -0.875.
    for (const Case c : {Case{kKeyOk, bone_x}, Case{kKeyCancel, 40}}) {
        SCOPED_TRACE(c.key);
        // Effects are cleared, so the pan read comes from this press alone.
        effect_manager_.Clear();
        Press(c.key);
        effect_manager_.Update();
        effect_manager_.Draw();  // where a sound takes its pan
        sounds_.Update();
        EXPECT_NEAR(LastPan(), (c.x - 320) / 320, 0.01f) << "the device hears pans to two places";
    }
}

// The page rests at the end of its Open animation (page bone opaque) when Decide plays Open
// again, blending over Param frames: the first blended frame is a 1/Param step toward clear.
TEST_F(MenuCommandTest, AnAnimeCommandBlendsOverItsParamSaturated)
{
    struct Case {
        const char* param;
        int alpha;
    };
    const Case cases[] = {
        {"4", 255 - 255 / 4}, {"4.9", 255 - 255 / 4}, {"0", 0}, {"3e9", 255}, {"-3e9", 0}, {"1e38", 255},
    };
    int file = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.param);
        input_.keys = {};
        input_.Step();
        const std::string text = R"(<Menu><Menu Root="S"><KeyEvent Type="Decide"><Anime Name="Open" Param=")" +
                                 std::string(c.param) + R"(" /></KeyEvent></Menu><Layer>
            <S Name="S" Sprite="tests/fixtures/menu/MenuPage.xml" WaitAnime="Open" /></Layer></Menu>)";
        // Each case writes its own file, so each loads as a separate resource.
        MenuController& menu = Start(LoadMenuText("Anime" + std::to_string(++file) + ".xml", text));
        // Twelve frames let the page's Open animation reach its end before Decide plays it again.
        Frames(12);
        SpriteFrame& sprite = *menu.TopLayer()->GetSprite();
        ASSERT_EQ(sprite.GetBoneColor("Page").a, 255);
        Frame({kKeyOk});
        Frame();
        // The alpha is read one frame after the frame in which Ok was pressed.
        EXPECT_EQ(sprite.GetBoneColor("Page").a, c.alpha);
    }
}

// A FadeBGM beyond int's range fades over the longest time instead of not at all.
TEST_F(MenuCommandTest, AFadeBgmParamBeyondRangeSaturates)
{
    struct Case {
        const char* param;
        bool fading;
    };
    // 3e9 and 1e38 saturate to the longest fade and so still fade. -3e9 starts no fade. 5 fades
    // normally.
    const Case cases[] = {{"3e9", true}, {"1e38", true}, {"-3e9", false}, {"5", true}};
    int file = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.param);
        input_.keys = {};
        input_.Step();
        // Both music commands run in the InitAction, so their effect is checked right after Start.
        const std::string text = R"(<Menu><Menu><InitAction>
            <PlayBGM Text="tests/fixtures/data/Music/Stage.ogg" Param="1" />
            <FadeBGM Param=")" + std::string(c.param) + R"(" /></InitAction></Menu></Menu>)";
        Start(LoadMenuText("Fade" + std::to_string(++file) + ".xml", text));
        ASSERT_NE(music_.GetVoice(), nullptr);
        EXPECT_EQ(music_.IsFading(), c.fading);
        music_.Update();
        // The voice survives one more update, so no saturated fade ends at once.
        ASSERT_NE(music_.GetVoice(), nullptr);
        // The music is stopped so the next case starts with none playing.
        music_.Stop();
    }
}

// A listener that reacts to everything by opening and closing layers from inside its calls.
class MeddlingListener : public RecordingMenuListener {
public:
    // Set after the controller is built, since the controller needs the listener first.
    MenuController* menu = nullptr;

    void OnLayerOpen(MenuLayer* layer) override
    {
        RecordingMenuListener::OnLayerOpen(layer);
        // Opening A adds O1 as an overlay, O2 closes itself on opening, and C closes itself
        // through the layer.
        if (layer->GetName() == ShortKey("A"))
            menu->AddOverlay("O1");
        if (layer->GetName() == ShortKey("O2"))
            menu->CloseLayer("O2");
        if (layer->GetName() == ShortKey("C"))
            layer->Close();
    }
    void OnLayerClose(MenuLayer* layer) override
    {
        RecordingMenuListener::OnLayerClose(layer);
        // Every close reopens O2 and O1, closes the closing layer again, opens B, closes the top
        // layer and opens C, all inside the callback.
        menu->OpenLayer("O2");
        menu->OpenLayer("O1");
        menu->CloseLayer(layer->GetName());
        menu->OpenLayer("B");
        menu->CloseTopLayer();
        menu->OpenLayer("C");
    }
    void OnMenuNotify(MenuController* controller, const ShortKey& key, float value) override
    {
        RecordingMenuListener::OnMenuNotify(controller, key, value);
        // Every menu notify closes the top layer and opens O3 and A.
        menu->CloseTopLayer();
        menu->OpenLayer("O3");
        menu->OpenLayer("A");
    }
};

TEST_F(MenuControllerTest, AListenerMayOpenAndCloseLayersFromInsideEveryCall)
{
    MeddlingListener meddler;
    input_.keys = {};
    input_.Step();
    // The controller is built here instead of through Start, so the meddling listener receives
    // every call.
    controller_ = std::make_unique<MenuController>(&meddler, Services());
    meddler.menu = controller_.get();
    controller_->Init(LoadMenuText("Pages.xml", kPages), Matrix());
    // O1 is present straight after Init because the callback for A's opening added it.
    EXPECT_NE(controller_->FindLayer("O1"), nullptr);
    for (int frame = 0; frame < 120; ++frame)
        Frame({frame % 7 == 0 ? kKeyCancel : 0, frame % 11 == 0 ? kKeyOk : 0});
    EXPECT_GT(meddler.lines.size(), 20u);
    EXPECT_TRUE(std::find(meddler.lines.begin(), meddler.lines.end(), "LayerClose C") != meddler.lines.end())
        << "C closes itself, and its CloseAction closes it again without going round";
    // The controller is destroyed here, while the local listener it was given still exists.
    controller_.reset();
}

// The test menu driven by keys frame after frame; the listener's calls, prefixed by the
// frame of the update that made them (0 for Init), are the menu's behaviour.
class FrameListener : public RecordingMenuListener {
public:
    int frame = 0;
    // Prefixes each line with the frame set by the test loop, 0 until the first update.
    void Record(const std::string& line) { lines.push_back(std::to_string(frame) + " " + line); }
};

class ScriptedListener : public MenuListener {
public:
    // Forwards every callback to the FrameListener, so all lines carry the frame of the update
    // that made them.
    explicit ScriptedListener(FrameListener& log) : log_(log) {}
    void OnLayerOpen(MenuLayer* layer) override { log_.Record("LayerOpen " + layer->GetName().Text()); }
    void OnLayerClose(MenuLayer* layer) override { log_.Record("LayerClose " + layer->GetName().Text()); }
    void OnMenuNotify(MenuController*, const ShortKey& key, float value) override
    {
        log_.Record("MenuNotify " + key.Text() + " " + ValueText(value));
    }
    void OnLayerNotify(MenuLayer* layer, const ShortKey& key, float value) override
    {
        log_.Record("LayerNotify " + layer->GetName().Text() + " " + key.Text() + " " + ValueText(value));
    }
    void OnObjectNotify(MenuObject* object, const ShortKey& key, float value) override
    {
        log_.Record("ObjectNotify " + object->GetKey().Text() + " " + key.Text() + " " + ValueText(value));
    }
    void OnValueChanged(MenuObject* object) override
    {
        log_.Record("ValueChanged " + object->GetKey().Text() + " " + ValueText(object->GetValue()) + " " +
                    std::to_string(object->GetIndex()));
    }
    void OnCursorMoved(MenuObject* now, MenuObject* before) override
    {
        // The first cursor placement has no earlier object and logs "-".
        log_.Record("CursorMoved " + now->GetKey().Text() + " " + (before ? before->GetKey().Text() : "-"));
    }

private:
    FrameListener& log_;
};

TEST_F(MenuControllerTest, TheTestMenuFollowsItsScript)
{
    // Keys held in the frames named; every other frame lets every key go.
    const std::map<int, int> script = {
        {1, kKeyOk},      // skips the opening
        {4, kKeyDown},    // Start -> Option
        {6, kKeyDown},    // Option -> Quit
        {8, kKeyDown},    // Quit -> Level
        {10, kKeyRight},  // level Normal
        {12, kKeyDown},   // Level -> Volume
        {14, kKeyRight},  // volume 10
        {16, kKeyDown},   // Volume -> Start
        {18, kKeyRight},  // Start -> Replays
        {20, kKeyDown},   // replay 1
        {22, kKeyOk},     // Replay
        {24, kKeyLeft},   // Replays -> Start
        {26, kKeyDown},   // Start -> Option
        {28, kKeyOk},     // opens Confirm at the next update
        {45, kKeyOk},     // Yes, and Confirm closes
        {60, kKeyPause},  // the banner, at once
        {62, kKeyExit},
        {120, kKeyCancel},  // Main closes
    };
    FrameListener log;
    ScriptedListener listener(log);
    input_.keys = {};
    input_.Step();
    const MenuData* data = LoadMenu("tests/fixtures/menu/Test.xml");
    ASSERT_NE(data, nullptr);
    Start(data, &listener);
    // The Replays list gets three items before the run, so Down at frame 20 can move its index to
    // 1.
    auto* list = controller_->TopLayer()->FindObject("Replays");
    list->SetItemCount(3);
    EXPECT_NE(music_.GetVoice(), nullptr) << "the InitAction plays the theme";
    EXPECT_EQ(effect_manager_.GetInstanceCount(), 0u);
    for (int frame = 1; frame <= 140; ++frame) {
        // The frame is set before stepping, so the lines from this update carry its number.
        log.frame = frame;
        auto key = script.find(frame);
        if (key != script.end())
            Frame({key->second});
        else
            Frame();
        effect_manager_.Update();
        if (frame == 1) {
            // The one instance counted after frame 1 is the spark started at frame 0.
            EXPECT_EQ(effect_manager_.GetInstanceCount(), 1u) << "the spark of frame 0";
        }
    }
    EXPECT_TRUE(controller_->IsIdle());
    // The timings follow from the script: Ok at 28 opens Confirm at 29, and Confirm closes at 56
    // after Yes at 45. Pause opens Banner in frame 60 itself, and Banner closes at 111. Cancel at
    // 120 closes Main at 131.
    const std::vector<std::string> expected = {
        "0 CursorMoved Start -",
        "0 LayerNotify Main Opened 0",
        "0 LayerOpen Main",
        "3 MenuNotify Ready 0",
        "4 CursorMoved Option Start",
        "6 CursorMoved Quit Option",
        "8 CursorMoved Level Quit",
        "10 ValueChanged Level 1 1",
        "12 CursorMoved Volume Level",
        "14 ValueChanged Volume 10 0",
        "16 CursorMoved Start Volume",
        "18 CursorMoved Replays Start",
        "20 ValueChanged Replays 0 1",
        "22 ObjectNotify Replays Replay 0",
        "24 CursorMoved Start Replays",
        "26 CursorMoved Option Start",
        "29 CursorMoved Start -",
        "29 LayerOpen Confirm",
        "45 ObjectNotify Start Yes 0",
        "56 LayerClose Confirm",
        "60 LayerOpen Banner",
        "62 MenuNotify Exit 1",
        "111 LayerClose Banner",
        "120 LayerNotify Main Closing 0",
        "131 LayerClose Main",
    };
    EXPECT_EQ(log.lines, expected);
    const std::size_t before = log.lines.size();
    // Destroying the controller adds no lines but runs the file's CloseAction, which starts the
    // theme's fade.
    controller_.reset();
    EXPECT_EQ(log.lines.size(), before);
    EXPECT_TRUE(music_.IsFading()) << "the file's CloseAction fades the theme out";
}

}  // namespace
