#include "frontend/screen/config_bindings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const BindingRow& BindingRowOf(const char* object)
{
    const BindingRow* row = FindBindingRow(ShortKey(object));
    EXPECT_NE(row, nullptr) << object;
    static const BindingRow kEmpty;
    return row ? *row : kEmpty;
}


std::uint8_t BindingKeyOf(const InputConfig& input, const std::string& name)
{
    const BindingRow* row = FindBindingRow(ShortKey(name.c_str()));
    return static_cast<std::uint8_t>(row ? BoundKey(input, *row) : -1);
}

struct BindingKeyCase {
    const char* row;
    std::uint8_t key;
    // Every row's key afterwards, in the order of kBindingAllRows.
    std::vector<std::uint8_t> expected;
};

const std::vector<std::string> kBindingAllRows{"Blade", "Reload", "Dash", "Ok", "Cancel", "Pause", "Exit",
                                        "Left", "Up", "Right", "Down", "Spear", "Ruler"};

// Defaults: Blade Z, Reload X, Dash C; Ok Z, Cancel X, Pause space, Exit Esc; arrows;
// Spear A, Ruler S.
TEST(ConfigBindings, KeyAssignmentsSwapWithinTheirGroups)
{
    const std::vector<BindingKeyCase> cases{
        // Blade to X: Reload gets Z, the menu keys keep Z and X.
        {"Blade", 'X', {'X', 'Z', 'C', 'Z', 'X', 0x20, 0x1B, 0x25, 0x26, 0x27, 0x28, 'A', 'S'}},
        // Left to Z: Blade and Ok get the old Left key.
        {"Left", 'Z', {0x25, 'X', 'C', 0x25, 'X', 0x20, 0x1B, 'Z', 0x26, 0x27, 0x28, 'A', 'S'}},
        // Right (index 2 from Left) to Up: Up gets the old Right key.
        {"Right", 0x26, {'Z', 'X', 'C', 'Z', 'X', 0x20, 0x1B, 0x25, 0x27, 0x26, 0x28, 'A', 'S'}},
        // Ok to X: Cancel gets Z, the actions keep theirs.
        {"Ok", 'X', {'Z', 'X', 'C', 'X', 'Z', 0x20, 0x1B, 0x25, 0x26, 0x27, 0x28, 'A', 'S'}},
        // A menu key taken from a direction hands the direction its old key.
        {"Pause", 0x28, {'Z', 'X', 'C', 'Z', 'X', 0x28, 0x1B, 0x25, 0x26, 0x27, 0x20, 'A', 'S'}},
        // A menu key leaves the concurrent keys alone.
        {"Exit", 'A', {'Z', 'X', 'C', 'Z', 'X', 0x20, 'A', 0x25, 0x26, 0x27, 0x28, 'A', 'S'}},
        // An action takes a concurrent key's code and gives it the old one.
        {"Dash", 'S', {'Z', 'X', 'S', 'Z', 'X', 0x20, 0x1B, 0x25, 0x26, 0x27, 0x28, 'A', 'C'}},
        // Spear to X: Reload gets A, Cancel keeps X.
        {"Spear", 'X', {'Z', 'A', 'C', 'Z', 'X', 0x20, 0x1B, 0x25, 0x26, 0x27, 0x28, 'X', 'S'}},
        // Ruler to the Spear key swaps the two.
        {"Ruler", 'A', {'Z', 'X', 'C', 'Z', 'X', 0x20, 0x1B, 0x25, 0x26, 0x27, 0x28, 'S', 'A'}},
        // The key already bound changes nothing.
        {"Blade", 'Z', {'Z', 'X', 'C', 'Z', 'X', 0x20, 0x1B, 0x25, 0x26, 0x27, 0x28, 'A', 'S'}},
    };
    for (const BindingKeyCase& c : cases) {
        InputConfig input;
        AssignKey(input, BindingRowOf(c.row), c.key);
        for (std::size_t i = 0; i < kBindingAllRows.size(); ++i)
            EXPECT_EQ(BindingKeyOf(input, kBindingAllRows[i]), c.expected[i])
                << c.row << " to " << int(c.key) << ": row " << kBindingAllRows[i];
    }
}

// The screen assigns no key the configuration would refuse at the next start: menu keys and
// directions stay on keys that steer menus, while actions may take any named key.
TEST(ConfigBindings, MenuKeysAndDirectionsTakeOnlyKeysThatSteerMenus)
{
    constexpr std::uint8_t kF12 = 0x7B;
    constexpr std::uint8_t kF13 = 0x7C;
    constexpr std::uint8_t kF24 = 0x87;
    constexpr std::uint8_t kUnnamed = 0x3F;
    InputConfig blade_on_f13;
    blade_on_f13.keys[INPUT_BIT_BLADE] = kF13;
    const struct {
        const char* row;
        std::uint8_t key;
        const InputConfig input;
        bool assigned;
    } cases[] = {
        {"Ok", 'Q', InputConfig(), true},
        {"Ok", kF12, InputConfig(), true},
        {"Ok", kF13, InputConfig(), false},
        {"Exit", kF24, InputConfig(), false},
        {"Ok", kUnnamed, InputConfig(), false},
        {"Left", kF13, InputConfig(), false},
        {"Down", kF24, InputConfig(), false},
        {"Blade", kF13, InputConfig(), true},
        {"Spear", kF24, InputConfig(), true},
        {"Blade", kUnnamed, InputConfig(), false},
        // Blade to the Left key would hand Left the old Blade key, F13.
        {"Blade", 0x25, blade_on_f13, false},
        {"Blade", 'Q', blade_on_f13, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CanAssignKey(c.input, BindingRowOf(c.row), c.key), c.assigned) << c.row << " to " << int(c.key);
}

TEST(ConfigBindings, ConcurrentRowsFindTheirKeyByAllTargets)
{
    InputConfig input;
    // Only a key setting exactly Reload and Dash is the Ruler; one with a third bit is not.
    input.concurrent_keys = {{'Q', {INPUT_BIT_RELOAD, INPUT_BIT_DASH, INPUT_BIT_BLADE, ConcurrentKey::kNoTarget}},
                             {'W', {INPUT_BIT_RELOAD, INPUT_BIT_DASH, ConcurrentKey::kNoTarget, ConcurrentKey::kNoTarget}},
                             {'E', {INPUT_BIT_RELOAD, INPUT_BIT_DASH, ConcurrentKey::kNoTarget, ConcurrentKey::kNoTarget}}};
    EXPECT_EQ(BoundKey(input, BindingRowOf("Ruler")), 'W');
    EXPECT_EQ(BoundKey(input, BindingRowOf("Spear")), -1);

    AssignKey(input, BindingRowOf("Ruler"), 'R');
    EXPECT_EQ(input.concurrent_keys[0].code, 'Q');
    EXPECT_EQ(input.concurrent_keys[1].code, 'R') << "the first match is assigned";
    EXPECT_EQ(input.concurrent_keys[2].code, 'E');

    // A row with no matching key does nothing, not even the swap.
    const InputConfig before = input;
    AssignKey(input, BindingRowOf("Spear"), 'Z');
    EXPECT_EQ(input, before);
    AssignPadButton(input, BindingRowOf("Spear"), 0);
    input.pad_concurrent_keys.clear();
    const InputConfig without_pad_keys = input;
    AssignPadButton(input, BindingRowOf("Ruler"), 0);
    EXPECT_EQ(input, without_pad_keys);
}

struct BindingPadCase {
    const char* row;
    std::uint8_t button;
    std::array<std::uint8_t, 3> actions;
    std::array<std::uint8_t, 4> menu;
    std::array<std::uint8_t, 2> concurrent;
};

// Defaults: actions 0 1 2, menu 0 1 8 9, concurrent 4 5.
TEST(ConfigBindings, PadButtonAssignmentsSwapWithinTheirGroups)
{
    const std::vector<BindingPadCase> cases{
        {"Blade", 1, {1, 0, 2}, {0, 1, 8, 9}, {4, 5}},
        {"Reload", 4, {0, 4, 2}, {0, 1, 8, 9}, {1, 5}},
        {"Ok", 9, {0, 1, 2}, {9, 1, 8, 0}, {4, 5}},
        {"Cancel", 4, {0, 1, 2}, {0, 4, 8, 9}, {4, 5}},
        {"Spear", 2, {0, 1, 4}, {0, 1, 8, 9}, {2, 5}},
        {"Ruler", 4, {0, 1, 2}, {0, 1, 8, 9}, {5, 4}},
        {"Left", 7, {0, 1, 2}, {0, 1, 8, 9}, {4, 5}},
    };
    for (const BindingPadCase& c : cases) {
        InputConfig input;
        AssignPadButton(input, BindingRowOf(c.row), c.button);
        EXPECT_EQ(input.pad_buttons, c.actions) << c.row << " to " << int(c.button);
        EXPECT_EQ(input.pad_menu_buttons, c.menu) << c.row << " to " << int(c.button);
        EXPECT_EQ(input.pad_concurrent_keys[0].code, c.concurrent[0]) << c.row << " to " << int(c.button);
        EXPECT_EQ(input.pad_concurrent_keys[1].code, c.concurrent[1]) << c.row << " to " << int(c.button);
        EXPECT_EQ(input.keys, InputConfig().keys) << c.row << ": the keyboard stays";
    }
}

struct BindingAxisCase {
    const char* name;
    bool x_direction;
    std::vector<std::pair<int, float>> moved;
    bool assigned;
    int x_axis;
    bool x_reverse;
    int y_axis;
    bool y_reverse;
};

TEST(ConfigBindings, LeverAssignmentTakesTheMovedAxis)
{
    const std::vector<BindingAxisCase> cases{
        {"left pushed on X", true, {{0, -1.0f}}, true, 0, false, 1, false},
        {"right pushed on X gives reverse", true, {{0, 1.0f}}, true, 0, true, 1, false},
        {"up pushed on Y", false, {{1, -0.5f}}, true, 0, false, 1, false},
        {"down pushed on Y gives reverse", false, {{1, 0.5f}}, true, 0, false, 1, true},
        {"a hat for X", true, {{8, -1.0f}}, true, 8, false, 1, false},
        {"X takes Y's axis, Y gets X's", true, {{1, 1.0f}}, true, 1, true, 0, false},
        {"Y takes X's axis, X gets Y's", false, {{0, -1.0f}}, true, 1, false, 0, false},
        {"the last moved axis wins", true, {{2, -1.0f}, {3, 1.0f}}, true, 3, true, 1, false},
        {"nothing moved", true, {}, false, 0, false, 1, false},
    };
    for (const BindingAxisCase& c : cases) {
        InputConfig input;
        std::array<float, kPadAxisCount> moved{};
        for (auto [axis, value] : c.moved)
            moved[static_cast<std::size_t>(axis)] = value;
        EXPECT_EQ(AssignAxis(input, c.x_direction, moved), c.assigned) << c.name;
        EXPECT_EQ(input.x_axis, c.x_axis) << c.name;
        EXPECT_EQ(input.x_reverse, c.x_reverse) << c.name;
        EXPECT_EQ(input.y_axis, c.y_axis) << c.name;
        EXPECT_EQ(input.y_reverse, c.y_reverse) << c.name;
    }
}

TEST(ConfigBindings, SwappedAxisKeepsItsReverseFlag)
{
    InputConfig input;
    input.x_reverse = true;
    std::array<float, kPadAxisCount> moved{};
    moved[1] = -1.0f;
    AssignAxis(input, true, moved);
    EXPECT_EQ(input.x_axis, 1);
    EXPECT_FALSE(input.x_reverse);
    EXPECT_EQ(input.y_axis, 0);
    EXPECT_TRUE(input.y_reverse) << "Y takes X's old reverse flag";
}

TEST(ConfigBindings, EveryRowHasItsObjectAndBone)
{
    const std::vector<std::pair<std::string, std::string>> expected{
        {"Blade", "KeyBlade"}, {"Reload", "KeyReload"}, {"Dash", "KeyDash"}, {"Ok", "KeyOk"},
        {"Cancel", "KeyCancel"}, {"Pause", "KeyPause"}, {"Exit", "KeyExit"}, {"Left", "KeyLeft"},
        {"Right", "KeyRight"}, {"Up", "KeyUp"}, {"Down", "KeyDown"}, {"Spear", "KeySpear"}, {"Ruler", "KeyRuler"}};
    ASSERT_EQ(BindingRows().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(BindingRows()[i].object, ShortKey(expected[i].first.c_str())) << expected[i].first;
        EXPECT_EQ(BindingRows()[i].bone, ShortKey(expected[i].second.c_str())) << expected[i].first;
    }
    EXPECT_EQ(FindBindingRow(ShortKey("Screen")), nullptr);
}

}  // namespace
