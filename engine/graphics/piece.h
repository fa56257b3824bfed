#pragma once

#include "engine/core/rect.h"
#include "engine/core/short_key.h"
#include "engine/core/vec2.h"

#include <vector>

namespace Tov {

// A numbered set of rectangles inside one texture, in texture pixels. Indexes outside the
// set are clamped to it.
class Piece {
public:
    explicit Piece(const ShortKey& texture_key) : texture_key_(texture_key) {}
    virtual ~Piece() = default;

    virtual Rect GetRect(int index) const = 0;
    const ShortKey& GetTextureKey() const { return texture_key_; }

private:
    ShortKey texture_key_;
};

// One rectangle, whole-numbered, whatever the index.
class RectPiece : public Piece {
public:
    RectPiece(const ShortKey& texture_key, const Rect& rect);
    Rect GetRect(int index) const override;

private:
    Rect rect_;
};

// A grid of equal rectangles from a whole-numbered origin rectangle, moved by step per
// column and per row (columns 0: all in one row). A zero step is the origin's size;
// negative columns or last index read as 0.
class PagePiece : public Piece {
public:
    PagePiece(const ShortKey& texture_key, const Rect& origin, const Vec2& step, int columns, int last_index);
    Rect GetRect(int index) const override;

private:
    Rect origin_;
    Vec2 step_;
    int columns_;
    int last_index_;
};

// A list of rectangles kept as given. With none, every index gives the zero rectangle.
class ArrayPiece : public Piece {
public:
    ArrayPiece(const ShortKey& texture_key, std::vector<Rect> rects);
    Rect GetRect(int index) const override;
    int GetCount() const { return static_cast<int>(rects_.size()); }

private:
    std::vector<Rect> rects_;
};

}  // namespace Tov
