#include "engine/core/rect.h"

#include "engine/core/text_parse.h"

#include <cmath>

namespace {

// Adding +0 turns the -0 of a truncated small negative value into 0, as an int cast would.
float TruncateToWhole(float value)
{
    return std::trunc(value) + 0.0f;
}

}  // namespace

void Rect::AssignTruncated(const Rect& source)
{
    left = TruncateToWhole(source.left);
    top = TruncateToWhole(source.top);
    right = TruncateToWhole(source.right);
    bottom = TruncateToWhole(source.bottom);
}

Vec2 Rect::ClampPoint(const Vec2& point) const
{
    float y = point.y < top ? top : point.y > bottom ? bottom : point.y;
    float x = point.x < left ? left : point.x > right ? right : point.x;
    return Vec2(x, y);
}

Rect ParseRect(const std::string& text)
{
    float values[4] = {0, 0, 0, 0};
    ScanFloatList(text.c_str(), values, 4);
    return Rect(values[0], values[1], values[2], values[3]);
}
