#include "engine/graphics/rect_sprite.h"

#include "engine/graphics/piece.h"

#include <cmath>

namespace Tov {

void RectSprite::SetPiece(const Piece* piece, const Texture* texture)
{
    piece_ = piece;
    SetTexture(texture);
    ApplyPiece();
}

void RectSprite::SetPieceIndex(int index)
{
    if (index == piece_index_)
        return;
    piece_index_ = index;
    ApplyPiece();
}

void RectSprite::ApplyPiece()
{
    if (!piece_)
        return;
    Rect rect = piece_->GetRect(piece_index_);
    size_ = Vec2(rect.right - rect.left, rect.bottom - rect.top);
    SetQuadUV(vertices_.data(), rect);
}

void RectSprite::SetColor(const Color& color)
{
    for (Vertex& vertex : vertices_)
        vertex.diffuse = color;
}

void RectSprite::QueueTransformed(const Matrix& matrix)
{
    QueueCorners({matrix.TransformPoint(Vec2(0, 0)), matrix.TransformPoint(Vec2(size_.x, 0)),
                  matrix.TransformPoint(Vec2(0, size_.y)), matrix.TransformPoint(size_)});
}

// The four corners share two x and two y values: each is snapped once.
void RectSprite::QueueRect(const Rect& rect)
{
    const float left = SnapToPixel(rect.left);
    const float top = SnapToPixel(rect.top);
    const float right = SnapToPixel(rect.right);
    const float bottom = SnapToPixel(rect.bottom);
    PlaceCorner(0, left, top);
    PlaceCorner(1, right, top);
    PlaceCorner(2, left, bottom);
    PlaceCorner(3, right, bottom);
    Queue();
}

void RectSprite::QueueCorners(const std::array<Vec2, 4>& corners)
{
    for (std::size_t i = 0; i < corners.size(); ++i)
        PlaceCorner(i, SnapToPixel(corners[i].x), SnapToPixel(corners[i].y));
    Queue();
}

void RectSprite::PlaceCorner(std::size_t corner, float x, float y)
{
    vertices_[corner].x = x;
    vertices_[corner].y = y;
}

void RectSprite::Draw(GraphicsDevice& device)
{
    DrawStrip(device, vertices_.data(), static_cast<int>(vertices_.size()));
}

}  // namespace Tov
