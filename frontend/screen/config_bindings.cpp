/*
 * Maps the rows of the key-binding screen onto the slots of an InputConfig and reassigns them. A
 * row's group chooses what its index reads: the action keys, the menu keys, or the four direction
 * keys after INPUT_BIT_LEFT. A concurrent row instead uses the entry of the concurrent list whose
 * targets match its own. Assigning swaps: another slot in the same scope that held the new code
 * receives the row's old code, so no code is bound twice there. The readers copy the config only
 * to reuse the non-const slot lookups.
 */
#include "frontend/screen/config_bindings.h"

#include "engine/input/input_names.h"

#include <algorithm>

namespace {

// Fills the unused target places of a concurrent row.
constexpr std::uint8_t kBindingNone = ConcurrentKey::kNoTarget;

constexpr BindingRow MakeBindingRow(const char* object, const char* bone, BindingGroup group, int index)
{
    BindingRow row;
    row.object = ShortKey(object);
    row.bone = ShortKey(bone);
    row.group = group;
    row.index = index;
    return row;
}

constexpr BindingRow BindingConcurrentRow(const char* object, const char* bone, std::uint8_t first, std::uint8_t second)
{
    // Concurrent rows keep index 0; their entry is found by the whole target array, with the last
    // two places unused.
    BindingRow row = MakeBindingRow(object, bone, BindingGroup::kConcurrent, 0);
    row.targets = {first, second, kBindingNone, kBindingNone};
    return row;
}

// Direction indices are offsets from INPUT_BIT_LEFT, so the key slots run left, up, right, down
// while the rows list left, right, up, down. The table order is what BindingRows returns.
constexpr std::array<BindingRow, 13> kBindingBindingRows{
    MakeBindingRow("Blade", "KeyBlade", BindingGroup::kAction, INPUT_BIT_BLADE),
    MakeBindingRow("Reload", "KeyReload", BindingGroup::kAction, INPUT_BIT_RELOAD),
    MakeBindingRow("Dash", "KeyDash", BindingGroup::kAction, INPUT_BIT_DASH),
    MakeBindingRow("Ok", "KeyOk", BindingGroup::kMenuKey, MENU_KEY_OK),
    MakeBindingRow("Cancel", "KeyCancel", BindingGroup::kMenuKey, MENU_KEY_CANCEL),
    MakeBindingRow("Pause", "KeyPause", BindingGroup::kMenuKey, MENU_KEY_PAUSE),
    MakeBindingRow("Exit", "KeyExit", BindingGroup::kMenuKey, MENU_KEY_EXIT),
    MakeBindingRow("Left", "KeyLeft", BindingGroup::kDirection, 0),
    MakeBindingRow("Right", "KeyRight", BindingGroup::kDirection, 2),
    MakeBindingRow("Up", "KeyUp", BindingGroup::kDirection, 1),
    MakeBindingRow("Down", "KeyDown", BindingGroup::kDirection, 3),
    BindingConcurrentRow("Spear", "KeySpear", INPUT_BIT_BLADE, INPUT_BIT_DASH),
    BindingConcurrentRow("Ruler", "KeyRuler", INPUT_BIT_RELOAD, INPUT_BIT_DASH),
};

// The action scope covers as many slots as the pad has buttons, for keyboard keys as well as pad
// buttons.
constexpr int kBindingActionCount = InputConfig::kPadButtonCount;

// The swap step: a slot holding the code being assigned receives the old code instead.
void BindingReplace(std::uint8_t& slot, std::uint8_t used, std::uint8_t old)
{
    if (slot == used)
        slot = old;
}

template <std::size_t N>
void BindingReplaceAll(std::array<std::uint8_t, N>& slots, int first, int count, std::uint8_t used, std::uint8_t old)
{
    // Indices are not range checked; first + count must not exceed N.
    for (int i = first; i < first + count; ++i)
        BindingReplace(slots[static_cast<std::size_t>(i)], used, old);
}

void BindingReplaceCodes(std::vector<ConcurrentKey>& keys, std::uint8_t used, std::uint8_t old)
{
    for (ConcurrentKey& key : keys)
        BindingReplace(key.code, used, old);
}

std::uint8_t& BindingDirectionKey(InputConfig& input, int index)
{
    // index must be 0 to 3; there is no bound check.
    return input.keys[static_cast<std::size_t>(INPUT_BIT_LEFT + index)];
}

// The slot a keyboard row binds, or null for a concurrent row without a match.
std::uint8_t* BindingKeySlot(InputConfig& input, const BindingRow& row)
{
    // Both switches cover every group; the trailing return is reached only by a value outside the
    // enum.
    switch (row.group) {
    case BindingGroup::kAction:
        return &input.keys[static_cast<std::size_t>(row.index)];
    case BindingGroup::kMenuKey:
        return &input.menu_keys[static_cast<std::size_t>(row.index)];
    case BindingGroup::kDirection:
        return &BindingDirectionKey(input, row.index);
    case BindingGroup::kConcurrent: {
        ConcurrentKey* key = FindConcurrentKey(input.concurrent_keys, row);
        return key ? &key->code : nullptr;
    }
    }
    return nullptr;
}

std::uint8_t* BindingPadSlot(InputConfig& input, const BindingRow& row)
{
    switch (row.group) {
    case BindingGroup::kAction:
        return &input.pad_buttons[static_cast<std::size_t>(row.index)];
    case BindingGroup::kMenuKey:
        return &input.pad_menu_buttons[static_cast<std::size_t>(row.index)];
    case BindingGroup::kDirection:
        // Directions have no pad button (the pad uses the axes set by AssignAxis), so
        // BoundPadButton gives -1 for them.
        return nullptr;
    case BindingGroup::kConcurrent: {
        ConcurrentKey* key = FindConcurrentKey(input.pad_concurrent_keys, row);
        return key ? &key->code : nullptr;
    }
    }
    return nullptr;
}

}  // namespace

std::span<const BindingRow> BindingRows()
{
    // The span views the static table, valid for the whole program.
    return kBindingBindingRows;
}

const BindingRow* FindBindingRow(const ShortKey& object)
{
    // A linear search by object key: the first match wins, and the result is null when none
    // matches.
    for (const BindingRow& row : kBindingBindingRows) {
        if (row.object == object)
            return &row;
    }
    return nullptr;
}

namespace {

template <typename Keys>
auto* FindBindingMatchingKey(Keys& keys, const BindingRow& row)
{
    // Matches on the whole target array, unused places included.
    auto found = std::find_if(keys.begin(), keys.end(), [&](const ConcurrentKey& key) { return key.targets == row.targets; });
    return found == keys.end() ? nullptr : &*found;
}

}  // namespace

ConcurrentKey* FindConcurrentKey(std::vector<ConcurrentKey>& keys, const BindingRow& row)
{
    // The shared template keeps the constness of the list in the returned pointer.
    return FindBindingMatchingKey(keys, row);
}

const ConcurrentKey* FindConcurrentKey(const std::vector<ConcurrentKey>& keys, const BindingRow& row)
{
    return FindBindingMatchingKey(keys, row);
}

int BoundKey(const InputConfig& input, const BindingRow& row)
{
    // The copy lets the non-const lookup serve a const config. The result is -1 when there is no
    // slot, for example a concurrent row with no matching entry.
    InputConfig copy = input;
    const std::uint8_t* slot = BindingKeySlot(copy, row);
    return slot ? *slot : -1;
}

int BoundPadButton(const InputConfig& input, const BindingRow& row)
{
    InputConfig copy = input;
    const std::uint8_t* slot = BindingPadSlot(copy, row);
    return slot ? *slot : -1;
}

void AssignKey(InputConfig& input, const BindingRow& row, std::uint8_t key)
{
    std::uint8_t* slot = BindingKeySlot(input, row);
    if (slot == nullptr)
        return;
    // Example: Blade holds code 10, and code 20, which Dash holds, is assigned to it. The action
    // pass gives Dash 10, then Blade takes 20. The direction scope is swapped for every row; the
    // menu scope joins for direction and menu rows; the action keys and concurrent codes join for
    // every row except menu keys.
    const std::uint8_t old = *slot;
    BindingReplaceAll(input.keys, INPUT_BIT_LEFT, 4, key, old);
    if (row.group == BindingGroup::kDirection || row.group == BindingGroup::kMenuKey)
        BindingReplaceAll(input.menu_keys, 0, MENU_KEY_COUNT, key, old);
    if (row.group != BindingGroup::kMenuKey) {
        BindingReplaceAll(input.keys, 0, kBindingActionCount, key, old);
        BindingReplaceCodes(input.concurrent_keys, key, old);
    }
    *slot = key;
}

bool CanAssignKey(const InputConfig& input, const BindingRow& row, std::uint8_t key)
{
    // A code with no name is refused before anything is tried.
    if (KeyNameFromCode(key).empty())
        return false;
    InputConfig assigned = input;
    AssignKey(assigned, row, key);
    // Tried on a copy. It is refused only when it would take away keyboard menu steering the
    // config had; a config that already lacked it accepts any named code.
    return assigned.KeyboardSteersMenus() || !input.KeyboardSteersMenus();
}

void AssignPadButton(InputConfig& input, const BindingRow& row, std::uint8_t button)
{
    std::uint8_t* slot = BindingPadSlot(input, row);
    if (slot == nullptr)
        return;
    const std::uint8_t old = *slot;
    // Menu buttons swap only among themselves; action and concurrent rows swap across the action
    // buttons and the concurrent codes.
    if (row.group == BindingGroup::kMenuKey) {
        BindingReplaceAll(input.pad_menu_buttons, 0, MENU_KEY_COUNT, button, old);
    } else {
        BindingReplaceAll(input.pad_buttons, 0, kBindingActionCount, button, old);
        BindingReplaceCodes(input.pad_concurrent_keys, button, old);
    }
    *slot = button;
}

bool AssignAxis(InputConfig& input, bool x_direction, const std::array<float, kPadAxisCount>& moved)
{
    // References choose the axis being set and the other direction's axis, so both are updated in
    // place.
    int& axis = x_direction ? input.x_axis : input.y_axis;
    bool& reverse = x_direction ? input.x_reverse : input.y_reverse;
    int& other_axis = x_direction ? input.y_axis : input.x_axis;
    bool& other_reverse = x_direction ? input.y_reverse : input.x_reverse;
    bool any = false;
    // Each moved axis is taken in turn, so the last nonzero one wins. An axis the other direction
    // used gives that direction this one's previous axis and reverse. Example: x on 0, y on 1,
    // moved {0, 0.5} for x: y takes axis 0 with x's reverse, and x takes axis 1 with reverse true,
    // as the value is positive.
    for (int i = 0; i < kPadAxisCount; ++i) {
        const float value = moved[static_cast<std::size_t>(i)];
        if (value == 0.0f)
            continue;
        if (other_axis == i) {
            other_axis = axis;
            other_reverse = reverse;
        }
        axis = i;
        reverse = value > 0.0f;
        any = true;
    }
    // False when no axis moved, with the config left unchanged.
    return any;
}
