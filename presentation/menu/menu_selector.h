#pragma once

#include "presentation/menu/menu_object.h"

struct MenuSelectorData;
struct MenuSelectorEntry;

// A choice among fixed entries (bones with values): Left and Right (Down and Up for a
// vertical one, Up going to the next entry) step through them and wrap, and a cursor bone
// eases onto the chosen entry's bone while the layer is on top. A selector without entries
// has nothing to choose: it reads 0 and the empty key and never moves or notifies.
class MenuSelector : public MenuObject {
public:
    void Init() override;
    void Update() override;
    void HandleInput() override;
    float GetValue() const override;
    // The first entry of exactly that value, or of that bone, becomes current and the cursor
    // jumps onto it; nothing when none matches.
    void SetValue(float value) override;
    ShortKey GetSelectedKey() const override;
    void SelectKey(const ShortKey& key) override;
    int GetIndex() const override { return index_; }
    // Stored as given; an index outside the entries chooses nothing until it is set again.
    void SetIndex(int index) override { index_ = index; }

    const Vec2& GetCursorPosition() const { return cursor_; }

private:
    const MenuSelectorData& Selector() const;
    const MenuSelectorEntry* Current() const;
    void Snap(int index);

    Vec2 cursor_;
    int index_ = 0;
};
