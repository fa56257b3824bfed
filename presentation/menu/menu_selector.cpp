/*
 * Drives a selector: an index into the definition's entries, changed by directional input or set
 * from outside, plus a cursor position that follows the current entry's bone. Current maps the
 * index to an entry, or to null when the index is out of range. Every reader goes through Current,
 * so an out-of-range index reads as 0 and the empty key. Update eases the cursor and writes it to
 * the sprite each frame; Snap jumps it there at once.
 */
#include "presentation/menu/menu_selector.h"

#include "presentation/menu/menu_layer.h"
#include "presentation/menu/menu_records.h"
#include "presentation/menu/menu_services.h"
#include "presentation/sprite_frame/sprite_frame.h"

const MenuSelectorData& MenuSelector::Selector() const { return GetData().selector; }

const MenuSelectorEntry* MenuSelector::Current() const
{
    const std::vector<MenuSelectorEntry>& entries = Selector().entries;
    return index_ >= 0 && index_ < static_cast<int>(entries.size()) ? &entries[static_cast<std::size_t>(index_)]
                                                                      : nullptr;
}

void MenuSelector::Init()
{
    index_ = 0;
    // Without entries, or when the first entry's bone is not found, the cursor keeps its prior
    // value.
    if (const MenuSelectorEntry* first = Current())
        FindLocalPosition(first->bone, cursor_);
}

void MenuSelector::Update()
{
    const MenuSelectorData& selector = Selector();
    Vec2 target;
    // When the entry's bone is not found, the cursor holds still but is still written and shown
    // below.
    if (const MenuSelectorEntry* entry = Current(); entry && FindLocalPosition(entry->bone, target)) {
        cursor_.x += (target.x - cursor_.x) * selector.move_speed;
        cursor_.y += (target.y - cursor_.y) * selector.move_speed;
    }
    if (SpriteFrame* sprite = GetLayer()->GetSprite()) {
        sprite->SetBonePosition(selector.cursor, cursor_.x, cursor_.y);
        // The cursor bone is hidden while another layer is above this one.
        sprite->SetBoneVisible(selector.cursor, GetLayer()->IsTop());
    }
}

void MenuSelector::HandleInput()
{
    const MenuSelectorData& selector = Selector();
    const int count = static_cast<int>(selector.entries.size());
    if (count == 0)
        return;
    const bool vertical = selector.direction == MENU_DIRECTION_V;
    const int back = vertical ? MENU_MOVE_DOWN : MENU_MOVE_LEFT;
    const int forth = vertical ? MENU_MOVE_UP : MENU_MOVE_RIGHT;
    int step = 0;
    // The back direction is checked first, so holding both directions steps back.
    if (MenuMoveFires(Services(), back))
        step = -1;
    else if (MenuMoveFires(Services(), forth))
        step = 1;
    if (step == 0)
        return;
    const int next = index_ + step;
    // Wraps at both ends. With 3 entries, index 0 stepping -1 gives 2, and index 2 stepping +1
    // gives 0. A stored index of 7 lands on 0 in either direction.
    index_ = next < 0 ? count - 1 : next >= count ? 0 : next;
    NotifyValueChanged();
    PlaySound(selector.move_sound, selector.move_sound_volume);
}

float MenuSelector::GetValue() const
{
    const MenuSelectorEntry* entry = Current();
    return entry ? entry->value : 0;
}

void MenuSelector::SetValue(float value)
{
    const std::vector<MenuSelectorEntry>& entries = Selector().entries;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // The comparison is exact, so a value that differs only by rounding matches no entry.
        if (entries[i].value == value) {
            Snap(static_cast<int>(i));
            return;
        }
    }
}

ShortKey MenuSelector::GetSelectedKey() const
{
    const MenuSelectorEntry* entry = Current();
    return entry ? entry->bone : ShortKey();
}

void MenuSelector::SelectKey(const ShortKey& key)
{
    const std::vector<MenuSelectorEntry>& entries = Selector().entries;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].bone == key) {
            Snap(static_cast<int>(i));
            return;
        }
    }
}

void MenuSelector::Snap(int index)
{
    index_ = index;
    // Snap is only called with an index found in the entries, so Current is not null here.
    if (!FindLocalPosition(Current()->bone, cursor_))
        return;
    if (SpriteFrame* sprite = GetLayer()->GetSprite())
        sprite->SetBonePosition(Selector().cursor, cursor_.x, cursor_.y);
}
