/*
 * Fills the vertices of small debug outlines (a circle, an arrow kite, a pointed thick line and a
 * closed polygon) and draws each one as a single untextured line strip.
 */
#include "engine/graphics/shape.h"

#include "engine/core/angle.h"
#include "engine/core/fatal_error.h"
#include "engine/graphics/graphics_device.h"

#include <exception>
#include <limits>

namespace Tov {

namespace {

int PolygonPoints(int points)
{
    // The largest int is refused because the polygon adds one closing vertex.
    return points < 0 || points == std::numeric_limits<int>::max() ? 0 : points;
}

}  // namespace

Shape::Shape(int vertex_count)
{
    try {
        // A negative count makes an empty shape.
        vertices_.resize(static_cast<std::size_t>(vertex_count > 0 ? vertex_count : 0));
    } catch (const std::exception&) {
        FatalError("メモリが不足しています。");
    }
}

void Shape::SetColor(const Color& color)
{
    for (Vertex& vertex : vertices_)
        vertex.diffuse = color;
}

void Shape::SetPoint(int index, float x, float y)
{
    vertices_[static_cast<std::size_t>(index)].x = x;
    vertices_[static_cast<std::size_t>(index)].y = y;
}

void Shape::Draw(GraphicsDevice& device)
{
    device.SetTexture(nullptr);
    device.Draw(platform::Primitive::LineStrip, vertices_.data(), static_cast<int>(vertices_.size()));
}

void ShapeCircle::QueueCircle(float cx, float cy, float radius)
{
    for (int j = 0; j <= 16; ++j) {
        const float angle = NormalizeAngle(static_cast<float>(j) / 16 * kTwoPi);
        // Sine on x and cosine on y put j = 0 at (cx, cy + radius); j = 16 is a full turn back to
        // the start.
        SetPoint(j, cx + radius * TableSin(angle), cy + radius * TableCos(angle));
    }
    Queue();
}

void ShapeArrowLine::SetArrow(float x0, float y0, float x1, float y1)
{
    // For (0, 0) to (100, 0), dx is 10 and dy is 0, so the side points are (10, 10) and (10, -10):
    // one tenth along and one tenth out.
    const float dx = (x1 - x0) / 10;
    const float dy = (y1 - y0) / 10;
    SetPoint(0, x0, y0);
    SetPoint(1, x0 + (dx - dy), y0 + (dy + dx));
    SetPoint(2, x1, y1);
    SetPoint(3, x0 + (dx + dy), y0 + (dy - dx));
    SetPoint(4, x0, y0);
}

void ShapeArrowLine::QueueArrow(float x0, float y0, float x1, float y1)
{
    SetArrow(x0, y0, x1, y1);
    Queue();
}

void ShapeSolidLine::SetLine(float x1, float y1, float x2, float y2, float w)
{
    const Vec2 n = Vec2(x2 - x1, y2 - y1).Normalized();
    // From (0, 0) to (10, 0) with w 2, n is (1, 0) and p is (0, 1). The points are (0, 2), (-2,
    // 0), (0, -2), (10, -2), (12, 0), (10, 2), then back to (0, 2).
    const Vec2 p(-n.y, n.x);
    SetPoint(0, x1 + w * p.x, y1 + w * p.y);
    SetPoint(1, x1 - w * n.x, y1 - w * n.y);
    SetPoint(2, x1 - w * p.x, y1 - w * p.y);
    SetPoint(3, x2 - w * p.x, y2 - w * p.y);
    SetPoint(4, x2 + w * n.x, y2 + w * n.y);
    SetPoint(5, x2 + w * p.x, y2 + w * p.y);
    SetPoint(6, x1 + w * p.x, y1 + w * p.y);
}

void ShapeSolidLine::QueueLine(float x1, float y1, float x2, float y2, float w)
{
    SetLine(x1, y1, x2, y2, w);
    Queue();
}

ShapePolygon::ShapePolygon(int points) : Shape(PolygonPoints(points) + 1)
{
    // When the base allocation failed, the vertex list is empty and points_ becomes 0, so
    // QueuePolygon does nothing.
    points_ = GetVertices().empty() ? 0 : PolygonPoints(points);
}

void ShapePolygon::QueuePolygon(std::span<const Vec2> points)
{
    if (points_ == 0 || static_cast<int>(points.size()) < points_)
        return;
    for (int i = 0; i < points_; ++i)
        SetPoint(i, points[static_cast<std::size_t>(i)].x, points[static_cast<std::size_t>(i)].y);
    // The extra vertex repeats the first point so the strip closes.
    SetPoint(points_, points[0].x, points[0].y);
    Queue();
}

}  // namespace Tov
