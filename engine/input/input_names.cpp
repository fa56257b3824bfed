/*
 * Translates between the names used in config text and the numbers of input bits, menu keys, pad
 * axes and virtual keys. Each table is a list of name-number rows searched from the top: CodeOf
 * matches a name ignoring case and returns a fallback when no row matches, and NameOf returns the
 * first row holding the number or the empty text. Key names add a one-character rule on top of
 * their table, and IsMenuSteeringKey builds on KeyNameFromCode.
 */
#include "engine/input/input_names.h"

#include "engine/core/text_parse.h"

#include <array>

namespace {

struct NamedCode {
    const char* name;
    int code;
};

// Row order is only the search order; each code is the INPUT_BIT value, not the row's position.
constexpr NamedCode kInputBits[] = {
    {"Blade", 0}, {"Reload", 1}, {"Dash", 2}, {"Up", 4}, {"Down", 6}, {"Left", 3}, {"Right", 5},
};

// Codes equal the MENU_KEY values.
constexpr NamedCode kMenuKeys[] = {{"Ok", 0}, {"Cancel", 1}, {"Pause", 2}, {"Exit", 3}};

// F13 to F24, which few keyboards have.
constexpr int kFirstRareFunctionKey = 124;
constexpr int kLastRareFunctionKey = 135;

// The position in this list is the axis number, so AxisName indexes it directly.
constexpr const char* kAxisNames[] = {
    "AXIS_X",     "AXIS_Y",     "AXIS_Z",     "AXIS_RX",    "AXIS_RY",    "AXIS_RZ",
    "AXIS_SL1",   "AXIS_SL2",   "AXIS_POV1X", "AXIS_POV1Y", "AXIS_POV2X", "AXIS_POV2Y",
    "AXIS_POV3X", "AXIS_POV3Y", "AXIS_POV4X", "AXIS_POV4Y",
};

// Searched in this order, so a code listed twice is named by its first row. The OEM names
// are those of a Japanese keyboard.
constexpr NamedCode kKeys[] = {
    {"BACK", 8},      {"TAB", 9},       {"ENTER", 13},    {"SHIFT", 16},    {"CTRL", 17},
    {"ALT", 18},      {"PAUSE", 19},    {"ESC", 27},      {"SPACE", 32},    {"INS", 45},
    {"DEL", 46},      {"END", 35},      {"HOME", 36},     {"PG UP", 33},    {"PG DN", 34},
    {"LEFT", 37},     {"UP", 38},       {"RIGHT", 39},    {"DOWN", 40},     {"NUM 0", 96},
    {"NUM 1", 97},    {"NUM 2", 98},    {"NUM 3", 99},    {"NUM 4", 100},   {"NUM 5", 101},
    {"NUM 6", 102},   {"NUM 7", 103},   {"NUM 8", 104},   {"NUM 9", 105},   {"NUM *", 106},
    {"NUM +", 107},   {"NUM -", 109},   {"NUM .", 110},   {"NUM /", 111},   {"F1", 112},
    {"F2", 113},      {"F3", 114},      {"F4", 115},      {"F5", 116},      {"F6", 117},
    {"F7", 118},      {"F8", 119},      {"F9", 120},      {"F10", 121},     {"F11", 122},
    {"F12", 123},     {"F13", 124},     {"F14", 125},     {"F15", 126},     {"F16", 127},
    {"F17", 128},     {"F18", 129},     {"F19", 130},     {"F20", 131},     {"F21", 132},
    {"F22", 133},     {"F23", 134},     {"F24", 135},     {":", 186},       {"/", 191},
    {"@", 192},       {"[", 219},       {"\\", 220},      {"]", 221},       {"~", 222},
    {";", 187},       {",", 188},       {".", 190},       {"-", 189},       {"_", 226},
    {"L_SHT", 160},   {"R_SHT", 161},   {"L_CTR", 162},   {"R_CTR", 163},   {"L_ALT", 164},
    {"R_ALT", 165},
};
// Guards the row count, so a key row added or removed must also update this count.
static_assert(std::size(kKeys) == 76);

template <std::size_t N>
int CodeOf(const NamedCode (&table)[N], const std::string& name, int fallback)
{
    // Linear search; with duplicate names the first row wins.
    for (const NamedCode& row : table) {
        if (EqualsIgnoreCase(name, row.name))
            return row.code;
    }
    return fallback;
}

template <std::size_t N>
std::string NameOf(const NamedCode (&table)[N], int code)
{
    for (const NamedCode& row : table) {
        if (row.code == code)
            return row.name;
    }
    return {};
}

}  // namespace

int InputBitFromName(const std::string& name)
{
    return CodeOf(kInputBits, name, -1);
}

std::string InputBitName(int bit)
{
    return NameOf(kInputBits, bit);
}

int MenuKeyFromName(const std::string& name)
{
    return CodeOf(kMenuKeys, name, -1);
}

std::string MenuKeyName(int menu_key)
{
    return NameOf(kMenuKeys, menu_key);
}

int AxisFromName(const std::string& name)
{
    return FindNameIndex(name.c_str(), kAxisNames, static_cast<int>(std::size(kAxisNames)), -1);
}

std::string AxisName(int axis)
{
    if (axis < 0 || axis >= static_cast<int>(std::size(kAxisNames)))
        return {};
    return kAxisNames[axis];
}

std::uint8_t KeyCodeFromName(const std::string& name)
{
    // A name of several characters that is not in the table, or the empty text, gives 255, which
    // Keyboard never reports.
    int code = CodeOf(kKeys, name, -1);
    if (code >= 0)
        return static_cast<std::uint8_t>(code);
    if (name.size() == 1)
        return static_cast<std::uint8_t>(name[0]);
    return 255;
}

std::string KeyNameFromCode(int code)
{
    std::string name = NameOf(kKeys, code);
    // Digits and capitals share their ASCII codes with their virtual keys, so code 81 is named
    // "Q"; lower-case codes such as 97 are found in the table first, as "NUM 1".
    if (name.empty() && ((code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z')))
        name = std::string(1, static_cast<char>(code));
    return name;
}

bool IsMenuSteeringKey(int code)
{
    // F13-F24 have table names but are still refused.
    if (code >= kFirstRareFunctionKey && code <= kLastRareFunctionKey)
        return false;
    // A key with no name could not be shown or assigned on the options screen.
    return !KeyNameFromCode(code).empty();
}
