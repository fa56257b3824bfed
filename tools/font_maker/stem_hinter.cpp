#include "tools/font_maker/stem_hinter.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Shorter edges are corners and curve ends, not the sides of a stroke.
constexpr float kShortestEdge = 0.5f;
// How far off the axis a straight edge, or a curve's tangent at its end, may lean.
constexpr float kLean = 0.02f;
// The least overlap of two facing edges that makes them one stroke.
constexpr float kLeastOverlap = 0.1f;

float RoundHalfUp(float value) { return std::floor(value + 0.5f); }

int DirectionOf(float delta) { return delta > 0.0f ? 1 : -1; }

bool Upright(float dx, float dy) { return std::fabs(dy) >= kShortestEdge * 0.5f && std::fabs(dx) <= kLean * std::fabs(dy); }

// Twice the signed area of the outline's polygon of end points: its sign tells on which side
// of its edges the ink lies, for a face whose contours all turn the same way around ink.
float SignedArea(const GlyphOutline& outline)
{
    float area = 0.0f;
    float start_x = 0.0f, start_y = 0.0f, x = 0.0f, y = 0.0f;
    for (const OutlineStep& step : outline) {
        if (step.kind == OutlineStep::MOVE) {
            area += x * start_y - start_x * y;
            start_x = x = step.x;
            start_y = y = step.y;
            continue;
        }
        area += x * step.y - step.x * y;
        x = step.x;
        y = step.y;
    }
    return area + x * start_y - start_x * y;
}

// The first anchor whose place lies past x.
template <typename Anchors>
auto FirstAfter(Anchors& anchors, float x)
{
    return std::upper_bound(anchors.begin(), anchors.end(), x,
                            [](float value, const std::pair<float, float>& anchor) { return value < anchor.first; });
}

void SwapAxes(GlyphOutline& outline)
{
    for (OutlineStep& step : outline) {
        std::swap(step.x, step.y);
        std::swap(step.cx, step.cy);
        std::swap(step.cx1, step.cy1);
    }
}

}  // namespace

void StemHinter::Fit(GlyphOutline& outline, float baseline) const
{
    FitColumns(outline, std::nullopt);
    SwapAxes(outline);
    FitColumns(outline, baseline);
    SwapAxes(outline);
}

void StemHinter::FitColumns(GlyphOutline& outline, std::optional<float> fixed) const
{
    // With a negative area, the edge that has the ink on its right runs downwards.
    const int low_side_direction = SignedArea(outline) < 0.0f ? 1 : -1;
    const std::vector<Stem> stems = OrderedStems(PairedStems(ColumnEdges(outline), low_side_direction));
    if (stems.empty())
        return;
    const Anchors anchors = AnchorsOf(stems, fixed);
    for (OutlineStep& step : outline) {
        step.x = Moved(step.x, anchors);
        step.cx = Moved(step.cx, anchors);
        step.cx1 = Moved(step.cx1, anchors);
    }
}

std::vector<StemHinter::Edge> StemHinter::ColumnEdges(const GlyphOutline& outline)
{
    std::vector<Edge> edges;
    auto add = [&edges](float at, float y0, float y1) {
        if (std::fabs(y1 - y0) >= kShortestEdge * 0.5f)
            edges.push_back({at, std::min(y0, y1), std::max(y0, y1), DirectionOf(y1 - y0)});
    };
    float x = 0.0f, y = 0.0f;
    for (const OutlineStep& step : outline) {
        if (step.kind == OutlineStep::LINE && std::fabs(step.y - y) >= kShortestEdge && Upright(step.x - x, step.y - y))
            add((x + step.x) * 0.5f, y, step.y);
        if (step.kind == OutlineStep::QUADRATIC || step.kind == OutlineStep::CUBIC) {
            // A round stroke's side: where the curve leaves or arrives running along y.
            const float last_cx = step.kind == OutlineStep::CUBIC ? step.cx1 : step.cx;
            const float last_cy = step.kind == OutlineStep::CUBIC ? step.cy1 : step.cy;
            if (Upright(step.cx - x, step.cy - y))
                add(x, y, step.cy);
            if (Upright(step.x - last_cx, step.y - last_cy))
                add(step.x, last_cy, step.y);
        }
        x = step.x;
        y = step.y;
    }
    return edges;
}

std::vector<StemHinter::Stem> StemHinter::PairedStems(const std::vector<Edge>& edges, int low_side_direction) const
{
    struct Pair {
        float width;
        std::size_t low;
        std::size_t high;
    };
    std::vector<Pair> pairs;
    for (std::size_t low = 0; low < edges.size(); ++low) {
        if (edges[low].direction != low_side_direction)
            continue;
        for (std::size_t high = 0; high < edges.size(); ++high) {
            const float width = edges[high].at - edges[low].at;
            const float overlap = std::min(edges[low].to, edges[high].to) - std::max(edges[low].from, edges[high].from);
            if (edges[high].direction != low_side_direction && width > 0.0f && width <= widest_stem_ &&
                overlap >= kLeastOverlap)
                pairs.push_back({width, low, high});
        }
    }
    // The narrowest pairs first: the two sides of a stroke lie closer than a stroke and the
    // counter beside it.
    std::stable_sort(pairs.begin(), pairs.end(), [](const Pair& a, const Pair& b) { return a.width < b.width; });
    std::vector<bool> used(edges.size(), false);
    std::vector<Stem> stems;
    for (const Pair& pair : pairs) {
        if (used[pair.low] || used[pair.high])
            continue;
        used[pair.low] = used[pair.high] = true;
        const float low = edges[pair.low].at;
        const float high = edges[pair.high].at;
        const float width = std::max(1.0f, RoundHalfUp(high - low));
        const float fitted_low = RoundHalfUp((low + high - width) * 0.5f);
        stems.push_back({low, high, fitted_low, fitted_low + width});
    }
    return stems;
}

std::vector<StemHinter::Stem> StemHinter::OrderedStems(std::vector<Stem> stems)
{
    std::stable_sort(stems.begin(), stems.end(), [](const Stem& a, const Stem& b) { return a.low < b.low; });
    std::vector<Stem> kept;
    for (const Stem& stem : stems) {
        if (!kept.empty()) {
            const Stem& before = kept.back();
            // Strokes that were apart stay at least a pixel apart.
            const float least_gap = stem.low - before.high >= 0.5f ? 1.0f : 0.0f;
            if (stem.low < before.high || stem.fitted_low < before.fitted_high + least_gap)
                continue;
        }
        kept.push_back(stem);
    }
    return kept;
}

StemHinter::Anchors StemHinter::AnchorsOf(const std::vector<Stem>& stems, std::optional<float> fixed)
{
    Anchors anchors;
    for (const Stem& stem : stems) {
        anchors.emplace_back(stem.low, stem.fitted_low);
        anchors.emplace_back(stem.high, stem.fitted_high);
    }
    if (!fixed)
        return anchors;
    const auto after = FirstAfter(anchors, *fixed);
    const bool after_the_one_before = after == anchors.begin() || (after - 1)->second <= *fixed;
    const bool before_the_one_after = after == anchors.end() || after->second >= *fixed;
    if (after_the_one_before && before_the_one_after)
        anchors.insert(after, {*fixed, *fixed});
    return anchors;
}

float StemHinter::Moved(float x, const Anchors& fixed)
{
    if (x <= fixed.front().first)
        return x + fixed.front().second - fixed.front().first;
    if (x >= fixed.back().first)
        return x + fixed.back().second - fixed.back().first;
    const auto after = FirstAfter(fixed, x);
    const auto before = after - 1;
    const float span = after->first - before->first;
    if (span <= 0.0f)
        return before->second;
    return before->second + (x - before->first) * (after->second - before->second) / span;
}
