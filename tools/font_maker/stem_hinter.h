#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "tools/font_maker/glyph_outline.h"

// Fits a glyph outline to the pixel grid, one axis after the other. A stem is a pair of
// facing edges no wider apart than the widest stem: straight edges, or the flat sides of a
// round stroke where its tangent runs along the axis. Both edges of a stem move to whole
// pixels, the stem at least one pixel wide and at most half a pixel off its centre; every
// other point moves with its neighbouring stems, linearly between them, so the outline
// keeps its order. A stem whose fitted place would touch or cross the one before it keeps
// the place its neighbours give it. The baseline, a whole pixel row, stays where it is, so
// letters whose only bar lies above it keep their feet on it. Without this, a stem thinner
// than two pixels that straddles a pixel boundary covers neither pixel enough to be drawn.
class StemHinter {
public:
    explicit StemHinter(float widest_stem) : widest_stem_(widest_stem) {}

    // The baseline is the row y = baseline.
    void Fit(GlyphOutline& outline, float baseline) const;

private:
    // An edge along y at x = at, from y = from to y = to, followed upwards (-1) or
    // downwards (+1).
    struct Edge {
        float at;
        float from;
        float to;
        int direction;
    };
    struct Stem {
        float low;
        float high;
        float fitted_low;
        float fitted_high;
    };

    // Fits along x; a line given as fixed stays in its place unless a stem's fit crosses it.
    void FitColumns(GlyphOutline& outline, std::optional<float> fixed) const;
    static std::vector<Edge> ColumnEdges(const GlyphOutline& outline);
    std::vector<Stem> PairedStems(const std::vector<Edge>& edges, int low_side_direction) const;
    static std::vector<Stem> OrderedStems(std::vector<Stem> stems);
    // Where each stem edge goes, (from, to), ascending in both.
    using Anchors = std::vector<std::pair<float, float>>;
    static Anchors AnchorsOf(const std::vector<Stem>& stems, std::optional<float> fixed);
    static float Moved(float x, const Anchors& anchors);

    float widest_stem_;
};
