#include "platform/quad_fill.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// How far the GL may move an edge or a pixel centre against our arithmetic: vertices are
// snapped to 1/256 of a pixel, and positions go through float on the way.
constexpr double kPixelMargin = 1.0 / 128;
// How far the texel coordinate of a sample may stray through float rounding (a few steps of
// a float near 2048), besides what the edge's move does.
constexpr double kTexelMargin = 1.0 / 512;

// Texel coordinates beyond this are not judged.
constexpr double kFarthestTexel = 1 << 20;

struct Interval {
    int first;
    int last;
};

// The indices first..last of a repeating row of size elements, as one or two runs inside it.
int Wrap(int first, int last, int size, Interval* runs)
{
    if (last - first + 1 >= size) {
        runs[0] = {0, size - 1};
        return 1;
    }
    const int start = ((first % size) + size) % size;
    const int end = start + (last - first);
    if (end < size) {
        runs[0] = {start, end};
        return 1;
    }
    runs[0] = {start, size - 1};
    runs[1] = {0, end - size};
    return 2;
}

std::uint32_t AlphaOf(std::uint32_t argb)
{
    return argb >> 24;
}

// A rectangle along the axes, its texture coordinates following its sides.
struct AxisQuad {
    double left, right, top, bottom;        // pixels
    double u_left, u_right, v_top, v_bottom;
};

// Corners 1 and 2 are the shared diagonal of the strip's two triangles, so they and corners
// 0 and 3 must be opposite corners.
bool ReadAxisQuad(const PackedVertex* c, AxisQuad& quad)
{
    const PackedVertex& a = c[1];
    const PackedVertex& b = c[2];
    if (a.x == b.x || a.y == b.y)
        return false;
    // Corner 0 shares x with one diagonal end and y with the other; corner 3 the other way.
    const bool zero_under_a = c[0].x == a.x && c[0].y == b.y && c[3].x == b.x && c[3].y == a.y;
    const bool zero_under_b = c[0].x == b.x && c[0].y == a.y && c[3].x == a.x && c[3].y == b.y;
    if (!zero_under_a && !zero_under_b)
        return false;
    const PackedVertex& same_x_as_a = zero_under_a ? c[0] : c[3];
    const PackedVertex& same_y_as_a = zero_under_a ? c[3] : c[0];
    if (same_x_as_a.u != a.u || same_y_as_a.v != a.v || same_x_as_a.v != b.v || same_y_as_a.u != b.u)
        return false;
    const bool a_left = a.x < b.x;
    const bool a_top = a.y < b.y;
    quad.left = a_left ? a.x : b.x;
    quad.right = a_left ? b.x : a.x;
    quad.u_left = a_left ? a.u : b.u;
    quad.u_right = a_left ? b.u : a.u;
    quad.top = a_top ? a.y : b.y;
    quad.bottom = a_top ? b.y : a.y;
    quad.v_top = a_top ? a.v : b.v;
    quad.v_bottom = a_top ? b.v : a.v;
    return true;
}

// The texels a side's pixel centres can sample: from near to far edge, coordinates along it
// running from near_coordinate to far_coordinate, over size texels. False when no centre lies
// inside.
bool SampledTexels(double near_edge, double far_edge, double near_coordinate, double far_coordinate, int size,
                   Interval& texels)
{
    const double first_centre = std::ceil(near_edge - kPixelMargin);
    const double last_centre = std::floor(far_edge + kPixelMargin);
    if (last_centre < first_centre)
        return false;
    const double per_pixel = (far_coordinate - near_coordinate) * size / (far_edge - near_edge);
    const auto texel_at = [&](double centre) { return (near_coordinate * size) + (centre - near_edge) * per_pixel; };
    const double margin = kTexelMargin + std::fabs(per_pixel) * kPixelMargin;
    const double low = std::min(texel_at(first_centre), texel_at(last_centre)) - margin;
    const double high = std::max(texel_at(first_centre), texel_at(last_centre)) + margin;
    // Also refuses NaN and coordinates too far out to count in ints.
    if (!(low > -kFarthestTexel && high < kFarthestTexel && high - low < kFarthestTexel))
        return false;
    texels = {static_cast<int>(std::floor(low)), static_cast<int>(std::floor(high))};
    return true;
}

}  // namespace

TexelAlpha::TexelAlpha(int width, int height, const std::uint32_t* argb)
    : width_(width), height_(height),
      not_opaque_(static_cast<std::size_t>(width + 1) * (height + 1), 0),
      not_clear_(not_opaque_.size(), 0)
{
    const std::size_t stride = static_cast<std::size_t>(width) + 1;
    for (int y = 0; y < height; ++y) {
        std::uint32_t row_not_opaque = 0;
        std::uint32_t row_not_clear = 0;
        for (int x = 0; x < width; ++x) {
            const std::uint32_t alpha = AlphaOf(argb[static_cast<std::size_t>(y) * width + x]);
            row_not_opaque += alpha != 255 ? 1 : 0;
            row_not_clear += alpha != 0 ? 1 : 0;
            const std::size_t at = (y + 1) * stride + x + 1;
            not_opaque_[at] = not_opaque_[at - stride] + row_not_opaque;
            not_clear_[at] = not_clear_[at - stride] + row_not_clear;
        }
    }
}

std::uint32_t TexelAlpha::Sum(const std::vector<std::uint32_t>& table, int left, int top, int right, int bottom) const
{
    const std::size_t stride = static_cast<std::size_t>(width_) + 1;
    const auto at = [&](int x, int y) { return table[static_cast<std::size_t>(y) * stride + x]; };
    return at(right + 1, bottom + 1) - at(left, bottom + 1) - at(right + 1, top) + at(left, top);
}

TexelAlpha::Kind TexelAlpha::KindInside(int left, int top, int right, int bottom) const
{
    if (Sum(not_opaque_, left, top, right, bottom) == 0)
        return Kind::Opaque;
    if (Sum(not_clear_, left, top, right, bottom) == 0)
        return Kind::Clear;
    return Kind::Mixed;
}

TexelAlpha::Kind TexelAlpha::KindOf(int first_column, int first_row, int last_column, int last_row) const
{
    Interval columns[2];
    Interval rows[2];
    const int column_runs = Wrap(first_column, last_column, width_, columns);
    const int row_runs = Wrap(first_row, last_row, height_, rows);
    bool all_opaque = true;
    bool all_clear = true;
    for (int c = 0; c < column_runs; ++c) {
        for (int r = 0; r < row_runs; ++r) {
            const Kind kind = KindInside(columns[c].first, rows[r].first, columns[c].last, rows[r].last);
            all_opaque = all_opaque && kind == Kind::Opaque;
            all_clear = all_clear && kind == Kind::Clear;
        }
    }
    return all_opaque ? Kind::Opaque : all_clear ? Kind::Clear : Kind::Mixed;
}

QuadFill JudgeQuad(const PackedVertex* corners, const TexelAlpha* texels)
{
    std::uint32_t lowest = 255;
    std::uint32_t highest = 0;
    for (int i = 0; i < 4; ++i) {
        lowest = std::min(lowest, AlphaOf(corners[i].argb));
        highest = std::max(highest, AlphaOf(corners[i].argb));
    }
    if (highest == 0)
        return QuadFill::Hidden;
    // Texels never measured may be clear or not: only the vertices' alpha 0 is certain.
    if (!texels)
        return QuadFill::Blended;
    AxisQuad quad;
    Interval columns;
    Interval rows;
    if (!ReadAxisQuad(corners, quad) ||
        !SampledTexels(quad.left, quad.right, quad.u_left, quad.u_right, texels->Width(), columns) ||
        !SampledTexels(quad.top, quad.bottom, quad.v_top, quad.v_bottom, texels->Height(), rows))
        return QuadFill::Blended;
    switch (texels->KindOf(columns.first, rows.first, columns.last, rows.last)) {
    case TexelAlpha::Kind::Clear:
        return QuadFill::Hidden;
    case TexelAlpha::Kind::Opaque:
        return lowest == 255 ? QuadFill::Opaque : QuadFill::Blended;
    case TexelAlpha::Kind::Mixed:
        break;
    }
    return QuadFill::Blended;
}

PixelBox SurelyCovered(const PackedVertex* corners)
{
    AxisQuad quad;
    PixelBox box;
    if (!ReadAxisQuad(corners, quad))
        return box;
    const auto inside = [](double low, double high, int& first, int& last) {
        const double from = std::ceil(low + kPixelMargin);
        const double to = std::floor(high - kPixelMargin);
        if (!(from <= to) || from < -1e6 || to > 1e6)
            return false;
        first = static_cast<int>(from);
        last = static_cast<int>(to);
        return true;
    };
    PixelBox found;
    if (inside(quad.left, quad.right, found.left, found.right) && inside(quad.top, quad.bottom, found.top, found.bottom))
        box = found;
    return box;
}

bool CoverPicture(const std::vector<PixelBox>& boxes, int width, int height)
{
    // Rows change what covers them only where a box begins or ends: one row per band.
    std::vector<int> bands = {0};
    for (const PixelBox& box : boxes) {
        if (box.right < box.left)
            continue;
        if (box.top > 0 && box.top < height)
            bands.push_back(box.top);
        if (box.bottom + 1 > 0 && box.bottom + 1 < height)
            bands.push_back(box.bottom + 1);
    }
    std::vector<Interval> spans;
    for (int row : bands) {
        spans.clear();
        for (const PixelBox& box : boxes) {
            if (box.right >= box.left && box.top <= row && row <= box.bottom)
                spans.push_back({box.left, box.right});
        }
        std::sort(spans.begin(), spans.end(), [](const Interval& a, const Interval& b) { return a.first < b.first; });
        int covered_to = -1;  // every column up to this one is covered
        for (const Interval& span : spans) {
            if (span.first > covered_to + 1)
                break;
            covered_to = std::max(covered_to, span.last);
        }
        if (covered_to < width - 1)
            return false;
    }
    return true;
}

}  // namespace platform
