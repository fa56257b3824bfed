#pragma once

#include "engine/core/matrix.h"
#include "engine/graphics/sprite.h"
#include "engine/core/vec2.h"

#include <array>

namespace Tov {

class Piece;

// A textured quad of the size of its piece's current rectangle. Corners are snapped to
// floor(v + 0.5) + 0.1, which puts every texel on exactly one pixel.
class RectSprite final : public Sprite {
public:
    // Size and texture coordinates from the piece's rectangle at the current index; without
    // a piece both stay as they were.
    void SetPiece(const Piece* piece, const Texture* texture);
    // Nothing when the index is the current one.
    void SetPieceIndex(int index);
    void SetColor(const Color& color);

    // The corners (0, 0), (w, 0), (0, h), (w, h) of the size through the matrix.
    void QueueTransformed(const Matrix& matrix);
    // The same corners placed, for a caller that queues the vertices itself.
    void PlaceTransformed(const Matrix& matrix);
    void QueueRect(const Rect& rect);
    // Corners in strip order: top-left, top-right, bottom-left, bottom-right.
    void QueueCorners(const std::array<Vec2, 4>& corners);

    void Draw(GraphicsDevice& device) override;

    const Vec2& GetSize() const { return size_; }
    int GetPieceIndex() const { return piece_index_; }
    const std::array<Vertex, 4>& GetVertices() const { return vertices_; }

private:
    void ApplyPiece();
    void PlaceCorners(const std::array<Vec2, 4>& corners);
    void PlaceCorner(std::size_t corner, float x, float y);

    std::array<Vertex, 4> vertices_{};
    const Piece* piece_ = nullptr;
    Vec2 size_;
    int piece_index_ = 0;
};

}  // namespace Tov
