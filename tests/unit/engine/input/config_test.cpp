/*
 * Tests Config: reading per-player input bindings from Config.xml, refusing menu keys that collide
 * or cannot steer menus, one device at a time, and handling oversize, missing, folder and
 * cut-short files with their log lines. It also covers the exact bytes Save writes and a random
 * round trip, placeholder expansion in texts, ApplyTo pushing volumes and dead zones, defaults,
 * and the singleton. ConfigFileTest opens Log.txt in a scratch directory for each test, and
 * LoadText writes the file before loading it. Most checks compare a loaded InputConfig by == with
 * a default record edited per case.
 */
#include "engine/input/config.h"
#include "engine/input/input_manager.h"
#include "engine/input/input_names.h"
#include "engine/core/log.h"
#include "engine/sound/sound_manager.h"

#include "tests/support/scratch_directory.h"
#include "tests/support/scripted_pads.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <algorithm>
#include <functional>
#include <numeric>
#include <random>

namespace {

// Fills a target slot that names no action; a concurrent key has four slots.
constexpr std::uint8_t kNone = ConcurrentKey::kNoTarget;

// Builds a ConcurrentKey from a code and its four target slots, for comparison with loaded
// records.
ConcurrentKey Concurrent(std::uint8_t code, std::array<std::uint8_t, 4> targets)
{
    ConcurrentKey key;
    key.code = code;
    key.targets = targets;
    return key;
}

class ConfigFileTest : public ::testing::Test {
protected:
    // scratch_ is a member, so it is constructed before this body runs and the log opens after the
    // scratch directory exists.
    ConfigFileTest() { Log::Open("Log.txt"); }

    // Loads text as "Config.xml"; a null text loads a file that does not exist.
    bool LoadText(Config& config, const char* text)
    {
        if (text)
            std::ofstream("Config.xml", std::ios::binary) << text;
        return config.Load("Config.xml");
    }

    ScratchDirectory scratch_;
};

struct LoadCase {
    const char* name;
    const char* file;
    // Also gets the loaded Config, for cases that check the player count instead of a record.
    std::function<void(const Config&, InputConfig&)> expect;  // edits the defaults into the expected record
};

TEST_F(ConfigFileTest, LoadsTheBindingsOfEachFixture)
{
    // Case two, traced: names ignore case, so "num 4" gives 100 and ":" gives 186. The unknown and
    // empty names keep Up and Down at their defaults, and Jump is ignored. The D concurrent key
    // keeps only its first four targets, so Down is dropped. "Nothing" still takes a slot but
    // leaves it empty, and a concurrent key with an unknown name is dropped whole.
    const LoadCase cases[] = {
        {"only Blade keeps the other keys but no concurrent keys",
         R"(<Input><Controller><Keyboard><Blade Key="Q" /></Keyboard></Controller></Input>)",
         [](const Config&, InputConfig& e) {
             e.keys[INPUT_BIT_BLADE] = 'Q';
             e.concurrent_keys.clear();
         }},
        {"key names ignore case; lower-case a is NUM 1; unknown names keep the key",
         R"(<input><controller><keyboard>
              <LEFT Key="num 4" /><Right Key=":" /><Up Key="NoSuchKey" /><Down Key="" />
              <Ok Key="a" /><Exit Key="ESC" /><Jump Key="J" />
              <Concurrent Key="D" Target="Blade" Target="Reload" Target="Dash" Target="Up" Target="Down" />
              <Concurrent Key="F" Target="Nothing" Target="Left" />
              <Concurrent Key="Unknown" Target="Blade" />
            </keyboard></controller></input>)",
         [](const Config&, InputConfig& e) {
             e.keys[INPUT_BIT_LEFT] = 100;
             e.keys[INPUT_BIT_RIGHT] = 186;
             e.menu_keys[MENU_KEY_OK] = 0x61;
             e.concurrent_keys = {Concurrent('D', {0, 1, 2, 4}), Concurrent('F', {kNone, 3, kNone, kNone})};
         }},
        {"pad numbers out of range or absent are ignored",
         R"(<Input><Controller><Pad>
              <Blade Key="7" /><Reload Key="-1" /><Dash Key="256" /><Ok /><Cancel Key="31" /><Exit Key="32" />
              <Up Key="5" /><Concurrent Key="40" Target="Blade" /><Concurrent Target="Dash" />
              <Concurrent Key="3" Target="Dash" />
            </Pad></Controller></Input>)",
         [](const Config&, InputConfig& e) {
             e.pad_buttons[INPUT_BIT_BLADE] = 7;
             e.pad_menu_buttons[MENU_KEY_CANCEL] = 31;
             e.pad_concurrent_keys = {Concurrent(3, {2, kNone, kNone, kNone})};
         }},
        {"axes by name, unknown axes fall back to X and Y",
         R"(<Input><Controller><Pad>
              <AxisX Axis="AXIS_POV1X" Reverse="TRUE" /><AxisY Axis="AXIS_W" Reverse="yes" />
              <Lever Deadzone="0" /><Concurrent Key="9" />
            </Pad></Controller></Input>)",
         [](const Config&, InputConfig& e) {
             e.x_axis = 8;
             e.x_reverse = true;
             e.pad_concurrent_keys = {Concurrent(9, {kNone, kNone, kNone, kNone})};
         }},
        {"a dead zone beyond the whole travel is the whole travel",
         R"(<Input><Controller><Pad><AxisY Axis="AXIS_RZ" /><Lever Deadzone="50000" /></Pad></Controller></Input>)",
         [](const Config&, InputConfig& e) {
             e.y_axis = 5;
             e.dead_zone = 10000;
             e.pad_concurrent_keys.clear();
         }},
        {"an Input with no usable child gives one default record",
         R"(<Input><Controller /><Player><Mouse /></Player></Input>)",
         [](const Config& c, InputConfig&) { EXPECT_EQ(c.GetInputConfigCount(), 1); }},
    };
    for (const LoadCase& c : cases) {
        Config config;
        EXPECT_TRUE(LoadText(config, c.file)) << c.name;
        InputConfig expected;
        c.expect(config, expected);
        EXPECT_EQ(config.GetInputConfigCount(), 1) << c.name;
        // The whole record is compared, so any field the load did not expect to touch must still
        // hold its default.
        EXPECT_TRUE(config.InputConfigAt(0) == expected) << c.name;
    }
}

// A set in which a menu cannot tell two of its keys apart is refused for that device, so the
// options screen stays in reach: the keyboard or the pad takes its defaults, the other keeps
// what the file gave it.
TEST_F(ConfigFileTest, MenuKeysOrDirectionsThatShareAKeyGiveThatDeviceItsDefaults)
{
    struct Case {
        const char* what;
        const char* keyboard;
        const char* pad;
        bool keyboard_refused;
        bool pad_refused;
    };
    // Cases, traced: Pause on X meets the default Cancel X, and Left on RIGHT puts two directions
    // on one key. An action on a menu key such as Blade on ESC is allowed. On the pad, Ok on 1
    // meets the default Cancel 1, and AXIS_Y for X meets the default Y axis.
    const Case cases[] = {
        {"every action and menu key on one key",
         R"(<Blade Key="Q" /><Reload Key="Q" /><Dash Key="Q" /><Ok Key="Q" /><Cancel Key="Q" /><Pause Key="Q" />
            <Exit Key="Q" />)", "", true, false},
        {"Ok on the Exit key", R"(<Ok Key="ESC" />)", "", true, false},
        {"Cancel on a direction", R"(<Cancel Key="UP" />)", "", true, false},
        {"two directions on one key", R"(<Left Key="RIGHT" />)", "", true, false},
        {"Pause on Cancel", R"(<Pause Key="X" />)", "", true, false},
        {"an action on a menu key is no collision", R"(<Blade Key="ESC" /><Dash Key="X" />)", "", false, false},
        {"the pad's Ok on its Cancel", R"(<Blade Key="Q" />)", R"(<Ok Key="1" />)", false, true},
        {"the pad's two directions on one axis", "", R"(<AxisX Axis="AXIS_Y" />)", false, true},
        {"pad actions on menu buttons are no collision", "", R"(<Blade Key="9" /><Dash Key="8" />)", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each device gets a concurrent key the defaults lack, D for the keyboard and 7 for the
        // pad, so comparing with the defaults shows whether that device kept the file or was
        // refused.
        const std::string file = std::string("<Input><Controller><Keyboard>") + c.keyboard +
            R"(<Concurrent Key="D" Target="Blade" /></Keyboard><Pad>)" + c.pad +
            R"(<Concurrent Key="7" Target="Reload" /></Pad></Controller></Input>)";
        Config config;
        // The log is removed first so this case's lines are read alone.
        std::filesystem::remove("Log.txt");
        Log::Open("Log.txt");
        ASSERT_TRUE(LoadText(config, file.c_str()));
        const InputConfig& input = config.InputConfigAt(0);
        const InputConfig defaults;
        EXPECT_EQ(input.keys == defaults.keys && input.menu_keys == defaults.menu_keys &&
                      input.concurrent_keys == defaults.concurrent_keys,
                  c.keyboard_refused);
        // Whatever the outcome, the record that results never has colliding menu keys.
        EXPECT_FALSE(input.KeyboardMenuKeysCollide());
        EXPECT_EQ(input.pad_concurrent_keys == defaults.pad_concurrent_keys, c.pad_refused);
        EXPECT_FALSE(input.PadMenuButtonsCollide());
        const std::string log = ScratchDirectory::Read("Log.txt");
        EXPECT_EQ(log.find("player 0's keyboard gives two menu keys or directions one key") != std::string::npos,
                  c.keyboard_refused) << log;
        EXPECT_EQ(log.find("player 0's pad gives two menu buttons one button, or both directions one axis") !=
                      std::string::npos, c.pad_refused) << log;
    }
}

// No file may lock the player out of the menus: a menu key or direction on a key that
// cannot steer them (F13-F24, which few keyboards have, or a key without a name) takes its
// default, in one line naming the file; every other binding of the file stays.
TEST_F(ConfigFileTest, MenuKeysAndDirectionsOnKeysAKeyboardMayLackTakeTheirDefaults)
{
    struct Case {
        const char* what;
        const char* keyboard;
        std::function<void(InputConfig&)> expect;  // edits the defaults into the expected record
        const char* logged;                        // "" for no line
    };
    // Traces: F13-F20 on menu keys and directions fall back to their defaults, while actions on
    // F21-F23 (0x84-0x86) and a concurrent key on F24 (0x87) stay. "?" has no name, so Ok falls
    // back, while Cancel Q and NUM 8 (0x68) stay. In the last case Ok falls back to Z, which Left
    // already holds, so the whole keyboard takes its defaults.
    const Case cases[] = {
        {"the menu keys on F13-F16", R"(<Ok Key="F13" /><Cancel Key="F14" /><Pause Key="F15" /><Exit Key="F16" />)",
         [](InputConfig&) {}, "player 0's keyboard puts Ok, Cancel, Pause, Exit on keys a keyboard may lack"},
        {"menu keys and directions on F13-F24",
         R"(<Ok Key="F13" /><Cancel Key="F14" /><Pause Key="F15" /><Exit Key="F16" /><Left Key="F17" />
            <Up Key="F18" /><Right Key="F19" /><Down Key="F20" /><Blade Key="F21" /><Reload Key="F22" />
            <Dash Key="F23" /><Concurrent Key="F24" Target="Blade" />)",
         [](InputConfig& input) {
             input.keys[INPUT_BIT_BLADE] = 0x84;
             input.keys[INPUT_BIT_RELOAD] = 0x85;
             input.keys[INPUT_BIT_DASH] = 0x86;
             input.concurrent_keys = {Concurrent(0x87, {INPUT_BIT_BLADE, kNone, kNone, kNone})};
         },
         "Ok, Cancel, Pause, Exit, Left, Up, Right, Down on keys"},
        {"Ok on a key without a name, the rest kept", R"(<Ok Key="?" /><Cancel Key="Q" /><Up Key="NUM 8" />)",
         [](InputConfig& input) {
             input.menu_keys[MENU_KEY_CANCEL] = 'Q';
             input.keys[INPUT_BIT_UP] = 0x68;
         },
         "player 0's keyboard puts Ok on keys"},
        {"F12 and the number pad steer menus", R"(<Ok Key="F12" /><Exit Key="NUM 0" /><Left Key="F1" />)",
         [](InputConfig& input) {
             input.menu_keys[MENU_KEY_OK] = 0x7B;
             input.menu_keys[MENU_KEY_EXIT] = 0x60;
             input.keys[INPUT_BIT_LEFT] = 0x70;
         },
         ""},
        {"a default put back onto a key in use refuses the keyboard", R"(<Ok Key="F13" /><Left Key="Z" />)",
         [](InputConfig& input) { input.SetKeyboardDefaults(); },
         "player 0's keyboard gives two menu keys or directions one key"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string file = std::string("<Input><Controller><Keyboard>") + c.keyboard + "</Keyboard></Controller></Input>";
        std::filesystem::remove("Log.txt");
        Log::Open("Log.txt");
        Config config;
        ASSERT_TRUE(LoadText(config, file.c_str()));
        InputConfig expected;
        // A keyboard element without Concurrent clears the default concurrent keys, as in the
        // first load case.
        if (std::strstr(c.keyboard, "Concurrent") == nullptr)
            expected.concurrent_keys.clear();
        c.expect(expected);
        EXPECT_TRUE(config.InputConfigAt(0) == expected);
        EXPECT_TRUE(config.InputConfigAt(0).KeyboardSteersMenus());
        const std::string log = ScratchDirectory::Read("Log.txt");
        // A good load writes three lines (start, done and the rule), as the SystemValues test
        // shows; a fallback adds one line naming the file.
        const auto lines = std::count(log.begin(), log.end(), '\n');
        if (*c.logged == '\0') {
            EXPECT_EQ(lines, 3) << "only the lines of every load\n" << log;
        } else {
            EXPECT_EQ(lines, 4) << log;
            EXPECT_NE(log.find(std::string("▽ Config.xml: ")), std::string::npos) << log;
            EXPECT_NE(log.find(c.logged), std::string::npos) << log;
        }
    }
}

TEST(KeyNames, OnlyNamedKeysOtherThanF13ToF24SteerMenus)
{
    for (int code = 0; code < 256; ++code) {
        // The rare range, from 0x7C through 0x87, is F13 to F24 by the checks below; outside it a
        // code steers menus exactly when it has a name.
        const bool rare = code >= 0x7C && code <= 0x87;
        EXPECT_EQ(IsMenuSteeringKey(code), !rare && !KeyNameFromCode(code).empty()) << code;
    }
    EXPECT_TRUE(IsMenuSteeringKey(0x7B)) << "F12";
    EXPECT_FALSE(IsMenuSteeringKey(0x7C)) << "F13";
    EXPECT_FALSE(IsMenuSteeringKey(0x87)) << "F24";
    EXPECT_TRUE(IsMenuSteeringKey('Z'));
}

TEST_F(ConfigFileTest, AFileLargerThanAConfigurationHoldsIsAFailedLoad)
{
    // A valid tag padded past 1048576 bytes is refused as a whole, so the BGM volume keeps its
    // default 0.7 instead of 0.5.
    const std::string file = R"(<System BGMVol="0.5" />)" + std::string(std::size_t{1} << 20, ' ');
    Config config;
    EXPECT_FALSE(LoadText(config, file.c_str()));
    EXPECT_EQ(config.GetBgmVolume(), 0.7f);
    EXPECT_NE(ScratchDirectory::Read("Log.txt").find("Config.xml is larger than 1048576 bytes"), std::string::npos);
}

TEST_F(ConfigFileTest, AMissingFileKeepsTheDefaultsAndIsLogged)
{
    Config config;
    EXPECT_FALSE(LoadText(config, nullptr));
    EXPECT_EQ(config.GetBgmVolume(), 0.7f);
    EXPECT_EQ(config.GetSoundVolume(), 0.3f);
    EXPECT_FALSE(config.IsFullScreen());
    EXPECT_TRUE(config.InputConfigAt(0) == InputConfig());
    EXPECT_EQ(config.GetPath(), "Config.xml");
    // A missing file logs exactly a start line and a failure line.
    EXPECT_EQ(ScratchDirectory::Read("Log.txt"),
              "□コンフィグファイル読み込み開始[Config.xml]\n×コンフィグファイル読み込み失敗\n");
}

TEST_F(ConfigFileTest, AFolderNamedConfigXmlIsAFailedLoad)
{
    std::filesystem::create_directory("Config.xml");
    Config config;
    // A directory in the file's place fails with the same two lines as a missing file.
    EXPECT_FALSE(config.Load("Config.xml"));
    EXPECT_EQ(ScratchDirectory::Read("Log.txt"),
              "□コンフィグファイル読み込み開始[Config.xml]\n×コンフィグファイル読み込み失敗\n");
}

TEST_F(ConfigFileTest, AFileCutShortGivesWhatCameBeforeTheCutAndSaysSo)
{
    Config config;
    // The text stops inside "<Da": everything parsed before the cut is kept and the load still
    // succeeds, with a warning logged.
    EXPECT_TRUE(LoadText(config, R"(<System BGMVol="0.5" /><Input><Controller><Keyboard><Blade Key="Q" /><Da)"));
    EXPECT_EQ(config.GetBgmVolume(), 0.5f);
    EXPECT_EQ(config.InputConfigAt(0).keys[INPUT_BIT_BLADE], 'Q');
    const std::string log = ScratchDirectory::Read("Log.txt");
    EXPECT_NE(log.find("\"Config.xml\" ends inside a tag, a comment or an open element: it is cut short"), std::string::npos)
        << log;
}

TEST_F(ConfigFileTest, SystemValuesMissingFromTheSystemElementReadAsZero)
{
    Config config;
    // Once System is present, a missing BGMVol reads as 0, not as the default 0.7. Only the named
    // debug switch is set.
    EXPECT_TRUE(LoadText(config, R"(<System FullScreen="True" SoundVol="0.25" /><Debug ShieldInfinite="true" />)"));
    EXPECT_EQ(config.GetBgmVolume(), 0.0f);
    EXPECT_EQ(config.GetSoundVolume(), 0.25f);
    EXPECT_TRUE(config.IsFullScreen());
    DebugSwitches debug;
    debug.shield_infinite = true;
    EXPECT_TRUE(config.GetDebug() == debug);
    EXPECT_EQ(ScratchDirectory::Read("Log.txt"),
              "□コンフィグファイル読み込み開始[Config.xml]\n○コンフィグファイル読み込み完了\n"
              "----------------------------------------\n");
}

TEST_F(ConfigFileTest, EveryControllerIsAPlayerAndMissingPlayersUsePlayerZero)
{
    Config config;
    // Each child of Input that holds a device element is a player, whatever its name; <Text />
    // holds none and is skipped, giving two players.
    LoadText(config, R"(<Input>
        <Controller><Keyboard><Blade Key="1" /></Keyboard></Controller>
        <Text />
        <Second><Pad><Blade Key="3" /></Pad></Second>
      </Input>)");
    ASSERT_EQ(config.GetInputConfigCount(), 2);
    EXPECT_EQ(config.InputConfigAt(0).keys[INPUT_BIT_BLADE], '1');
    EXPECT_EQ(config.InputConfigAt(1).pad_buttons[INPUT_BIT_BLADE], 3);
    // Indices outside the players give back player 0 itself, the same object, not a copy.
    EXPECT_EQ(&config.InputConfigAt(2), &config.InputConfigAt(0));
    EXPECT_EQ(&config.InputConfigAt(-1), &config.InputConfigAt(0));

    InputConfig edited;
    edited.dead_zone = 500;
    // Setting an index past the players likewise writes player 0 and leaves player 1 alone.
    config.SetInputConfig(7, edited);
    EXPECT_EQ(config.InputConfigAt(0).dead_zone, 500);
    EXPECT_EQ(config.InputConfigAt(1).pad_buttons[INPUT_BIT_BLADE], 3);
}

// The exact bytes Save writes for the defaults: " = " around each equals sign, tab indentation and
// volumes with six decimals.
const char* const kDefaultFile =
    "<System FullScreen = \"false\" BGMVol = \"0.700000\" SoundVol = \"0.300000\" />\n"
    "<Input>\n"
    "\t<Controller>\n"
    "\t\t<Keyboard>\n"
    "\t\t\t<Left Key = \"LEFT\" />\n"
    "\t\t\t<Up Key = \"UP\" />\n"
    "\t\t\t<Right Key = \"RIGHT\" />\n"
    "\t\t\t<Down Key = \"DOWN\" />\n"
    "\t\t\t<Ok Key = \"Z\" />\n"
    "\t\t\t<Cancel Key = \"X\" />\n"
    "\t\t\t<Pause Key = \"SPACE\" />\n"
    "\t\t\t<Exit Key = \"ESC\" />\n"
    "\t\t\t<Blade Key = \"Z\" />\n"
    "\t\t\t<Reload Key = \"X\" />\n"
    "\t\t\t<Dash Key = \"C\" />\n"
    "\t\t\t<Concurrent Key = \"A\" Target = \"Blade\" Target = \"Dash\" />\n"
    "\t\t\t<Concurrent Key = \"S\" Target = \"Reload\" Target = \"Dash\" />\n"
    "\t\t</Keyboard>\n"
    "\t\t<Pad>\n"
    "\t\t\t<AxisX Axis = \"AXIS_X\" Reverse = \"false\" />\n"
    "\t\t\t<AxisY Axis = \"AXIS_Y\" Reverse = \"false\" />\n"
    "\t\t\t<Ok Key = \"0\" />\n"
    "\t\t\t<Cancel Key = \"1\" />\n"
    "\t\t\t<Pause Key = \"8\" />\n"
    "\t\t\t<Exit Key = \"9\" />\n"
    "\t\t\t<Blade Key = \"0\" />\n"
    "\t\t\t<Reload Key = \"1\" />\n"
    "\t\t\t<Dash Key = \"2\" />\n"
    "\t\t\t<Concurrent Key = \"4\" Target = \"Blade\" Target = \"Dash\" />\n"
    "\t\t\t<Concurrent Key = \"5\" Target = \"Reload\" Target = \"Dash\" />\n"
    "\t\t\t<Lever Deadzone = \"2000\" />\n"
    "\t\t</Pad>\n"
    "\t</Controller>\n"
    "</Input>\n";

// The switches pass 80 characters of names and values twice, so the tag goes on two
// more lines.
const char* const kDefaultDebug =
    "<Debug DrawDummyBone = \"false\" DrawCollideShape = \"false\" OverdriveInfinite = \"false\""
    " ShieldInfinite = \"false\"\n"
    "\t BladeInfinite = \"false\" PlayerInvincible = \"false\" PlayerNodamage = \"false\""
    " PlayerHyperAttack = \"false\"\n"
    "\t EnemyHyperAttack = \"false\" />\n";

// Saving after a missing-file load writes the defaults. Reading them into a Config whose BGM
// volume was set to 0 restores 0.7.
TEST_F(ConfigFileTest, SavesTheDefaultsAsTheseBytesAndReadsThemBack)
{
    Config config;
    LoadText(config, nullptr);
    ASSERT_TRUE(config.Save());
    EXPECT_EQ(ScratchDirectory::Read("Config.xml"), kDefaultFile);

    Config again;
    again.SetBgmVolume(0.0f);
    ASSERT_TRUE(again.Load("Config.xml"));
    EXPECT_EQ(again.GetBgmVolume(), 0.7f);
    EXPECT_TRUE(again.InputConfigAt(0) == InputConfig());
}

TEST_F(ConfigFileTest, WritesTheDebugSwitchesOnlyWhenTheFileHadThem)
{
    Config config;
    // An empty Debug element is enough to make Save write every switch.
    LoadText(config, "<Debug />");
    ASSERT_TRUE(config.Save());
    EXPECT_EQ(ScratchDirectory::Read("Config.xml"), std::string(kDefaultFile) + kDefaultDebug);
}

// Random bindings, written and read back, are the same bindings.
TEST_F(ConfigFileTest, RandomBindingsSurviveASaveAndALoad)
{
    // A fixed seed makes every run draw the same bindings.
    std::mt19937 random(1234);
    // Draws from 0 to count - 1.
    auto pick = [&](int count) { return static_cast<int>(random() % static_cast<unsigned>(count)); };
    // Keys that have a name, so that they can be written.
    std::vector<std::uint8_t> named;
    for (int code = 1; code < 255; ++code) {
        if (!KeyNameFromCode(code).empty())
            named.push_back(static_cast<std::uint8_t>(code));
    }
    std::vector<std::uint8_t> steering;
    std::copy_if(named.begin(), named.end(), std::back_inserter(steering), IsMenuSteeringKey);
    Config config;
    // Three players, each with a pad, and a debug switch, so Save writes three players and the
    // Debug element.
    LoadText(config, "<Debug PlayerNodamage=\"true\" /><Input><A><Pad /></A><B><Pad /></B><C><Pad /></C></Input>");
    config.SetBgmVolume(0.125f);
    config.SetFullScreen(true);
    for (int player = 0; player < 3; ++player) {
        InputConfig input;
        // Menu keys and directions are kept apart and on keys that steer menus, as the
        // options screen keeps them; an action may be on any named key.
        std::shuffle(steering.begin(), steering.end(), random);
        for (int i = 0; i < INPUT_BIT_COUNT; ++i)
            input.keys[i] = steering[i];
        for (int i = 0; i < MENU_KEY_COUNT; ++i)
            input.menu_keys[i] = steering[INPUT_BIT_COUNT + i];
        // Blade goes on a menu key and Dash on any named key: both are allowed for actions and
        // must survive the round trip.
        input.keys[INPUT_BIT_BLADE] = input.menu_keys[pick(MENU_KEY_COUNT)];
        input.keys[INPUT_BIT_DASH] = named[pick(static_cast<int>(named.size()))];
        for (auto& button : input.pad_buttons)
            button = static_cast<std::uint8_t>(pick(32));
        // Menu buttons come from a shuffle of 0..31, so they are distinct.
        std::array<std::uint8_t, 32> buttons{};
        std::iota(buttons.begin(), buttons.end(), 0);
        std::shuffle(buttons.begin(), buttons.end(), random);
        std::copy_n(buttons.begin(), MENU_KEY_COUNT, input.pad_menu_buttons.begin());
        input.concurrent_keys.clear();
        input.pad_concurrent_keys.clear();
        for (int i = pick(4); i > 0; --i) {
            std::array<std::uint8_t, 4> targets{kNone, kNone, kNone, kNone};
            // pick(5) - 1 ranges over -1..3, so between zero and four slots are filled, from the
            // highest index down.
            for (int t = pick(5) - 1; t >= 0; --t)
                targets[t] = static_cast<std::uint8_t>(pick(INPUT_BIT_COUNT));
            input.concurrent_keys.push_back(Concurrent(named[pick(static_cast<int>(named.size()))], targets));
            input.pad_concurrent_keys.push_back(Concurrent(static_cast<std::uint8_t>(pick(32)), targets));
        }
        input.x_axis = pick(16);
        // An offset of 1..15 taken mod 16 keeps the Y axis off the X axis.
        input.y_axis = (input.x_axis + 1 + pick(15)) % 16;
        input.x_reverse = pick(2) == 1;
        input.y_reverse = pick(2) == 1;
        // 1..10000: zero is avoided, and 10000 is the clamp seen in the loading cases.
        input.dead_zone = 1 + pick(10000);
        config.SetInputConfig(player, input);
    }
    ASSERT_TRUE(config.Save());
    Config again;
    ASSERT_TRUE(again.Load("Config.xml"));
    EXPECT_EQ(again.GetBgmVolume(), 0.125f);
    EXPECT_TRUE(again.IsFullScreen());
    EXPECT_TRUE(again.GetDebug().player_nodamage);
    ASSERT_EQ(again.GetInputConfigCount(), 3);
    for (int player = 0; player < 3; ++player)
        EXPECT_TRUE(again.InputConfigAt(player) == config.InputConfigAt(player)) << player;
}

// The texts of a game in English: the key alone while no pad is connected, the key and the
// pad's button (shown from 1) with one.
TEST(ConfigPlaceholders, ShowPlayerZerosKeyNameAndThePadButtonOnlyWithAPad)
{
    Config config;
    struct Case {
        const char* text;
        const char* without_pad;
        const char* with_pad;
    };
    // Traces: player 0's default Blade is Z on pad button 0, shown as "button 1". Spear and Ruler
    // expand to the default concurrent keys A and S, on pad buttons 4 and 5, shown as 5 and 6. A
    // wrong-case or unknown placeholder is left as written.
    const Case cases[] = {
        {"[[Blade]]", "Z", "Z or button 1"},
        {"[[Reload]] [[Dash]]", "X C", "X or button 2 C or button 3"},
        {"[[Spear]]", "A", "A or button 5"},
        {"Ruler: [[Ruler]]!", "Ruler: S!", "Ruler: S or button 6!"},
        {"[[Ok]][[Cancel]]", "ZX", "Z or button 1X or button 2"},
        {"[[Pause]] [[Exit]] [[Pause]]", "SPACE ESC SPACE", "SPACE or button 9 ESC or button 10 SPACE or button 9"},
        {"[[blade]] [[Unknown]]", "[[blade]] [[Unknown]]", "[[blade]] [[Unknown]]"},
    };
    for (const Case& c : cases) {
        for (const bool pad : {false, true}) {
            TextBuffer text;
            std::strcpy(text, c.text);
            config.ExpandPlaceholders(text, pad);
            EXPECT_STREQ(text, pad ? c.with_pad : c.without_pad) << c.text << (pad ? " with a pad" : "");
            // The English form is used; the checked string never appears in the expansion.
            EXPECT_EQ(std::string(text).find("ボタン"), std::string::npos);
        }
    }
    TextBuffer description;
    // DescribeBinding writes a single binding and always appends the pad part when its last
    // argument is true.
    config.DescribeBinding(description, Config::kBindingMenuKey, MENU_KEY_EXIT, true);
    EXPECT_STREQ(description, "ESC or button 10");
    config.DescribeBinding(description, Config::kBindingInputBit, INPUT_BIT_LEFT, true);
    EXPECT_STREQ(description, "LEFT or button -") << "directions have no pad button";
}

// Outside a running engine there is no pad, so the texts name the keys alone.
TEST(ConfigPlaceholders, WithoutAnEngineNoPadIsNamed)
{
    Config config;
    TextBuffer text;
    std::strcpy(text, "[[Pause]]: leave the tutorial");
    // With the pad argument left out, no pad is named outside a running engine.
    config.ExpandPlaceholders(text);
    EXPECT_STREQ(text, "SPACE: leave the tutorial");
}

TEST_F(ConfigFileTest, AConcurrentKeyTheBindingsLackShowsADash)
{
    Config config;
    // The keyboard has no Concurrent element, so it has no concurrent keys. The pad's only one is
    // 6 with target Blade, so Spear shows "-" for the key and "button 7", while Ruler has neither.
    LoadText(config, R"(<Input><Controller><Keyboard><Blade Key="Z" /></Keyboard>
                        <Pad><Concurrent Key="6" Target="Blade" /></Pad></Controller></Input>)");
    TextBuffer text;
    std::strcpy(text, "[[Spear]] [[Ruler]]");
    config.ExpandPlaceholders(text, true);
    EXPECT_STREQ(text, "- or button 7 - or button -");
    std::strcpy(text, "[[Spear]] [[Ruler]]");
    config.ExpandPlaceholders(text, false);
    EXPECT_STREQ(text, "- -");
}

TEST(ConfigPlaceholders, AnExpansionPastTheBufferIsCutToIt)
{
    Config config;
    TextBuffer text;
    // 242 characters plus "ESC or button 10" (16) would make 258; the cut keeps 255, ending at
    // "ESC or button".
    std::string filler(242, 'x');
    std::strcpy(text, (filler + "[[Exit]]").c_str());
    config.ExpandPlaceholders(text, true);
    // 255 characters at most: " 10" does not fit.
    EXPECT_EQ(std::string(text), filler + "ESC or button");
}

TEST(ConfigApply, PushesTheVolumesAndEachPlayersDeadZoneToItsPad)
{
    ScratchDirectory scratch;
    Log::Open("Log.txt");
    std::ofstream("Config.xml") << R"(<System BGMVol="0.25" SoundVol="0.5" /><Input>
        <P1><Pad><Lever Deadzone="3000" /></Pad></P1>
        <P2><Pad><Lever Deadzone="4000" /></Pad></P2></Input>)";
    Config config;
    ASSERT_TRUE(config.Load("Config.xml"));

    platform::VirtualKeyStates keys{};
    InputSources sources;
    sources.read_keys = [&keys](platform::VirtualKeyStates& states) { states = keys; };
    sources.read_cursor = [] { return Vec2(); };
    auto pads = std::make_unique<ScriptedPadSystem>();
    pads->Add();
    sources.pads = std::move(pads);
    InputManager input(std::move(sources));
    ASSERT_TRUE(input.Init());
    SoundManager sound;

    // Group 0 takes the BGM volume and group 1 the sound volume. The one pad takes player 0's dead
    // zone of 3000.
    config.ApplyTo(&sound, &input);
    EXPECT_EQ(sound.GetGroupVolume(0), 0.25f);
    EXPECT_EQ(sound.GetGroupVolume(1), 0.5f);
    EXPECT_EQ(input.GetPad(0)->GetDeadZone(), 3000);
    config.ApplyTo(nullptr, nullptr);  // before the engine exists nothing is pushed
}

TEST(ConfigDefaults, SystemDefaultsLeaveTheBindingsAndResetDefaultsResetsBoth)
{
    ScratchDirectory scratch;
    Log::Open("Log.txt");
    std::ofstream("Config.xml") << R"(<System FullScreen="true" BGMVol="1" SoundVol="1" /><Input>
        <P1><Pad><Lever Deadzone="3000" /></Pad></P1><P2><Pad /></P2></Input>)";
    Config config;
    ASSERT_TRUE(config.Load("Config.xml"));
    // SetSystemDefaults resets only the volumes and screen mode: both players and the 3000 dead
    // zone remain.
    config.SetSystemDefaults();
    EXPECT_EQ(config.GetBgmVolume(), 0.7f);
    EXPECT_EQ(config.GetSoundVolume(), 0.3f);
    EXPECT_FALSE(config.IsFullScreen());
    EXPECT_EQ(config.GetInputConfigCount(), 2);
    EXPECT_EQ(config.InputConfigAt(0).dead_zone, 3000);
    // ResetDefaults also drops back to a single default player.
    config.ResetDefaults();
    EXPECT_EQ(config.GetInputConfigCount(), 1);
    EXPECT_TRUE(config.InputConfigAt(0) == InputConfig());
}

TEST(ConfigSingleton, CreateReadsConfigXmlOnceAndDestroyWritesNothing)
{
    ScratchDirectory scratch;
    Log::Open("Log.txt");
    std::ofstream("Config.xml") << R"(<System FullScreen="true" />)";
    EXPECT_EQ(Config::Get(), nullptr);
    Config::Create();
    ASSERT_NE(Config::Get(), nullptr);
    EXPECT_TRUE(Config::Get()->IsFullScreen());
    Config* first = Config::Get();
    // A second Create keeps the first instance, so the file is read only once.
    Config::Create();
    EXPECT_EQ(Config::Get(), first);
    Config::Destroy();
    EXPECT_EQ(Config::Get(), nullptr);
    // The file keeps its bytes, showing that Destroy does not save.
    EXPECT_EQ(ScratchDirectory::Read("Config.xml"), R"(<System FullScreen="true" />)");
}

}  // namespace
