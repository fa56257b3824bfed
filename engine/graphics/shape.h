#pragma once

#include "engine/graphics/draw_item.h"
#include "engine/core/vec2.h"
#include "engine/graphics/vertex.h"

#include <span>
#include <vector>

namespace Tov {

// An untextured outline of n vertices drawn as one line strip, for debug drawing.
// Positions are used as given, without snapping. When n vertices cannot be allocated the
// program ends with the out-of-memory error and the shape holds none.
class Shape : public DrawItem {
public:
    explicit Shape(int vertex_count);

    void SetColor(const Color& color);
    void Draw(GraphicsDevice& device) override;
    const std::vector<Vertex>& GetVertices() const { return vertices_; }

protected:
    void SetPoint(int index, float x, float y);

private:
    std::vector<Vertex> vertices_;
};

// 16 chords around a circle from the point below the centre (+y), the 17th vertex closing it.
class ShapeCircle : public Shape {
public:
    ShapeCircle() : Shape(17) {}
    void QueueCircle(float cx, float cy, float radius);
};

// A narrow kite from a start point to an end point.
class ShapeArrowLine : public Shape {
public:
    ShapeArrowLine() : Shape(5) {}
    void SetArrow(float x0, float y0, float x1, float y1);
    void QueueArrow(float x0, float y0, float x1, float y1);
};

// A segment w thick on each side with pointed ends.
class ShapeSolidLine : public Shape {
public:
    ShapeSolidLine() : Shape(7) {}
    void SetLine(float x1, float y1, float x2, float y2, float w);
    void QueueLine(float x1, float y1, float x2, float y2, float w);
};

// A closed polygon of a fixed number of points. A count below 0, or one whose closing vertex
// would not fit an int, makes a polygon of no points.
class ShapePolygon : public Shape {
public:
    explicit ShapePolygon(int points);
    // Takes the first points of the list; with fewer, nothing is queued.
    void QueuePolygon(std::span<const Vec2> points);

private:
    int points_ = 0;
};

}  // namespace Tov
