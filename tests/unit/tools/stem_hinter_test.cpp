// The font maker's grid fitting, on outlines made of upright rectangles.
#include "tools/font_maker/stem_hinter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// The cases keep top as the smaller y and bottom as the larger, with stems ending on the baseline
// at y = 9.
struct Box {
    float left, top, right, bottom;
};

// Each box as its own contour, all turning the same way, as the face's outer contours do.
GlyphOutline OutlineOf(const std::vector<Box>& boxes)
{
    GlyphOutline outline;
    for (const Box& box : boxes) {
        // Five corners per box: the top-left corner is visited twice so that the contour ends
        // where it started.
        const float corners[][2] = {
            {box.left, box.top}, {box.right, box.top}, {box.right, box.bottom}, {box.left, box.bottom}, {box.left, box.top}};
        for (const auto& corner : corners) {
            OutlineStep step;
            // The corner is compared by address, so MOVE goes only to the first corner of each
            // box.
            step.kind = &corner == &corners[0] ? OutlineStep::MOVE : OutlineStep::LINE;
            step.x = corner[0];
            step.y = corner[1];
            outline.push_back(step);
        }
    }
    return outline;
}

// The inverse of OutlineOf: each MOVE starts a new box, and every following step widens it to the
// bounding box of its points. The outline must start with a MOVE, because a LINE step extends
// boxes.back().
std::vector<Box> BoxesOf(const GlyphOutline& outline)
{
    std::vector<Box> boxes;
    for (const OutlineStep& step : outline) {
        if (step.kind == OutlineStep::MOVE) {
            boxes.push_back({step.x, step.y, step.x, step.y});
            continue;
        }
        Box& box = boxes.back();
        // Taking min and max makes the result independent of the order of the corners.
        box = {std::min(box.left, step.x), std::min(box.top, step.y), std::max(box.right, step.x),
               std::max(box.bottom, step.y)};
    }
    return boxes;
}

TEST(StemHinter, MovesStemEdgesToWholePixels)
{
    // Widest stem 2.4 pixels, baseline at y = 9.
    struct Case {
        const char* what;
        std::vector<Box> boxes;
        std::vector<Box> fitted;
    };
    // Worked example for the first case: the left edge goes from 3.3 to 3 and the right edge from
    // 4.25 to 4, so the stem width of 0.95 becomes one whole pixel. In the last case the edges lie
    // 2.8 apart, more than 2.4, so they are not treated as a stem.
    const Case cases[] = {
        {"an upright stem straddling a pixel edge", {{3.3f, 2.2f, 4.25f, 9.0f}}, {{3.0f, 2.2f, 4.0f, 9.0f}}},
        {"a stem thinner than half a pixel takes one", {{5.1f, 2.0f, 5.5f, 9.0f}}, {{5.0f, 2.0f, 6.0f, 9.0f}}},
        {"a stem of 1.6 pixels takes two", {{2.3f, 2.0f, 3.9f, 9.0f}}, {{2.0f, 2.0f, 4.0f, 9.0f}}},
        {"a bar across, with the stem below it on the baseline; the bar's end moves with the stem",
         {{2.0f, 4.4f, 8.0f, 5.3f}, {2.0f, 5.3f, 2.9f, 9.0f}},
         {{2.0f, 4.0f, 8.1f, 5.0f}, {2.0f, 5.0f, 3.0f, 9.0f}}},
        {"a stem whose fit would touch the one before keeps its place",
         {{2.0f, 2.0f, 3.0f, 9.0f}, {3.55f, 2.0f, 4.3f, 9.0f}},
         {{2.0f, 2.0f, 3.0f, 9.0f}, {3.55f, 2.0f, 4.3f, 9.0f}}},
        {"a stem the fit leaves a pixel away from the one before moves",
         {{2.0f, 2.0f, 3.0f, 9.0f}, {3.6f, 2.0f, 4.6f, 9.0f}},
         {{2.0f, 2.0f, 3.0f, 9.0f}, {4.0f, 2.0f, 5.0f, 9.0f}}},
        {"edges farther apart than the widest stem stay", {{1.3f, 2.0f, 4.1f, 9.0f}}, {{1.3f, 2.0f, 4.1f, 9.0f}}},
    };
    // 2.4 is the widest stem in pixels; edges farther apart than this are left in place.
    const StemHinter hinter(2.4f);
    for (const Case& c : cases) {
        GlyphOutline outline = OutlineOf(c.boxes);
        // 9.0 is the baseline named in the cases.
        hinter.Fit(outline, 9.0f);
        const std::vector<Box> fitted = BoxesOf(outline);
        // ASSERT ends the whole test, so the loop below never indexes past either vector.
        ASSERT_EQ(fitted.size(), c.fitted.size()) << c.what;
        for (std::size_t i = 0; i < fitted.size(); ++i) {
            // The 1e-4 tolerance absorbs float rounding in the fitted positions.
            EXPECT_NEAR(fitted[i].left, c.fitted[i].left, 1e-4f) << c.what << ", box " << i << " left";
            EXPECT_NEAR(fitted[i].top, c.fitted[i].top, 1e-4f) << c.what << ", box " << i << " top";
            EXPECT_NEAR(fitted[i].right, c.fitted[i].right, 1e-4f) << c.what << ", box " << i << " right";
            EXPECT_NEAR(fitted[i].bottom, c.fitted[i].bottom, 1e-4f) << c.what << ", box " << i << " bottom";
        }
    }
}

}  // namespace
