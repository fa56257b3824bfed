/*
 * Tests the menu queries, which answer whether any player's bound keys, pad buttons or pad axes
 * give a menu key or a direction. A fixture loads a two-player Config from XML and steps a
 * ScriptedInput with two pads. Each query takes an InputDevices that pairs that Config with the
 * input manager. Most cases clear the keys and pads and step once before setting their controls,
 * so their sample is compared with an all-released one and press can fire.
 */
#include "engine/input/menu_queries.h"

#include "engine/core/log.h"
#include "engine/input/config.h"
#include "engine/input/input_query.h"
#include "engine/input/keyboard.h"
#include "engine/input/pad.h"

#include "tests/support/scratch_directory.h"
#include "tests/support/scripted_input.h"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

namespace {

// The direction input bits as masks. Left is bit 3, so 1 << 3 = 8, and so on up to Down at bit 6,
// which is 64.
constexpr std::uint8_t kLeft = 8;
constexpr std::uint8_t kUp = 16;
constexpr std::uint8_t kRight = 32;
constexpr std::uint8_t kDown = 64;
constexpr int kVkUp = 0x26;
constexpr int kVkSpace = 0x20;
constexpr int kVkEscape = 0x1B;

// Two players: player 0 on the default bindings, player 1 with Ok on Q, Cancel on W, the
// pad's menu buttons 10-13, its Y axis reversed, and the direction keys I J K L.
class MenuQueriesTest : public testing::Test {
protected:
    // All members, scratch_ included, are built before this body runs, so Config.xml is written
    // into and loaded from the scratch directory.
    MenuQueriesTest() : input_(2)
    {
        Log::Open("Log.txt");
        // Player 0's empty Pad element keeps the default pad bindings; player 1 overrides the menu
        // buttons and reverses its Y axis.
        std::ofstream("Config.xml") << R"(<Input><P1><Pad /></P1><P2>
            <Keyboard><Ok Key="Q" /><Cancel Key="W" /><Left Key="J" /><Up Key="I" />
              <Right Key="L" /><Down Key="K" /></Keyboard>
            <Pad><Ok Key="10" /><Cancel Key="11" /><Pause Key="12" /><Exit Key="13" />
              <AxisY Axis="AXIS_Y" Reverse="true" /></Pad></P2></Input>)";
        config_.Load("Config.xml");
    }

    InputDevices Devices() const { return InputDevices{&config_, input_.manager.get()}; }

    ScratchDirectory scratch_;
    Config config_;
    ScriptedInput input_;
};

TEST_F(MenuQueriesTest, EveryPlayersKeysAndPadButtonsCountAsMenuKeys)
{
    ASSERT_EQ(config_.GetInputConfigCount(), 2);
    struct Case {
        const char* what;
        int key;       // held keyboard key, 0 for none
        int pad;       // pad whose button is held, -1 for none
        int button;
        int menu_key;  // asked
        bool pressed;
    };
    // Pad bindings count only on that player's own pad: button 9 is Exit on pad 0 but not on pad
    // 1, and button 13 the other way round. Keys from either player's bindings count.
    // MENU_KEY_COUNT and -1 lie outside the menu keys and give false.
    const Case cases[] = {
        {"player 0's Z is Ok", 'Z', -1, 0, MENU_KEY_OK, true},
        {"player 1's Q is Ok", 'Q', -1, 0, MENU_KEY_OK, true},
        {"Q is not Cancel", 'Q', -1, 0, MENU_KEY_CANCEL, false},
        {"player 1's W is Cancel", 'W', -1, 0, MENU_KEY_CANCEL, true},
        {"player 0's Space is Pause", kVkSpace, -1, 0, MENU_KEY_PAUSE, true},
        {"player 0's pad button 9 is Exit", 0, 0, 9, MENU_KEY_EXIT, true},
        {"player 1's pad button 13 is Exit", 0, 1, 13, MENU_KEY_EXIT, true},
        {"button 13 on player 0's pad is not", 0, 0, 13, MENU_KEY_EXIT, false},
        {"button 9 on player 1's pad is not", 0, 1, 9, MENU_KEY_EXIT, false},
        {"a key number past the menu keys", 'Z', -1, 0, MENU_KEY_COUNT, false},
        {"a negative key number", 'Z', -1, 0, -1, false},
    };
    for (const Case& c : cases) {
        input_.keys = {};
        for (auto& pad : input_.pads)
            pad->state = platform::PadState{};
        input_.Step();
        if (c.key != 0)
            input_.keys[c.key] = true;
        if (c.pad >= 0)
            input_.pads[c.pad]->state.buttons[c.button] = 0x80;
        input_.Step();
        EXPECT_EQ(AnyPlayerMenuKey(c.menu_key, INPUT_QUERY_PRESS, Devices()), c.pressed) << c.what;
        EXPECT_EQ(AnyPlayerMenuKey(c.menu_key, INPUT_QUERY_HOLD, Devices()), c.pressed) << c.what;
        // A third step with the same controls: they are still held, so press is now false.
        input_.Step();
        EXPECT_FALSE(AnyPlayerMenuKey(c.menu_key, INPUT_QUERY_PRESS, Devices())) << c.what;
    }
}

TEST_F(MenuQueriesTest, AnyMenuKeyIsEachOfTheFourAndNothingElse)
{
    // Each of these six keys must count as a press of some menu key.
    for (int key : {int{'Z'}, int{'X'}, kVkSpace, kVkEscape, int{'Q'}, int{'W'}}) {
        input_.keys = {};
        input_.Step();
        input_.keys[key] = true;
        input_.Step();
        EXPECT_TRUE(AnyMenuKey(INPUT_QUERY_PRESS, Devices())) << key;
    }
    input_.keys = {};
    input_.keys['C'] = true;  // Dash, not a menu key
    input_.Step();
    EXPECT_FALSE(AnyMenuKey(INPUT_QUERY_PRESS, Devices()));
    // An empty InputDevices answers false.
    EXPECT_FALSE(AnyMenuKey(INPUT_QUERY_HOLD, InputDevices{}));
}

TEST_F(MenuQueriesTest, AHeldDirectionRepeatsOnFrames1_20_25_30)
{
    // The same 31-frame hold is driven once by the Up key and once by player 0's stick pushed
    // fully up, and both must repeat on the same frames.
    for (auto source : {"key", "stick"}) {
        input_.keys = {};
        input_.pads[0]->state = platform::PadState{};
        input_.Step();
        std::vector<int> frames;
        // Frame 31 is still held, but it is not a repeat frame, so nothing fires there.
        for (int frame = 1; frame <= 31; ++frame) {
            if (source == std::string("key"))
                input_.keys[kVkUp] = true;
            else
                input_.pads[0]->state.axes[1] = -32768;
            input_.Step();
            if (AnyPlayerDirection(INPUT_BIT_UP, INPUT_QUERY_REPEAT, Devices()))
                frames.push_back(frame);
        }
        EXPECT_EQ(frames, (std::vector<int>{1, 20, 25, 30})) << source;
    }
}

TEST_F(MenuQueriesTest, DirectionsAreTheOrOfEveryPlayersKeysAndAxes)
{
    struct Case {
        const char* what;
        std::vector<int> keys;
        int pad;  // -1 for none
        int x;
        int y;
        std::uint8_t bits;
    };
    // Directions from different players OR together, even opposite ones. Player 1's reversed Y
    // turns a stick pushed up (-32768) into Down, while its X is unchanged. ±3000 lies inside
    // player 0's dead zone.
    const Case cases[] = {
        {"player 0's arrows", {0x25, 0x26}, -1, 0, 0, kLeft | kUp},
        {"player 1's J and K", {'J', 'K'}, -1, 0, 0, kLeft | kDown},
        {"opposite keys of two players both count", {0x25, 'L'}, -1, 0, 0, kLeft | kRight},
        {"player 0's stick left and up", {}, 0, -32768, -32768, kLeft | kUp},
        {"player 1's stick up reads Down (Y reversed)", {}, 1, 0, -32768, kDown},
        {"player 1's stick right stays Right", {}, 1, 32767, 0, kRight},
        {"inside the dead zone nothing", {}, 0, 3000, -3000, 0},
    };
    for (const Case& c : cases) {
        input_.keys = {};
        for (auto& pad : input_.pads)
            pad->state = platform::PadState{};
        for (int key : c.keys)
            input_.keys[key] = true;
        if (c.pad >= 0) {
            input_.pads[c.pad]->state.axes[0] = c.x;
            input_.pads[c.pad]->state.axes[1] = c.y;
        }
        input_.Step();
        EXPECT_EQ(AnyPlayerDirections(INPUT_QUERY_HOLD, Devices()), c.bits) << c.what;
        // Each single-direction query must match its bit in the combined mask; for example, kLeft
        // | kUp = 24 sets bits 3 and 4.
        for (int bit = INPUT_BIT_LEFT; bit <= INPUT_BIT_DOWN; ++bit)
            EXPECT_EQ(AnyPlayerDirection(bit, INPUT_QUERY_HOLD, Devices()), ((c.bits >> bit) & 1) != 0)
                << c.what << " bit " << bit;
    }
    input_.keys['Z'] = true;  // Blade is no direction
    input_.Step();
    // Blade (bit 0) and bit 7 are not directions, so both answer false even with Z held.
    EXPECT_FALSE(AnyPlayerDirection(INPUT_BIT_BLADE, INPUT_QUERY_HOLD, Devices()));
    EXPECT_FALSE(AnyPlayerDirection(7, INPUT_QUERY_HOLD, Devices()));
}

TEST(MenuQueries, APlayerWithoutAPadReadsTheKeyboardAlone)
{
    ScratchDirectory scratch;
    Log::Open("Log.txt");
    Config config;
    // No pads and a Config that was never loaded, so only the default keyboard bindings apply: X
    // gives Cancel and 0x27 gives Right.
    ScriptedInput input(0);
    input.keys['X'] = true;
    input.keys[0x27] = true;
    input.Step();
    InputDevices devices{&config, input.manager.get()};
    EXPECT_TRUE(AnyPlayerMenuKey(MENU_KEY_CANCEL, INPUT_QUERY_PRESS, devices));
    EXPECT_EQ(AnyPlayerDirections(INPUT_QUERY_HOLD, devices), kRight);
}

}  // namespace
