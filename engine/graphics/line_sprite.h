#pragma once

#include "engine/graphics/sprite.h"
#include "engine/core/vec2.h"

#include <memory>
#include <span>

namespace Tov {

class Piece;

// A textured ribbon along a polyline of N points: N - 1 segments of d + 1 vertex pairs
// each (one vertex on edge A, one on edge B), drawn as one triangle strip. A segment's last
// pair and the next segment's first pair sit on the same point. With d above 1 the inner
// pairs follow a Catmull-Rom curve through the points; their colours and texture
// coordinates run linearly along the segment from its first pair to its own last pair.
// Every vertex is moved by 0.1 pixel right and down, without rounding. A ribbon of fewer
// than two points has no vertices and draws nothing.
class LineSprite : public Sprite {
public:
    LineSprite(int points, int subdivisions);

    void SetWidth(float width) { width_ = width; }
    float GetWidth() const { return width_; }

    // Stores both, then piece 0 on every segment.
    void SetPiece(const Piece* piece, const Texture* texture);
    void SetPieceIndex(int index);
    void SetSegmentPieces(std::span<const int> indexes);
    // Rectangle index of the piece, divided by the texture's size, on segment s: its top
    // edge on the first pair, its bottom on the last. Needs a piece and a sized texture.
    void SetSegmentPiece(int segment, int index);

    void SetColor(const Color& color);
    void SetPointColor(int point, const Color& color);
    void SetPointColors(std::span<const Color> colors);

    // The ribbon width wide around the points.
    void QueuePath(std::span<const Vec2> points);
    // The pair at point i is (edge_a[i], edge_b[i]).
    void QueueEdges(std::span<const Vec2> edge_a, std::span<const Vec2> edge_b);

    void Draw(GraphicsDevice& device) override;

    int GetPointCount() const { return points_; }
    int GetSubdivisions() const { return subdivisions_; }
    std::span<const Vertex> GetVertices() const { return {vertices_.get(), static_cast<std::size_t>(vertex_count_)}; }

    // (Q.y - P.y, -(Q.x - P.x)) at length half_width; zero when shorter than 0.0001.
    static Vec2 SegmentNormal(const Vec2& p, const Vec2& q, float half_width);
    // The offset at an interior point: the turned sum of both unit directions at length
    // half_width, or the next segment's normal when the path turns back on itself.
    static Vec2 JointNormal(const Vec2& previous, const Vec2& point, const Vec2& next, float half_width);

private:
    bool HasRibbon() const { return vertex_count_ > 0; }
    std::span<Vertex> Vertices() { return {vertices_.get(), static_cast<std::size_t>(vertex_count_)}; }
    int Segments() const { return points_ - 1; }
    Vertex& At(int segment, int pair, int edge);
    void PlacePair(int point, const Vec2& a, const Vec2& b);
    void Subdivide();
    void NudgeAndQueue();

    int points_;
    int subdivisions_;
    std::unique_ptr<Vertex[]> vertices_;
    int vertex_count_ = 0;
    const Piece* piece_ = nullptr;
    float width_ = 1.0f;
};

}  // namespace Tov
