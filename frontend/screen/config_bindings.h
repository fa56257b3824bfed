#pragma once

#include "engine/core/short_key.h"
#include "engine/input/input_config.h"

#include <array>
#include <cstdint>
#include <span>

// The binding rows of the options screen and the rules by which a newly pressed key, button
// or lever direction is assigned. A key or button already in use elsewhere is swapped: what
// held it gets the old one of the row being assigned. Menu keys and actions swap only among
// their own kind and the directions, so Ok and Cancel may share keys with Blade and Reload.

enum class BindingGroup { kAction, kMenuKey, kDirection, kConcurrent };

struct BindingRow {
    ShortKey object;  // the menu object chosen to assign it
    ShortKey bone;    // the text bone that shows the bound key or button
    BindingGroup group = BindingGroup::kAction;
    // Actions index the keys and pad buttons, menu keys index MENU_KEY, directions count
    // from the Left key; unused by concurrent rows.
    int index = 0;
    // The input bits a concurrent row sets, matched against all four target bytes.
    std::array<std::uint8_t, ConcurrentKey::kTargetCount> targets{
        ConcurrentKey::kNoTarget, ConcurrentKey::kNoTarget, ConcurrentKey::kNoTarget, ConcurrentKey::kNoTarget};
};

std::span<const BindingRow> BindingRows();
// The row chosen through an object, or null.
const BindingRow* FindBindingRow(const ShortKey& object);

// The first concurrent key whose targets equal the row's, or null.
ConcurrentKey* FindConcurrentKey(std::vector<ConcurrentKey>& keys, const BindingRow& row);
const ConcurrentKey* FindConcurrentKey(const std::vector<ConcurrentKey>& keys, const BindingRow& row);

// The keyboard key of a row, or -1 for a concurrent row without a matching key.
int BoundKey(const InputConfig& input, const BindingRow& row);
// The pad button of a row, or -1 for a direction or an unmatched concurrent row.
int BoundPadButton(const InputConfig& input, const BindingRow& row);

// Bind a keyboard key to a row. A concurrent row without a matching key changes nothing.
void AssignKey(InputConfig& input, const BindingRow& row, std::uint8_t key);
// Whether the key may be bound to the row: a key with a name, and, once bound with its swaps,
// no menu key or direction left on a key that cannot steer menus (IsMenuSteeringKey), which
// the configuration would refuse at the next start. Otherwise the prompt waits for another.
bool CanAssignKey(const InputConfig& input, const BindingRow& row, std::uint8_t key);
// Bind a pad button to a row; directions have no pad buttons and change nothing.
void AssignPadButton(InputConfig& input, const BindingRow& row, std::uint8_t button);

inline constexpr int kPadAxisCount = 16;
// Bind the lever axis that moved to the X or the Y direction: a moved axis that the other
// direction holds is handed over in exchange, and a value above 0 means reversed (the
// prompt asks for left or up). The last moved axis wins. False when none moved.
bool AssignAxis(InputConfig& input, bool x_direction, const std::array<float, kPadAxisCount>& moved);
