/*
 * Builds a textured triangle-strip ribbon along a polyline. The constructor sizes one vertex array
 * for every segment's pairs, and all access to it goes through At. SetPiece and the colour setters
 * write onto the end pairs of segments. QueuePath or QueueEdges then place the end pairs at each
 * point, Subdivide fills the inner pairs from them, and NudgeAndQueue offsets every position and
 * queues the sprite for Draw.
 */
#include "engine/graphics/line_sprite.h"

#include "engine/core/fatal_error.h"
#include "engine/core/float_math.h"
#include "engine/graphics/piece.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <new>

namespace Tov {

namespace {

// This is the shortest offset vector that SegmentNormal and JointNormal will scale; below it the
// direction counts as undefined.
constexpr float kShortest = 0.0001f;
constexpr float kNudge = 0.1f;
// Vertex indexes and draw counts are ints.
constexpr std::int64_t kMaxVertices = std::numeric_limits<int>::max();

Vec2 ScaledTo(float x, float y, float length, float wanted)
{
    const float scale = wanted / length;
    return Vec2(x * scale, y * scale);
}

}  // namespace

LineSprite::LineSprite(int points, int subdivisions) : points_(points), subdivisions_(std::max(subdivisions, 1))
{
    if (points_ < 2)
        return;
    // The count is made in 64 bits so the product cannot overflow before the check. For example, 3
    // points with 4 subdivisions give 2 × 5 × 2 = 20 vertices.
    const std::int64_t count = (std::int64_t{points_} - 1) * (std::int64_t{subdivisions_} + 1) * 2;
    if (count <= kMaxVertices)
        vertices_.reset(new (std::nothrow) Vertex[static_cast<std::size_t>(count)]);
    // A count above int range leaves vertices_ empty, just as a failed allocation does. Both end
    // here with vertex_count_ still 0, so HasRibbon stays false.
    if (!vertices_) {
        FatalError("メモリが不足しています。");
        return;
    }
    vertex_count_ = static_cast<int>(count);
}

Vertex& LineSprite::At(int segment, int pair, int edge)
{
    // The pairs of one segment are consecutive, and each pair is two vertices. With 4
    // subdivisions, segment 1, pair 0, edge 1 is at (1 × 5 + 0) × 2 + 1 = 11.
    return vertices_[static_cast<std::size_t>((segment * (subdivisions_ + 1) + pair) * 2 + edge)];
}

void LineSprite::SetPiece(const Piece* piece, const Texture* texture)
{
    piece_ = piece;
    // The texture is set before the piece index because SetSegmentPiece reads the texture's size.
    SetTexture(texture);
    SetPieceIndex(0);
}

void LineSprite::SetPieceIndex(int index)
{
    if (!HasRibbon())
        return;
    for (int segment = 0; segment < Segments(); ++segment)
        SetSegmentPiece(segment, index);
}

void LineSprite::SetSegmentPieces(std::span<const int> indexes)
{
    if (!HasRibbon())
        return;
    const int count = std::min(Segments(), static_cast<int>(indexes.size()));
    for (int segment = 0; segment < count; ++segment)
        SetSegmentPiece(segment, indexes[static_cast<std::size_t>(segment)]);
}

void LineSprite::SetSegmentPiece(int segment, int index)
{
    float width = 0;
    float height = 0;
    if (!HasRibbon() || !piece_ || segment < 0 || segment >= Segments() || !TextureSize(width, height))
        return;
    // Only the two end pairs get coordinates here; Subdivide interpolates the inner pairs from
    // them on each queue.
    const Rect rect = piece_->GetRect(index);
    const float left = rect.left / width;
    const float right = rect.right / width;
    const float top = rect.top / height;
    const float bottom = rect.bottom / height;
    auto set = [](Vertex& vertex, float u, float v) {
        vertex.u = u;
        vertex.v = v;
    };
    set(At(segment, 0, 0), left, top);
    set(At(segment, 0, 1), right, top);
    set(At(segment, subdivisions_, 0), left, bottom);
    set(At(segment, subdivisions_, 1), right, bottom);
}

void LineSprite::SetColor(const Color& color)
{
    for (Vertex& vertex : Vertices())
        vertex.diffuse = color;
}

void LineSprite::SetPointColor(int point, const Color& color)
{
    if (!HasRibbon())
        return;
    auto paint = [this, &color](int segment, int pair) {
        At(segment, pair, 0).diffuse = color;
        At(segment, pair, 1).diffuse = color;
    };
    // An interior point's colour goes on the last pair of the segment before it and on the first
    // pair of the segment after it, since both pairs sit on that point. Indexes outside the range
    // paint the nearest end.
    if (point <= 0) {
        paint(0, 0);
    } else if (point >= points_ - 1) {
        paint(Segments() - 1, subdivisions_);
    } else {
        paint(point - 1, subdivisions_);
        paint(point, 0);
    }
}

void LineSprite::SetPointColors(std::span<const Color> colors)
{
    const int count = std::min(points_, static_cast<int>(colors.size()));
    for (int point = 0; point < count; ++point)
        SetPointColor(point, colors[static_cast<std::size_t>(point)]);
}

Vec2 LineSprite::SegmentNormal(const Vec2& p, const Vec2& q, float half_width)
{
    // (x, y) is the direction from p to q turned a quarter. From (0, 0) to (10, 0) it is (0, -10),
    // which scales to (0, -2) for half_width 2.
    const float x = q.y - p.y;
    const float y = -(q.x - p.x);
    const float length = NewtonSqrt(x * x + y * y);
    if (length < kShortest)
        return Vec2();
    return ScaledTo(x, y, length, half_width);
}

Vec2 LineSprite::JointNormal(const Vec2& previous, const Vec2& point, const Vec2& next, float half_width)
{
    const Vec2 into = Vec2(point.x - previous.x, point.y - previous.y).Normalized();
    const Vec2 out = Vec2(next.x - point.x, next.y - point.y).Normalized();
    // This is the sum of the incoming and outgoing directions; turned by (y, -x) like
    // SegmentNormal, it points across the bend. It is near zero when the path reverses.
    const float x = into.x + out.x;
    const float y = into.y + out.y;
    const float length = NewtonSqrt(x * x + y * y);
    if (length < kShortest)
        return SegmentNormal(point, next, half_width);
    return ScaledTo(y, -x, length, half_width);
}

void LineSprite::PlacePair(int point, const Vec2& a, const Vec2& b)
{
    auto place = [this, &a, &b](int segment, int pair) {
        Vertex& on_a = At(segment, pair, 0);
        Vertex& on_b = At(segment, pair, 1);
        on_a.x = a.x;
        on_a.y = a.y;
        on_b.x = b.x;
        on_b.y = b.y;
    };
    // An interior point is the end of one segment and the start of the next, so both copies move
    // together; the first and last points have only one copy.
    if (point > 0)
        place(point - 1, subdivisions_);
    if (point < Segments())
        place(point, 0);
}

void LineSprite::QueuePath(std::span<const Vec2> points)
{
    if (!HasRibbon() || static_cast<int>(points.size()) < points_)
        return;
    const float half = width_ / 2;
    const int last = points_ - 1;
    for (int i = 0; i <= last; ++i) {
        const Vec2& p = points[static_cast<std::size_t>(i)];
        Vec2 offset;
        if (i == 0)
            offset = SegmentNormal(points[0], points[1], half);
        else if (i == last)
            offset = SegmentNormal(points[static_cast<std::size_t>(last - 1)], p, half);
        else
            offset = JointNormal(points[static_cast<std::size_t>(i - 1)], p, points[static_cast<std::size_t>(i + 1)], half);
        PlacePair(i, Vec2(p.x + offset.x, p.y + offset.y), Vec2(p.x - offset.x, p.y - offset.y));
    }
    // Subdivide reads the end pairs just placed, so it must run after the placement loop and
    // before the nudge.
    Subdivide();
    NudgeAndQueue();
}

void LineSprite::QueueEdges(std::span<const Vec2> edge_a, std::span<const Vec2> edge_b)
{
    if (!HasRibbon() || static_cast<int>(edge_a.size()) < points_ || static_cast<int>(edge_b.size()) < points_)
        return;
    for (int i = 0; i < points_; ++i)
        PlacePair(i, edge_a[static_cast<std::size_t>(i)], edge_b[static_cast<std::size_t>(i)]);
    Subdivide();
    NudgeAndQueue();
}

void LineSprite::Subdivide()
{
    const int d = subdivisions_;
    // With one subdivision every pair is an end pair, so there is nothing to fill.
    if (d < 2)
        return;
    const int segments = Segments();
    for (int s = 0; s < segments; ++s) {
        for (int edge = 0; edge < 2; ++edge) {
            const Vertex& start = At(s, 0, edge);
            const Vertex& end = At(s, d, edge);
            // The Catmull-Rom controls are the neighbouring points along the same edge; at either
            // end of the ribbon the segment's own end is repeated.
            const Vertex& before = s > 0 ? At(s - 1, 0, edge) : start;
            const Vertex& after = s + 1 < segments ? At(s + 1, d, edge) : end;
            for (int k = 1; k < d; ++k) {
                // With 4 subdivisions, inner pairs 1 to 3 get t = 0.25, 0.5 and 0.75.
                const float t = static_cast<float>(k) / static_cast<float>(d);
                Vertex& inner = At(s, k, edge);
                inner.x = CatmullRom(before.x, start.x, end.x, after.x, t);
                inner.y = CatmullRom(before.y, start.y, end.y, after.y, t);
                inner.u = LerpFloat(start.u, end.u, t);
                inner.v = LerpFloat(start.v, end.v, t);
                inner.diffuse = LerpColor(At(s, 0, 0).diffuse.Argb(), At(s, d, 0).diffuse.Argb(), t);
            }
        }
    }
}

void LineSprite::NudgeAndQueue()
{
    // Placement and Subdivide rewrite every position before this, so the 0.1 offset is added once
    // per queue instead of building up.
    for (Vertex& vertex : Vertices()) {
        vertex.x += kNudge;
        vertex.y += kNudge;
    }
    Queue();
}

void LineSprite::Draw(GraphicsDevice& device)
{
    if (HasRibbon())
        DrawStrip(device, vertices_.get(), vertex_count_);
}

}  // namespace Tov
