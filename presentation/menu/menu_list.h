#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/rect.h"
#include "presentation/menu/menu_object.h"

class SpriteFrame;
struct MenuListData;

// One item of a list: the texts and colours its owner set for bones of the item sprite.
struct MenuListItem {
    std::map<ShortKey, std::string> texts;
    std::map<ShortKey, Color> colors;
};

// A scrolling grid of items inside the bounds of the list's bone: NumH x NumV visible cells
// showing items laid out in rows of LineNum. The window follows the current item so that it
// stays in the middle wherever the content allows; after a scroll the cells slide one cell
// into place while the new edge fades in. Left and Right move by a column (a page of NumV
// rows when LineNum is 1); Up and Down by a row (NumH columns when NumV is 1); the edges
// wrap. The owner sets the item count, texts and colours and reads the index when told.
class MenuList : public MenuObject {
public:
    void Init() override;
    void Update() override;
    void HandleInput() override;
    void Draw(const Matrix& outer) override;
    void OnEnter(int move) override;
    bool CanLeave(int move) const override;
    bool ShowsCursor() const override { return false; }
    int GetIndex() const override { return index_; }
    // Stored as given: the owner may set it before the item count.
    void SetIndex(int index) override { index_ = index; }
    int GetContentSize(int axis) const override;
    int GetItemCount() const override { return static_cast<int>(items_.size()); }
    void SetItemCount(int count) override;
    int GetScrollOffset(int axis) const override;
    int GetVisibleCount(int axis) const override;
    void SetItemTextAsIs(int index, const ShortKey& bone, const std::string& text) override;
    void SetItemColor(int index, const ShortKey& bone, const Color& color) override;

    // Null outside the items.
    const MenuListItem* GetItem(int index) const;
    const Vec2& GetCursorPosition() const { return cursor_; }
    const Vec2& GetScrollRemainder() const { return remainder_; }
    bool IsJumping() const { return jump_; }
    const std::vector<std::unique_ptr<SpriteFrame>>& GetItemSprites() const { return sprites_; }
    // The alpha that cell (vx, vy) fades in with after a scroll.
    int EdgeAlpha(int vx, int vy) const;

private:
    const MenuListData& List() const;
    int Rows() const;
    int ColumnOffsetOf(int index) const;
    int RowOffsetOf(int index) const;
    Rect Bounds() const;
    Vec2 CellCentre(const Rect& bounds, float cx, float cy) const;
    bool FindCursorTarget(Vec2& target) const;
    // Index and scroll remainder for the new column and row.
    void MoveTo(int column, int row);
    Matrix CellTransform(const Rect& bounds, const Matrix& world, int vx, int vy) const;
    void ShowCell(SpriteFrame& sprite, int entry, int vx, int vy) const;

    Vec2 cursor_;
    int index_ = 0;
    bool jump_ = false;
    Vec2 remainder_;
    std::vector<std::unique_ptr<SpriteFrame>> sprites_;
    std::vector<MenuListItem> items_;
};
