// What the GL device may spare of a quad, judged without a GL from its vertices and the
// alpha of its texture's texels.
#include "platform/quad_fill.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

using platform::JudgeQuad;
using platform::PackedVertex;
using platform::QuadFill;
using platform::TexelAlpha;

constexpr std::uint32_t O = 0xFFFFFFFF;  // opaque texel
constexpr std::uint32_t C = 0x00FFFFFF;  // clear texel

std::string Name(QuadFill fill)
{
    switch (fill) {
    case QuadFill::Hidden:
        return "hidden";
    case QuadFill::Opaque:
        return "opaque";
    case QuadFill::Blended:
        return "blended";
    }
    return "?";
}

// Pixels 0..1 of row 0 as sprites send them (edges nudged by the snapping), strip order,
// sampling u from..from + width and v from..from + height; corner alphas in strip order.
struct Corners {
    std::uint32_t top_left, top_right, bottom_left, bottom_right;
};
std::vector<PackedVertex> TwoPixels(float u, float u_width, float v, float v_height, Corners alpha)
{
    const auto at = [](float x, float y, float u, float v, std::uint32_t a) { return PackedVertex{x, y, u, v, a << 24 | 0xFFFFFF}; };
    return {at(-0.4f, -0.4f, u, v, alpha.top_left), at(1.6f, -0.4f, u + u_width, v, alpha.top_right),
            at(-0.4f, 0.6f, u, v + v_height, alpha.bottom_left), at(1.6f, 0.6f, u + u_width, v + v_height, alpha.bottom_right)};
}

constexpr Corners kOpaque{255, 255, 255, 255};

// A texture of 4 x 2 texels, sampled two texels at a time by two pixels of one row, with
// texture coordinates anywhere: the texture repeats, and the texels judged are the ones the
// repeat reaches, always inside the table.
TEST(QuadFill, TextureCoordinatesOutsideZeroToOneJudgeTheTexelsTheTextureRepeatsTo)
{
    const std::vector<std::uint32_t> texels = {O, O, C, C,   // row 0
                                               C, C, O, O};  // row 1
    const TexelAlpha table(4, 2, texels.data());
    struct Case {
        float u;
        float v;
        QuadFill expected;
    };
    const float kRow0 = 0.0f;
    const float kRow1 = 0.5f;
    const std::vector<Case> cases = {
        {0.0f, kRow0, QuadFill::Opaque},    {0.5f, kRow0, QuadFill::Hidden},
        {-0.5f, kRow0, QuadFill::Hidden},   {1.0f, kRow0, QuadFill::Opaque},
        {-1.5f, kRow0, QuadFill::Hidden},   {-4.0f, kRow0, QuadFill::Opaque},
        {2.5f, kRow0, QuadFill::Hidden},    {0.75f, kRow0, QuadFill::Blended},
        {-0.25f, kRow0, QuadFill::Blended}, {0.25f, kRow0, QuadFill::Blended},
        {0.0f, kRow1, QuadFill::Hidden},    {0.0f, -0.5f, QuadFill::Hidden},
        {0.0f, 1.0f, QuadFill::Opaque},     {0.5f, -1.5f, QuadFill::Opaque},
        {-0.5f, 3.5f, QuadFill::Opaque},    {-2.5f, -7.5f, QuadFill::Opaque},
        // too far out to count, or not a number: not judged by the texels
        {1e9f, kRow0, QuadFill::Blended},   {-1e9f, kRow0, QuadFill::Blended},
        {0.0f, std::numeric_limits<float>::quiet_NaN(), QuadFill::Blended},
    };
    for (const Case& c : cases) {
        const std::vector<PackedVertex> quad = TwoPixels(c.u, 0.5f, c.v, 0.5f, kOpaque);
        EXPECT_EQ(Name(JudgeQuad(quad.data(), &table)), Name(c.expected)) << "u " << c.u << ", v " << c.v;
    }
    // Sampled backwards (a mirrored sprite), across the texture's edge.
    const std::vector<PackedVertex> mirrored = TwoPixels(0.0f, -0.5f, 0.0f, 0.5f, kOpaque);
    EXPECT_EQ(Name(JudgeQuad(mirrored.data(), &table)), "hidden") << "texels -2 and -1 are 2 and 3";
}

// Vertex alphas, on opaque texels and on texels never measured (a texture too large for a
// table): the fragments' alpha is the texel's times the vertices' blend.
TEST(QuadFill, AQuadIsHiddenOnlyWhenEveryFragmentIsClearAndOpaqueOnlyOnMeasuredTexels)
{
    const TexelAlpha white(1, 1, &O);
    struct Case {
        const char* what;
        Corners alpha;
        const char* on_opaque_texels;
        const char* on_unmeasured_texels;
    };
    const std::vector<Case> cases = {
        {"all opaque", kOpaque, "opaque", "blended"},
        {"all clear", {0, 0, 0, 0}, "hidden", "hidden"},
        {"faded out on the right: a trail's tail", {255, 0, 255, 0}, "blended", "blended"},
        {"faded out at the bottom", {255, 255, 0, 0}, "blended", "blended"},
        {"one corner left", {0, 0, 0, 1}, "blended", "blended"},
        {"one corner faded", {255, 255, 255, 254}, "blended", "blended"},
    };
    for (const Case& c : cases) {
        const std::vector<PackedVertex> quad = TwoPixels(0, 1, 0, 1, c.alpha);
        EXPECT_EQ(Name(JudgeQuad(quad.data(), &white)), c.on_opaque_texels) << c.what;
        EXPECT_EQ(Name(JudgeQuad(quad.data(), nullptr)), c.on_unmeasured_texels) << c.what << ", unmeasured";
    }
}

}  // namespace
