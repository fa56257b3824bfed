/*
 * Checks the tables that turn key, axis, input-bit and menu-key names into numbers and back. It
 * also checks the SDL scancode table that gives each physical key a virtual key code. Name lookup
 * ignores case, while names are written back in one fixed form. Unknown key names give 255 and
 * unknown names in the other tables give -1; out-of-range numbers give an empty name. The last
 * test checks that every named key code can be produced by some scancode.
 */
#include "engine/input/input_names.h"
#include "platform/virtual_keys.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <set>

namespace {

TEST(KeyNames, NamesAndCodesConvertBothWays)
{
    struct Case {
        const char* name;
        int code;
        const char* written;  // the name KeyNameFromCode gives back
    };
    // "a" matches no name and, like "?", comes back as its own character code. For "a" that is
    // 0x61, which the table writes as "NUM 1", while "?" gets no name back. Unknown names give
    // 255, which has no name itself.
    const Case cases[] = {
        {"BACK", 8, "BACK"},     {"enter", 13, "ENTER"},   {"Pg Up", 33, "PG UP"},
        {"NUM 0", 96, "NUM 0"},  {"num /", 111, "NUM /"},  {"F24", 135, "F24"},
        {":", 186, ":"},         {"\\", 220, "\\"},        {"_", 226, "_"},
        {"R_ALT", 165, "R_ALT"}, {"Z", 'Z', "Z"},          {"7", '7', "7"},
        {"a", 0x61, "NUM 1"},    {"?", '?', ""},           {"SHIFTY", 255, ""},
        {"", 255, ""},           {"F25", 255, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KeyCodeFromName(c.name), c.code) << c.name;
        EXPECT_EQ(KeyNameFromCode(c.code), c.written) << c.name;
    }
    // -1 and 0x101 lie outside the codes 0 to 255 and have no name.
    EXPECT_EQ(KeyNameFromCode(-1), "");
    EXPECT_EQ(KeyNameFromCode(0x101), "");
}

TEST(KeyNames, AxisInputBitAndMenuKeyTables)
{
    // Axes are numbered 0 to 15, so the fourth hat's y is 15.
    EXPECT_EQ(AxisFromName("axis_pov4y"), 15);
    EXPECT_EQ(AxisFromName("AXIS_SL1"), 6);
    EXPECT_EQ(AxisFromName("AXIS_W"), -1);
    EXPECT_EQ(AxisName(3), "AXIS_RX");
    EXPECT_EQ(AxisName(16), "");
    EXPECT_EQ(AxisName(-1), "");
    // Input bits 0 to 6 run Blade, reload, Dash and then the four directions. Ok is a menu key,
    // not a bit, so it gives -1.
    const std::pair<const char*, int> bits[] = {{"Blade", 0}, {"reload", 1}, {"DASH", 2}, {"Left", 3},
                                                {"Up", 4},    {"Right", 5},  {"Down", 6}, {"Ok", -1}};
    for (auto [name, bit] : bits)
        EXPECT_EQ(InputBitFromName(name), bit) << name;
    EXPECT_EQ(InputBitName(6), "Down");
    EXPECT_EQ(InputBitName(7), "");
    EXPECT_EQ(MenuKeyFromName("exit"), 3);
    EXPECT_EQ(MenuKeyFromName("Decide"), -1);
    EXPECT_EQ(MenuKeyName(0), "Ok");
}

// Keys are mapped by where they sit to the numbers a Japanese keyboard gives there.
TEST(ScancodeTable, KeysGiveTheVirtualKeyOfTheirPositionOnAJapaneseKeyboard)
{
    const std::pair<SDL_Scancode, const char*> cases[] = {
        {SDL_SCANCODE_SEMICOLON, ";"},     {SDL_SCANCODE_APOSTROPHE, ":"},
        {SDL_SCANCODE_LEFTBRACKET, "@"},   {SDL_SCANCODE_RIGHTBRACKET, "["},
        {SDL_SCANCODE_BACKSLASH, "]"},     {SDL_SCANCODE_EQUALS, "~"},
        {SDL_SCANCODE_MINUS, "-"},         {SDL_SCANCODE_INTERNATIONAL1, "_"},
        {SDL_SCANCODE_INTERNATIONAL3, "\\"}, {SDL_SCANCODE_SLASH, "/"},
        {SDL_SCANCODE_KP_0, "NUM 0"},      {SDL_SCANCODE_KP_9, "NUM 9"},
        {SDL_SCANCODE_KP_ENTER, "ENTER"},  {SDL_SCANCODE_KP_PERIOD, "NUM ."},
        {SDL_SCANCODE_LSHIFT, "L_SHT"},    {SDL_SCANCODE_RCTRL, "R_CTR"},
        {SDL_SCANCODE_F13, "F13"},         {SDL_SCANCODE_PAGEDOWN, "PG DN"},
        {SDL_SCANCODE_A, "A"},             {SDL_SCANCODE_0, "0"},
        {SDL_SCANCODE_GRAVE, ""},
    };
    for (auto [scancode, name] : cases)
        EXPECT_EQ(KeyNameFromCode(platform::VirtualKeyFromScancode(scancode)), name) << scancode;
    // Scancodes outside 0 to SDL_NUM_SCANCODES - 1 give 0.
    EXPECT_EQ(platform::VirtualKeyFromScancode(-1), 0);
    EXPECT_EQ(platform::VirtualKeyFromScancode(SDL_NUM_SCANCODES), 0);
}

TEST(ScancodeTable, EveryKeyNameIsReachableFromSomeKey)
{
    std::set<int> reachable;
    for (int scancode = 0; scancode < SDL_NUM_SCANCODES; ++scancode)
        reachable.insert(platform::VirtualKeyFromScancode(scancode));
    // Shift, Ctrl and Alt are also reported under their generic codes by either side.
    for (int side : {0xA0, 0xA2, 0xA4}) {
        if (reachable.count(side) || reachable.count(side + 1))
            reachable.insert(0x10 + (side - 0xA0) / 2);
    }
    // Codes 0 and 255 are left out; every other code that has a name must be in the reachable set.
    for (int code = 1; code < 255; ++code) {
        if (!KeyNameFromCode(code).empty()) {
            EXPECT_TRUE(reachable.count(code)) << KeyNameFromCode(code) << " (" << code << ")";
        }
    }
}

}  // namespace
