// The options screen inside the game root: without input devices, and on scripted keys
// with a window and a sound manager of its own.
#include "frontend/screen/config_scene.h"

#include "engine/core/log.h"
#include "engine/core/xml_element.h"
#include "engine/core/xml_reader.h"
#include "engine/graphics/device_reset_listener.h"
#include "engine/graphics/graphics.h"
#include "engine/input/config.h"
#include "engine/sound/sound_manager.h"
#include "engine/system/window.h"
#include "frontend/scene/game.h"
#include "frontend/scene/scene_manager.h"
#include "presentation/menu/menu_controller.h"
#include "presentation/menu/menu_layer.h"
#include "presentation/menu/menu_object.h"
#include "presentation/sprite_frame/sprite_frame.h"
#include "presentation/sprite_frame/sprite_frame_bone.h"

#include "tests/support/default_keys.h"
#include "tests/support/no_window_events.h"
#include "tests/support/recording_draw_device.h"
#include "tests/support/recording_sound_device.h"
#include "tests/support/recorded_error_boxes.h"
#include "tests/support/scratch_directory.h"
#include "tests/support/scripted_frame_clock.h"
#include "tests/support/scripted_input.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A page's bone colour as alpha, red, green, blue, or what is missing on the way to it.
std::string LayerBoneColour(const MenuLayer* layer, const char* bone)
{
    const SpriteFrame* sprite = layer ? layer->GetSprite() : nullptr;
    const int index = sprite ? sprite->FindBone(bone) : -1;
    if (index < 0)
        return "<no bone>";
    const Color color = sprite->GetBone(index)->GetColor();
    return std::to_string(color.a) + "," + std::to_string(color.r) + "," + std::to_string(color.g) + "," +
           std::to_string(color.b);
}

class ConfigSceneTest : public ::testing::Test {
protected:
    ConfigSceneTest() { Log::Open("Log.txt"); }
    ~ConfigSceneTest() override { DestroyGame(); }

    // The name of the scene the options screen asks for within `frames`, or "".
    std::string RunFrames(int frames)
    {
        CreateGame();
        SceneManager& scenes = *GetGame()->GetSceneManager();
        scenes.SetNext(std::make_unique<ConfigScene>());
        for (int frame = 0; frame < frames; ++frame) {
            GetGame()->Update();
            if (scenes.GetNext())
                return scenes.GetNext()->GetName().Text();
        }
        return "";
    }

    ScratchDirectory scratch_;
};

TEST_F(ConfigSceneTest, WithoutItsMenuTheScreenReportsItAsFatalReturnsToTheTitleAndWritesNothing)
{
    RecordedErrorBoxes boxes;
    EXPECT_EQ(RunFrames(5), "Title");
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_NE(boxes.texts[0].find("\"Data/Menu/Config.xml\" could not be loaded"), std::string::npos);
    EXPECT_FALSE(fs::exists("Config.xml")) << "nothing was edited";
}

TEST_F(ConfigSceneTest, WithItsMenuTheScreenStaysUntilTheMainPageCloses)
{
    fs::create_directory_symlink(fs::path(QUILL_SOURCE_DIR) / "Data", "Data");
    EXPECT_EQ(RunFrames(60), "");
    EXPECT_FALSE(fs::exists("Config.xml"));
}

// A window without a screen whose mode switch is the window's own, on graphics of a
// recording device with a full-screen mode: each reset of the device records the mode the
// window was in when it came, the mode the device is reset for.
class ModeWindow final : public Window, public Tov::DeviceResetListener {
public:
    ModeWindow() : Window(std::make_unique<NoWindowEvents>(), [](platform::VirtualKeyStates&) {})
    {
        EXPECT_TRUE(graphics_->Init(*this));
        graphics_->AddResetListener(this);
    }

    void OnDeviceLost() override {}
    void OnDeviceReset() override { resets.push_back(IsFullScreen() ? "full screen" : "window"); }
    // Back to a window, with no reset recorded.
    void Windowed()
    {
        if (IsFullScreen())
            ToggleFullScreen();
        resets.clear();
    }

    std::vector<std::string> resets;

protected:
    Graphics* ModeGraphics() const override { return graphics_.get(); }

private:
    std::unique_ptr<Graphics> graphics_ = std::make_unique<Graphics>(
        [](platform::NativeWindow*) { return std::make_unique<platform::RecordingDrawDevice>(); },
        std::make_unique<ScriptedFrameClock>());
};

// The System element of the "Config.xml" written, as "FullScreen BGMVol SoundVol".
std::string WrittenSystem()
{
    std::ifstream file("Config.xml", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    XmlElement document;
    XmlReader reader(document);
    reader.Feed(text);
    const XmlElement* system = document.FindChild("System");
    if (!system)
        return "<no System element>";
    return system->AttributeOr("FullScreen", "-") + " " + system->AttributeOr("BGMVol", "-") + " " +
           system->AttributeOr("SoundVol", "-");
}

// The options screen on its menu file, the program's configuration and scripted keys.
class ConfigSceneKeysTest : public ::testing::Test {
protected:
    explicit ConfigSceneKeysTest(int pads = 0) : input_(pads)
    {
        Log::Open("Log.txt");
        fs::create_directory_symlink(fs::path(QUILL_SOURCE_DIR) / "Data", "Data");
        Config::Create();
        CreateGame();
        GetGame()->SetMenuInput(InputDevices{Config::Get(), input_.manager.get()});
        sounds_.Init();
        OpenTheScreen();
    }
    ~ConfigSceneKeysTest() override
    {
        DestroyGame();
        Config::Destroy();
    }

    void Frame(int key = 0)
    {
        input_.keys = {};
        if (key != 0)
            input_.keys[static_cast<std::size_t>(key)] = true;
        input_.Step();
        GetGame()->Update();
    }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            Frame();
    }
    // A key pressed for one frame, then time for the page to answer.
    void Press(int key, int frames = 3)
    {
        Frame(key);
        Frames(frames);
    }
    void Presses(int key, int count)
    {
        for (int i = 0; i < count; ++i)
            Press(key);
    }

    // A new options screen on the fixture's window and sound manager, its main page open.
    void OpenTheScreen()
    {
        GetGame()->GetSceneManager()->SetNext(std::make_unique<ConfigScene>(&window_, &sounds_));
        Frames(30);
    }

    ConfigScene* Screen() const { return dynamic_cast<ConfigScene*>(GetGame()->GetSceneManager()->GetCurrent()); }
    MenuController& Menu() const { return *Screen()->GetMenu(); }
    ShortKey TopPage() const
    {
        const MenuLayer* top = Menu().TopLayer();
        return top ? top->GetName() : ShortKey();
    }
    std::string NextScene() const
    {
        const Scene* next = GetGame()->GetSceneManager()->GetNext();
        return next ? next->GetName().Text() : "";
    }

    // Frames until the screen asks for its next scene, at most `frames`: its name, or "".
    std::string RunUntilItLeaves(int frames)
    {
        for (int frame = 0; frame < frames && NextScene().empty(); ++frame)
            Frame();
        return NextScene();
    }

    // What the voices of the sound manager were told since the last call, as "1 Volume 0.75".
    std::vector<std::string> VoiceVolumes()
    {
        std::vector<std::string> volumes;
        for (const std::string& call : sound_calls_->calls)
            if (call.find(" Volume ") != std::string::npos)
                volumes.push_back(call);
        sound_calls_->calls.clear();
        return volumes;
    }

    ScratchDirectory scratch_;
    ScriptedInput input_;
    ModeWindow window_;
    std::shared_ptr<RecordingSoundDevice::Shared> sound_calls_ = std::make_shared<RecordingSoundDevice::Shared>();
    SoundManager sounds_{[this] { return std::make_unique<RecordingSoundDevice>(sound_calls_); }, nullptr};
};

TEST_F(ConfigSceneKeysTest, TheKeyPressedOnTheWaitingPageIsAssignedAndSwapped)
{
    ASSERT_NE(Screen(), nullptr);
    ASSERT_EQ(TopPage(), ShortKey("Main"));
    Presses(kKeyDown, 3);
    Press(kKeyOk, 30);
    ASSERT_EQ(TopPage(), ShortKey("KeyConfig"));
    Presses(kKeyUp, 5);
    Press(kKeyOk, 30);
    ASSERT_EQ(TopPage(), ShortKey("InputWait"));

    Press(0x5D, 10);  // the menu key of a PC keyboard
    EXPECT_EQ(TopPage(), ShortKey("InputWait")) << "a key without a name is not taken";
    Press(kKeyReload, 30);
    EXPECT_EQ(TopPage(), ShortKey("KeyConfig")) << "the waiting page closed";
    const InputConfig& edited = Screen()->GetEdit().input;
    EXPECT_EQ(edited.keys[INPUT_BIT_BLADE], kKeyReload) << "Blade takes the key pressed";
    EXPECT_EQ(edited.keys[INPUT_BIT_RELOAD], kKeyBlade) << "Reload takes Blade's old key";
    EXPECT_EQ(edited.menu_keys[MENU_KEY_OK], kKeyOk) << "the menu keys stay";
    EXPECT_EQ(edited.menu_keys[MENU_KEY_CANCEL], kKeyCancel) << "the menu keys stay";

    Press(kKeyReload, 30);
    EXPECT_EQ(TopPage(), ShortKey("Main")) << "Cancel closed the key page";
    EXPECT_EQ(Config::Get()->InputConfigAt(0).keys[INPUT_BIT_BLADE], kKeyReload) << "the binding reached the configuration";
}

// F13 has a name but few keyboards have it: a menu key put there could never be pressed, so
// the waiting page keeps waiting for a key that steers menus.
TEST_F(ConfigSceneKeysTest, TheOkKeyIsNotAssignedToF13)
{
    ASSERT_NE(Screen(), nullptr);
    Presses(kKeyDown, 3);
    Press(kKeyOk, 30);
    ASSERT_EQ(TopPage(), ShortKey("KeyConfig"));
    Presses(kKeyDown, 4);  // from Left past Right, Up and Down to Ok
    Press(kKeyOk, 30);
    ASSERT_EQ(TopPage(), ShortKey("InputWait"));
    Press(0x7C, 10);
    EXPECT_EQ(TopPage(), ShortKey("InputWait")) << "F13 is not taken";
    EXPECT_EQ(Screen()->GetEdit().input.menu_keys[MENU_KEY_OK], kKeyOk);
    Press('Q', 30);
    EXPECT_EQ(TopPage(), ShortKey("KeyConfig"));
    EXPECT_EQ(Screen()->GetEdit().input.menu_keys[MENU_KEY_OK], 'Q');
}

TEST_F(ConfigSceneKeysTest, TheDefaultsComeBackOnOkAndStayAwayOnCancel)
{
    Press(kKeyDown);
    Press(kKeyRight);
    ASSERT_FLOAT_EQ(Screen()->GetEdit().bgm_volume, 0.75f);
    Presses(kKeyUp, 3);

    Press(kKeyOk, 30);
    ASSERT_EQ(TopPage(), ShortKey("InputWait"));
    Press(kKeyCancel, 30);
    EXPECT_EQ(TopPage(), ShortKey("Main")) << "Cancel";
    EXPECT_FLOAT_EQ(Screen()->GetEdit().bgm_volume, 0.75f) << "Cancel keeps the volume";

    Press(kKeyOk, 30);
    ASSERT_EQ(TopPage(), ShortKey("InputWait"));
    Press(kKeyOk, 30);
    EXPECT_EQ(TopPage(), ShortKey("Main")) << "Ok";
    EXPECT_FLOAT_EQ(Screen()->GetEdit().bgm_volume, 0.7f) << "Ok";
    EXPECT_FLOAT_EQ(Config::Get()->GetBgmVolume(), 0.7f) << "Ok reaches the configuration";
    EXPECT_FLOAT_EQ(Menu().FindLayer("Main")->FindObject("BGM")->GetValue(), 70.0f) << "the page is filled again";
}

TEST_F(ConfigSceneKeysTest, LeavingSwitchesTheWindowOnlyWhenTheModeChanged)
{
    struct Case {
        const char* name;
        int screen_presses;  // each moves the screen selector once
        std::vector<std::string> resets;
    };
    const Case cases[] = {
        {"untouched", 0, {}}, {"full screen", 1, {"full screen"}}, {"full screen, then a window", 2, {}}};
    for (const Case& c : cases) {
        Config::Get()->SetSystemDefaults();
        window_.Windowed();
        OpenTheScreen();
        for (int press = 0; press < c.screen_presses; ++press)
            Press(press % 2 == 0 ? kKeyLeft : kKeyRight, 10);
        EXPECT_EQ(Screen()->GetEdit().full_screen, c.screen_presses % 2 == 1) << c.name;
        Frame(kKeyCancel);
        EXPECT_EQ(RunUntilItLeaves(30), "Title") << c.name;
        EXPECT_TRUE(window_.resets.empty()) << c.name << ": the switch waits for the window's next step";
        window_.HandleHotKeys();
        EXPECT_EQ(window_.resets, c.resets) << c.name;
        EXPECT_EQ(window_.IsFullScreen(), !c.resets.empty()) << c.name;
        EXPECT_TRUE(fs::exists("Config.xml")) << c.name;
    }
}

// Each slider sets its own sound group at once, its value / 100, and the file keeps it.
TEST_F(ConfigSceneKeysTest, EachVolumeSliderSetsItsOwnGroupAtOnceAndLeavingWritesIt)
{
    struct Case {
        const char* name;
        int downs;  // from the screen item to the slider
        int key;    // one step of 5 either way
        int group;
        float volume;
        const char* voice_told;
        const char* written;
    };
    const Case cases[] = {
        {"music", 1, kKeyRight, SoundManager::kGroupMusic, 0.75f, "1 Volume 0.75", "false 0.750000 0.300000"},
        {"effects", 2, kKeyLeft, SoundManager::kGroupEffects, 0.25f, "2 Volume 0.25", "false 0.700000 0.250000"},
    };
    SilentSoundFile theme("Data/Music/Theme.ogg");
    SilentSoundFile shot("Data/Sound/Shot.wav");
    for (const Case& c : cases) {
        Config::Get()->SetSystemDefaults();
        Config::Get()->ApplyTo(&sounds_, nullptr);
        sound_calls_->voices_made = 0;
        ASSERT_NE(sounds_.Play(&theme, SoundManager::kGroupMusic, true, 1.0f), nullptr);
        ASSERT_NE(sounds_.Play(&shot, SoundManager::kGroupEffects, true, 1.0f), nullptr);
        OpenTheScreen();
        VoiceVolumes();

        Presses(kKeyDown, c.downs);
        Press(c.key);
        const int other = 1 - c.group;
        EXPECT_FLOAT_EQ(sounds_.GetGroupVolume(c.group), c.volume) << c.name;
        EXPECT_FLOAT_EQ(sounds_.GetGroupVolume(other), other == SoundManager::kGroupMusic ? 0.7f : 0.3f) << c.name;
        EXPECT_EQ(VoiceVolumes(), std::vector<std::string>{c.voice_told}) << c.name << ": only its group's sound";

        Frame(kKeyCancel);
        EXPECT_EQ(RunUntilItLeaves(30), "Title") << c.name;
        EXPECT_EQ(WrittenSystem(), c.written) << c.name;
        EXPECT_FLOAT_EQ(sounds_.GetGroupVolume(c.group), c.volume) << c.name << ": leaving applies the same";
        sounds_.DeleteAll();
    }
}

// The defaults are windowed: from full screen the reset changes the mode, so leaving switches
// the window back, and the device is reset for a window. Choosing full screen again after the
// reset leaves the window as it is.
TEST_F(ConfigSceneKeysTest, ResetThenLeaveFromFullScreenGoesBackToAWindow)
{
    struct Case {
        const char* name;
        bool full_screen;  // the window and the configuration when the screen opens
        bool full_again;   // Full chosen after the reset
        std::vector<std::string> resets_on_leaving;
    };
    const Case cases[] = {
        {"from full screen", true, false, {"window"}},
        {"from a window", false, false, {}},
        {"from full screen, full screen chosen again", true, true, {}},
    };
    for (const Case& c : cases) {
        Config::Get()->SetSystemDefaults();
        Config::Get()->SetFullScreen(c.full_screen);
        Config::Get()->SetBgmVolume(0.4f);
        Config::Get()->SetSoundVolume(0.9f);
        Config::Get()->ApplyTo(&sounds_, nullptr);
        window_.Windowed();
        if (c.full_screen)
            window_.ToggleFullScreen();
        ASSERT_EQ(window_.IsFullScreen(), c.full_screen) << c.name;
        window_.resets.clear();
        OpenTheScreen();

        Presses(kKeyUp, 2);  // past Exit to Default
        Press(kKeyOk, 30);
        ASSERT_EQ(TopPage(), ShortKey("InputWait")) << c.name;
        Press(kKeyOk, 30);
        ASSERT_EQ(TopPage(), ShortKey("Main")) << c.name;
        EXPECT_FALSE(Screen()->GetEdit().full_screen) << c.name;
        EXPECT_FALSE(Config::Get()->IsFullScreen()) << c.name;
        EXPECT_FLOAT_EQ(sounds_.GetGroupVolume(SoundManager::kGroupMusic), 0.7f) << c.name << ": heard at once";
        EXPECT_FLOAT_EQ(sounds_.GetGroupVolume(SoundManager::kGroupEffects), 0.3f) << c.name << ": heard at once";
        EXPECT_EQ(window_.IsFullScreen(), c.full_screen) << c.name << ": the mode waits for leaving";
        if (c.full_again) {
            Presses(kKeyDown, 2);  // past Exit to Screen
            Press(kKeyLeft, 10);
            ASSERT_TRUE(Screen()->GetEdit().full_screen) << c.name;
        }

        Frame(kKeyCancel);
        ASSERT_EQ(RunUntilItLeaves(30), "Title") << c.name;
        EXPECT_EQ(WrittenSystem(), std::string(c.full_again ? "true" : "false") + " 0.700000 0.300000") << c.name;
        window_.HandleHotKeys();
        EXPECT_EQ(window_.resets, c.resets_on_leaving) << c.name;
        EXPECT_EQ(window_.IsFullScreen(), c.full_again) << c.name;
    }
}

TEST_F(ConfigSceneKeysTest, WithoutAPadThePadItemIsGreyAndCannotBeChosen)
{
    ASSERT_EQ(TopPage(), ShortKey("Main"));
    const MenuObject* pad = Menu().TopLayer()->FindObject("Pad");
    ASSERT_NE(pad, nullptr);
    EXPECT_FALSE(pad->IsEnabled());
    EXPECT_EQ(LayerBoneColour(Menu().TopLayer(), "Pad"), "255,128,128,128");
    Presses(kKeyDown, 3);
    Press(kKeyDown);  // past the Pad item
    Press(kKeyOk, 30);
    EXPECT_NE(TopPage(), ShortKey("PadConfig"));
}

// The options screen with one pad, whose state the test writes.
class ConfigScenePadTest : public ConfigSceneKeysTest {
protected:
    ConfigScenePadTest() : ConfigSceneKeysTest(1) {}

    ScriptedPad& Pad() { return *input_.pads.at(0); }
    // The pad's state for a frame and time for the page to answer, then the pad let go.
    void PadFrame(const std::function<void(platform::PadState&)>& set)
    {
        set(Pad().state);
        Frame();
        Pad().state = platform::PadState();
        Frames(30);
    }
    // From the main page's first item to the pad page.
    void OpenThePadPage()
    {
        Presses(kKeyDown, 4);
        Press(kKeyOk, 30);
    }
};

TEST_F(ConfigScenePadTest, WithAPadThePadItemIsWhiteAndOpensThePadPage)
{
    EXPECT_TRUE(Menu().TopLayer()->FindObject("Pad")->IsEnabled());
    EXPECT_EQ(LayerBoneColour(Menu().TopLayer(), "Pad"), "255,255,255,255");
    OpenThePadPage();
    EXPECT_EQ(TopPage(), ShortKey("PadConfig"));
}

// Asked for the lever's left, a push to the right takes that axis reversed; asked for its up,
// a push down another axis takes that one reversed.
TEST_F(ConfigScenePadTest, TheLeverIsAssignedByTheDirectionItIsPushed)
{
    OpenThePadPage();
    ASSERT_EQ(TopPage(), ShortKey("PadConfig"));
    Press(kKeyOk, 30);
    ASSERT_EQ(TopPage(), ShortKey("InputWait"));
    PadFrame([](platform::PadState& state) { state.axes[0] = 32767; });
    ASSERT_EQ(TopPage(), ShortKey("PadConfig"));
    EXPECT_EQ(Screen()->GetEdit().input.x_axis, 0);
    EXPECT_TRUE(Screen()->GetEdit().input.x_reverse) << "pushed right when asked for left";

    Press(kKeyDown);
    Press(kKeyOk, 30);
    ASSERT_EQ(TopPage(), ShortKey("InputWait"));
    PadFrame([](platform::PadState& state) { state.axes[2] = 32767; });
    ASSERT_EQ(TopPage(), ShortKey("PadConfig"));
    EXPECT_EQ(Screen()->GetEdit().input.y_axis, 2);
    EXPECT_TRUE(Screen()->GetEdit().input.y_reverse) << "pushed down when asked for up";
    EXPECT_EQ(Screen()->GetEdit().input.x_axis, 0) << "the other direction keeps its axis";
    EXPECT_TRUE(Screen()->GetEdit().input.x_reverse) << "the other direction keeps its axis";
}

TEST_F(ConfigScenePadTest, APadButtonPressedOnTheWaitingPageIsAssigned)
{
    OpenThePadPage();
    Presses(kKeyDown, 7);  // AxisY, DeadZone, Ok, Cancel, Pause, Exit, Blade
    Press(kKeyOk, 30);
    ASSERT_EQ(TopPage(), ShortKey("InputWait"));
    PadFrame([](platform::PadState& state) { state.buttons[6] = 0x80; });
    ASSERT_EQ(TopPage(), ShortKey("PadConfig"));
    EXPECT_EQ(Screen()->GetEdit().input.pad_buttons[INPUT_BIT_BLADE], 6);
}

}  // namespace
