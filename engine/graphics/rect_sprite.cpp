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

void RectSprite::QueueRect(const Rect& rect)
{
    QueueCorners({Vec2(rect.left, rect.top), Vec2(rect.right, rect.top), Vec2(rect.left, rect.bottom),
                  Vec2(rect.right, rect.bottom)});
}

void RectSprite::QueueCorners(const std::array<Vec2, 4>& corners)
{
    for (std::size_t i = 0; i < corners.size(); ++i) {
        vertices_[i].x = SnapToPixel(corners[i].x);
        vertices_[i].y = SnapToPixel(corners[i].y);
    }
    Queue();
}

void RectSprite::Draw(GraphicsDevice& device)
{
    DrawStrip(device, vertices_.data(), static_cast<int>(vertices_.size()));
}

}  // namespace Tov
