/*
 * Lays a scrolling grid over the list bone of the page sprite. Init makes one item sprite per
 * visible cell. Each Update eases the cursor bone towards the current cell, maps each cell to an
 * item through the scroll offsets, and slides and fades the cells by the scroll remainder.
 * HandleInput and OnEnter change index_ only through MoveTo, which clamps it to the items and
 * starts a slide whenever the window offset changes. The owner fills items_ through SetItemCount
 * and the setters, and line_num must be positive because it is divided by and taken modulo.
 */
#include "presentation/menu/menu_list.h"

#include <algorithm>
#include <cmath>

#include "engine/core/float_math.h"
#include "engine/core/text_format.h"
#include "presentation/menu/menu_controller.h"
#include "presentation/menu/menu_data.h"
#include "presentation/menu/menu_layer.h"
#include "presentation/menu/menu_services.h"
#include "presentation/sprite_frame/sprite_frame.h"

namespace {

// Below this size a slide remainder snaps to zero instead of shrinking forever.
constexpr float kRestingRemainder = 0.0001f;

// lo first, then hi: an empty range (hi < lo) gives hi instead of undefined behaviour.
int ClampUp(int value, int lo, int hi) { return std::min(std::max(value, lo), hi); }

float Settle(float remainder, float move_speed)
{
    // Each update keeps the fraction 1 - move_speed of what is left: with move_speed 0.25 a
    // remainder of 1 goes to 0.75, then 0.5625, and so on, until it drops under kRestingRemainder
    // and becomes 0.
    const float left = remainder * (1 - move_speed);
    return std::fabs(left) < kRestingRemainder ? 0 : left;
}

}  // namespace

const MenuListData& MenuList::List() const { return GetData().list; }

int MenuList::Rows() const
{
    const int count = GetItemCount();
    // Rounds up, so a partly filled last row counts: 7 items in rows of 3 make 3 rows, and no
    // items make 0.
    return (count + List().line_num - 1) / List().line_num;
}

int MenuList::ColumnOffsetOf(int index) const
{
    const MenuListData& list = List();
    // The first visible column keeps the current one centred where it can: with LineNum 10 and
    // NumH 4, column 7 gives 7 - 2 = 5 (columns 5 to 8 shown), while column 9 gives 7, clamped to
    // 6.
    return ClampUp(index % list.line_num - list.num_h / 2, 0, std::max(list.line_num - list.num_h, 0));
}

int MenuList::RowOffsetOf(int index) const
{
    const MenuListData& list = List();
    // The same for rows, limited by the number of rows the items fill.
    return ClampUp(index / list.line_num - list.num_v / 2, 0, std::max(Rows() - list.num_v, 0));
}

Rect MenuList::Bounds() const
{
    const SpriteFrame* sprite = GetLayer()->GetSprite();
    // An empty Rect without a page sprite.
    return sprite ? sprite->GetBoneBounds(GetKey()) : Rect();
}

Vec2 MenuList::CellCentre(const Rect& bounds, float cx, float cy) const
{
    const float width = (bounds.right - bounds.left) / static_cast<float>(List().num_h);
    const float height = (bounds.bottom - bounds.top) / static_cast<float>(List().num_v);
    // cx and cy may be fractional during a slide: with bounds 0 to 400 and NumH 4 a cell is 100
    // wide, so cx 1 centres at 150 and cx 1.5 at 200.
    return Vec2(bounds.left + (cx + 0.5f) * width, bounds.top + (cy + 0.5f) * height);
}

bool MenuList::FindCursorTarget(Vec2& target) const
{
    const SpriteFrame* sprite = GetLayer()->GetSprite();
    const Matrix* local = sprite ? sprite->GetBoneLocalMatrix(GetKey()) : nullptr;
    if (local == nullptr)
        return false;
    const int line_num = List().line_num;
    // The current item's place within the visible window, not within the whole grid.
    const float cx = static_cast<float>(index_ % line_num - ColumnOffsetOf(index_));
    const float cy = static_cast<float>(index_ / line_num - RowOffsetOf(index_));
    // Returns false and leaves target untouched when the page sprite or the list bone is missing.
    target = local->TransformPoint(CellCentre(Bounds(), cx, cy));
    return true;
}

void MenuList::Init()
{
    index_ = 0;
    const MenuListData& list = List();
    const MenuData* menu = Controller().GetData();
    const SpriteFrameFile* file = menu ? menu->FindSpriteFrame(list.sprite) : nullptr;
    // Without the item sprite file no cells are made, and Update then shows nothing.
    if (file != nullptr) {
        const Rect bounds = Bounds();
        const Matrix world = GetBoneWorldMatrix();
        for (int vy = 0; vy < list.num_v; ++vy) {
            for (int vx = 0; vx < list.num_h; ++vx) {
                auto sprite = std::make_unique<SpriteFrame>(Services().sprites);
                // Cells are pushed row by row, so cell vy * NumH + vx is the one Update addresses.
                sprite->Init(file, CellTransform(bounds, world, vx, vy));
                sprites_.push_back(std::move(sprite));
            }
        }
    }
    // The cursor starts on its target rather than easing in from the origin.
    FindCursorTarget(cursor_);
}

Matrix MenuList::CellTransform(const Rect& bounds, const Matrix& world, int vx, int vy) const
{
    // The remainder shifts every cell by the same fraction of a cell: right after a scroll to the
    // right it is 1, so each cell is drawn one place right of where it rests and slides left as
    // the remainder settles.
    const Vec2 centre = CellCentre(bounds, vx + remainder_.x, vy + remainder_.y);
    return Matrix::FromPosAngle(centre, 0).Multiplied(world);
}

void MenuList::Update()
{
    const MenuListData& list = List();
    Vec2 target;
    if (FindCursorTarget(target)) {
        // Covers the fraction move_speed of the remaining distance each update; with 0.5 it closes
        // half the gap per frame.
        cursor_.x += (target.x - cursor_.x) * list.move_speed;
        cursor_.y += (target.y - cursor_.y) * list.move_speed;
    }
    if (SpriteFrame* page = GetLayer()->GetSprite()) {
        page->SetBonePosition(list.cursor, cursor_.x, cursor_.y);
        // The cursor bone shows only on the top layer and while this object is the current one.
        page->SetBoneVisible(list.cursor, GetLayer()->IsTop() && IsCurrent());
    }
    const Rect bounds = Bounds();
    const Matrix world = GetBoneWorldMatrix();
    const int column_offset = ColumnOffsetOf(index_);
    const int row_offset = RowOffsetOf(index_);
    for (int vy = 0; vy < list.num_v; ++vy) {
        for (int vx = 0; vx < list.num_h; ++vx) {
            const std::size_t cell = static_cast<std::size_t>(vy * list.num_h + vx);
            if (cell >= sprites_.size())
                continue;
            // Maps a visible cell to its item: with LineNum 10, row offset 2 and column offset 5,
            // cell (1, 0) shows item 10 * 2 + 1 + 5 = 26.
            const int entry = list.line_num * (vy + row_offset) + vx + column_offset;
            ShowCell(*sprites_[cell], entry, vx, vy);
            const Matrix transform = CellTransform(bounds, world, vx, vy);
            sprites_[cell]->Update(&transform);
        }
    }
    // Settled after the cells have used the remainder, so the first frame after a scroll is drawn
    // a whole cell off.
    remainder_.x = Settle(remainder_.x, list.move_speed);
    remainder_.y = Settle(remainder_.y, list.move_speed);
}

void MenuList::ShowCell(SpriteFrame& sprite, int entry, int vx, int vy) const
{
    // Cells past the last item, such as the empty end of a partial last row, are hidden.
    if (entry < 0 || entry >= GetItemCount()) {
        sprite.SetVisible(false);
        return;
    }
    const MenuListItem& item = items_[static_cast<std::size_t>(entry)];
    for (const auto& [bone, text] : item.texts)
        sprite.SetBoneText(bone, text);
    for (const auto& [bone, color] : item.colors)
        sprite.SetBoneColor(bone, color);
    const SpriteFrame* page = GetLayer()->GetSprite();
    // The list bone's alpha scales every cell, so the cells fade with the bone.
    const int list_alpha = page ? page->GetBoneColor(GetKey()).a : 255;
    Color fade(255, 255, 255, EdgeAlpha(vx, vy));
    sprite.SetColor(fade.Modulate(Color(255, 255, 255, list_alpha)));
    sprite.SetVisible(true);
}

int MenuList::EdgeAlpha(int vx, int vy) const
{
    const MenuListData& list = List();
    auto fade = [](float remainder) { return std::clamp(255 - SaturateToInt(std::fabs(remainder) * 255), 0, 255); };
    // Only the edge cell that slides in fades: a positive remainder fades the last column or row,
    // a negative one the first, and at remainder 1 the alpha is 255 - 255 = 0. The column test
    // comes first, so a cell on both edges fades by the column remainder.
    if ((remainder_.x < 0 && vx <= 0) || (remainder_.x > 0 && vx >= list.num_h - 1))
        return fade(remainder_.x);
    if ((remainder_.y < 0 && vy <= 0) || (remainder_.y > 0 && vy >= list.num_v - 1))
        return fade(remainder_.y);
    return 255;
}

void MenuList::HandleInput()
{
    // The update after OnEnter ignores input, so the move that brought the cursor into the list
    // does not also move it within the list.
    if (jump_) {
        jump_ = false;
        return;
    }
    const MenuListData& list = List();
    const MenuServices& services = Services();
    int column_step = 0;
    int row_step = 0;
    bool stepped = false;
    // Only the first firing move of each pair counts, Left before Right, and a horizontal and a
    // vertical move can combine in one step.
    for (int move : {MENU_MOVE_LEFT, MENU_MOVE_RIGHT}) {
        if (!MenuMoveFires(services, move))
            continue;
        const int sign = move == MENU_MOVE_LEFT ? -1 : 1;
        (list.line_num > 1 ? column_step : row_step) = sign * (list.line_num > 1 ? 1 : list.num_v);
        stepped = true;
        break;
    }
    for (int move : {MENU_MOVE_UP, MENU_MOVE_DOWN}) {
        if (!MenuMoveFires(services, move))
            continue;
        const int sign = move == MENU_MOVE_UP ? -1 : 1;
        (list.num_v > 1 ? row_step : column_step) = sign * (list.num_v > 1 ? 1 : list.num_h);
        stepped = true;
        break;
    }
    if (!stepped)
        return;
    const int column = index_ % list.line_num;
    const int row = index_ / list.line_num;
    const int rows = Rows();
    int new_column = ClampUp(column + column_step, 0, list.line_num - 1);
    // Wraps only from the edge itself: with LineNum 10, a step of 4 from column 8 stops at 9, and
    // only the next step right wraps to 0; Right also wraps when the index lies past the items.
    if (column_step < 0 && column <= 0)
        new_column = list.line_num - 1;
    else if (column_step > 0 && (column >= list.line_num - 1 || index_ >= GetItemCount()))
        new_column = 0;
    // With no items rows is 0, so the clamp gives -1; MoveTo's clamp turns that into index 0.
    int new_row = ClampUp(row + row_step, 0, rows - 1);
    if (row_step < 0 && row <= 0)
        new_row = rows - 1;
    else if (row_step > 0 && row >= rows - 1)
        new_row = 0;
    MoveTo(new_column, new_row);
    NotifyValueChanged();
    PlaySound(list.move_sound, list.move_sound_volume);
}

void MenuList::MoveTo(int column, int row)
{
    const int old_column_offset = ColumnOffsetOf(index_);
    const int old_row_offset = RowOffsetOf(index_);
    // Computed in long long, so a large row times LineNum cannot overflow before the clamp.
    const long long wanted = static_cast<long long>(column) + static_cast<long long>(List().line_num) * row;
    // A cell past the last item lands on the last item: with 7 items in rows of 3, column 2 of row
    // 2 would be 8 and becomes 6.
    index_ = static_cast<int>(std::clamp<long long>(wanted, 0, std::max(GetItemCount() - 1, 0)));
    const int column_offset = ColumnOffsetOf(index_);
    const int row_offset = RowOffsetOf(index_);
    // A changed window offset starts a one-cell slide in the direction of the scroll.
    if (column_offset != old_column_offset)
        remainder_.x = column_offset < old_column_offset ? -1.0f : 1.0f;
    if (row_offset != old_row_offset)
        remainder_.y = row_offset < old_row_offset ? -1.0f : 1.0f;
}

void MenuList::OnEnter(int move)
{
    const int line_num = List().line_num;
    int column = index_ % line_num;
    int row = index_ / line_num;
    // The cursor arrives on the far side: moving left into the list lands on its last column and
    // moving up lands on its last row, keeping the other coordinate.
    if (move == MENU_MOVE_LEFT)
        column = line_num - 1;
    else if (move == MENU_MOVE_UP)
        row = Rows() - 1;
    else if (move == MENU_MOVE_RIGHT)
        column = 0;
    else if (move == MENU_MOVE_DOWN)
        row = 0;
    MoveTo(column, row);
    // Makes the next HandleInput skip, so the entering key press is not applied twice.
    jump_ = true;
}

bool MenuList::CanLeave(int move) const
{
    const int line_num = List().line_num;
    // The cursor may leave only from the edge it is moving towards; any other move always allows
    // leaving.
    switch (move) {
    case MENU_MOVE_LEFT:
        return index_ % line_num <= 0;
    case MENU_MOVE_UP:
        return index_ / line_num <= 0;
    case MENU_MOVE_RIGHT:
        return index_ % line_num >= line_num - 1;
    case MENU_MOVE_DOWN:
        return index_ / line_num >= Rows() - 1;
    default:
        return true;
    }
}

int MenuList::GetContentSize(int axis) const { return axis == 0 ? List().line_num : Rows(); }

void MenuList::SetItemCount(int count)
{
    // A negative count gives an empty list, and the index is pulled back inside the new range,
    // which is 0 when the list is empty.
    items_.resize(static_cast<std::size_t>(std::max(count, 0)));
    index_ = ClampUp(index_, 0, std::max(GetItemCount() - 1, 0));
}

int MenuList::GetScrollOffset(int axis) const { return axis == 0 ? ColumnOffsetOf(index_) : RowOffsetOf(index_); }

int MenuList::GetVisibleCount(int axis) const { return axis == 0 ? List().num_h : List().num_v; }

void MenuList::SetItemTextAsIs(int index, const ShortKey& bone, const std::string& text)
{
    if (index >= 0 && index < GetItemCount())
        items_[static_cast<std::size_t>(index)].texts[bone] =
            text.substr(0, Utf8CutLength(text.c_str(), std::min<std::size_t>(text.size(), 255)));
}

void MenuList::SetItemColor(int index, const ShortKey& bone, const Color& color)
{
    if (index >= 0 && index < GetItemCount())
        items_[static_cast<std::size_t>(index)].colors[bone] = color;
}

const MenuListItem* MenuList::GetItem(int index) const
{
    return index >= 0 && index < GetItemCount() ? &items_[static_cast<std::size_t>(index)] : nullptr;
}

void MenuList::Draw(const Matrix& outer)
{
    for (auto& sprite : sprites_)
        sprite->Draw(outer);
}
