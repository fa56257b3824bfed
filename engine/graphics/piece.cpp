/*
 * Implements three ways to map an index to a texture rectangle: one fixed rectangle, a grid
 * stepped from an origin rectangle, or a list. Each way clamps the index before using it.
 */
#include "engine/graphics/piece.h"

#include <algorithm>

namespace Tov {

namespace {

Rect Truncated(const Rect& rect)
{
    Rect whole;
    whole.AssignTruncated(rect);
    return whole;
}

}  // namespace

RectPiece::RectPiece(const ShortKey& texture_key, const Rect& rect) : Piece(texture_key), rect_(Truncated(rect))
{
}

Rect RectPiece::GetRect(int) const
{
    return rect_;
}

PagePiece::PagePiece(const ShortKey& texture_key, const Rect& origin, const Vec2& step, int columns,
                     int last_index)
    : Piece(texture_key),
      origin_(Truncated(origin)),
      step_(step),
      columns_(std::max(columns, 0)),
      last_index_(std::max(last_index, 0))
{
    if (step_.x == 0 && step_.y == 0)
        step_ = Vec2(origin_.right - origin_.left, origin_.bottom - origin_.top);
}

Rect PagePiece::GetRect(int index) const
{
    int i = std::clamp(index, 0, last_index_);
    float dx = 0;
    float dy = 0;
    // With 4 columns, index 6 is column 2, row 1, so dx = 2 × step.x and dy = step.y.
    if (columns_ > 0) {
        dx = step_.x * static_cast<float>(i % columns_);
        dy = step_.y * static_cast<float>(i / columns_);
    } else {
        dx = step_.x * static_cast<float>(i);
    }
    return Rect(origin_.left + dx, origin_.top + dy, origin_.right + dx, origin_.bottom + dy);
}

ArrayPiece::ArrayPiece(const ShortKey& texture_key, std::vector<Rect> rects)
    : Piece(texture_key), rects_(std::move(rects))
{
}

Rect ArrayPiece::GetRect(int index) const
{
    // std::clamp needs a low bound no greater than the high one, which an empty list (high bound
    // -1) would break.
    if (rects_.empty())
        return Rect();
    return rects_[static_cast<std::size_t>(std::clamp(index, 0, GetCount() - 1))];
}

}  // namespace Tov
