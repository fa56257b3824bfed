/*
 * Keeps one four-vertex quad for a rectangle sprite. A piece gives the quad its size and texture
 * coordinates, and the Queue and Place methods write snapped corner positions before the quad is
 * queued and drawn as a four-vertex strip.
 */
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
    // An unchanged index leaves size and coordinates as they are without asking the piece again.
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
    // The size is the rectangle's width and height, so the transformed corners cover exactly the
    // piece.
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
    PlaceTransformed(matrix);
    Queue();
}

// Each corner as Matrix::TransformPoint gives it, (m0·x + m3·y + m6, m1·x + m4·y + m7) in
// that order, but with each product made once: the corners share their x and y values.
void RectSprite::PlaceTransformed(const Matrix& matrix)
{
    const float* m = matrix.m;
    // Multiplying by 0.0f instead of writing 0 keeps what a full product gives: NaN from an
    // infinite matrix entry, and the sign of a zero.
    const Vec2 left(m[0] * 0.0f, m[1] * 0.0f);
    const Vec2 right(m[0] * size_.x, m[1] * size_.x);
    const Vec2 top(m[3] * 0.0f, m[4] * 0.0f);
    const Vec2 bottom(m[3] * size_.y, m[4] * size_.y);
    const auto corner = [m](const Vec2& from_x, const Vec2& from_y) {
        return Vec2(from_x.x + from_y.x + m[6], from_x.y + from_y.y + m[7]);
    };
    // PlaceCorners snaps each transformed corner, so this path rounds the same way QueueCorners
    // does.
    PlaceCorners({corner(left, top), corner(right, top), corner(left, bottom), corner(right, bottom)});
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
    PlaceCorners(corners);
    Queue();
}

void RectSprite::PlaceCorners(const std::array<Vec2, 4>& corners)
{
    for (std::size_t i = 0; i < corners.size(); ++i)
        PlaceCorner(i, SnapToPixel(corners[i].x), SnapToPixel(corners[i].y));
}

void RectSprite::PlaceCorner(std::size_t corner, float x, float y)
{
    vertices_[corner].x = x;
    vertices_[corner].y = y;
}

void RectSprite::Draw(GraphicsDevice& device)
{
    // Four vertices in strip order make the two triangles of the quad.
    DrawStrip(device, vertices_.data(), static_cast<int>(vertices_.size()));
}

}  // namespace Tov
