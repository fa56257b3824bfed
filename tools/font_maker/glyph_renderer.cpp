#include "tools/font_maker/glyph_renderer.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "tools/font_maker/stem_hinter.h"

namespace {

// Outline points reach the rasteriser in 64ths of a pixel.
constexpr float kSubpixels = 64.0f;
// The widest stroke taken for a stem, as a share of the pixel size.
constexpr float kWidestStem = 0.2f;

stbtt_vertex_type Subpixels(float pixels) { return static_cast<stbtt_vertex_type>(std::lround(pixels * kSubpixels)); }

// Copies an outline point with its control points between the face's vertices and ours,
// which name them alike.
template <typename To, typename From, typename MapX, typename MapY>
void CopyPoints(To& to, const From& from, MapX map_x, MapY map_y)
{
    to.x = map_x(from.x);
    to.y = map_y(from.y);
    to.cx = map_x(from.cx);
    to.cy = map_y(from.cy);
    to.cx1 = map_x(from.cx1);
    to.cy1 = map_y(from.cy1);
}

std::vector<stbtt_vertex> Vertices(const GlyphOutline& outline)
{
    static constexpr unsigned char kKinds[] = {STBTT_vmove, STBTT_vline, STBTT_vcurve, STBTT_vcubic};
    std::vector<stbtt_vertex> vertices;
    vertices.reserve(outline.size());
    for (const OutlineStep& step : outline) {
        stbtt_vertex vertex{};
        vertex.type = kKinds[step.kind];
        CopyPoints(vertex, step, Subpixels, Subpixels);
        vertices.push_back(vertex);
    }
    return vertices;
}

}  // namespace

bool GlyphRenderer::Open(const std::string& path, int size)
{
    std::ifstream in(path, std::ios::binary);
    file_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (file_.empty() || !stbtt_InitFont(&info_, file_.data(), stbtt_GetFontOffsetForIndex(file_.data(), 0)))
        return false;
    size_ = size;
    scale_ = stbtt_ScaleForPixelHeight(&info_, static_cast<float>(size));
    int descent = 0;
    int gap = 0;
    stbtt_GetFontVMetrics(&info_, &ascent_, &descent, &gap);
    return true;
}

float GlyphRenderer::Advance(char32_t code) const
{
    int advance = 0;
    int bearing = 0;
    stbtt_GetCodepointHMetrics(&info_, static_cast<int>(code), &advance, &bearing);
    return static_cast<float>(advance) * scale_;
}

// The glyph's outline in pixels, y down, with its origin (pen and baseline) at the point given.
GlyphOutline GlyphRenderer::Outline(char32_t code, float origin_x, float origin_y) const
{
    stbtt_vertex* vertices = nullptr;
    const int count = stbtt_GetCodepointShape(&info_, static_cast<int>(code), &vertices);
    GlyphOutline outline;
    outline.reserve(static_cast<std::size_t>(std::max(count, 0)));
    auto x = [&](stbtt_vertex_type units) { return origin_x + static_cast<float>(units) * scale_; };
    auto y = [&](stbtt_vertex_type units) { return origin_y - static_cast<float>(units) * scale_; };
    for (int i = 0; i < count; ++i) {
        const stbtt_vertex& v = vertices[i];
        OutlineStep step;
        step.kind = v.type == STBTT_vmove    ? OutlineStep::MOVE
                    : v.type == STBTT_vline  ? OutlineStep::LINE
                    : v.type == STBTT_vcurve ? OutlineStep::QUADRATIC
                                             : OutlineStep::CUBIC;
        CopyPoints(step, v, x, y);
        outline.push_back(step);
    }
    stbtt_FreeShape(&info_, vertices);
    return outline;
}

void GlyphRenderer::Draw(char32_t code, float pen_x, int baseline, int clip_left, int clip_top, int clip_right,
                         int clip_bottom, std::vector<unsigned char>& coverage, int stride) const
{
    const int width = clip_right - clip_left;
    const int height = clip_bottom - clip_top;
    if (width <= 0 || height <= 0)
        return;
    // The glyph is rasterised into its clip box and a margin as wide around it, so ink that
    // reaches past the box is cut there and not folded back in.
    const int margin_x = width;
    const int margin_y = height;
    const int left = clip_left - margin_x;
    const int top = clip_top - margin_y;
    GlyphOutline outline = Outline(code, pen_x - static_cast<float>(left), static_cast<float>(baseline - top));
    if (outline.empty())
        return;
    StemHinter(kWidestStem * static_cast<float>(size_)).Fit(outline, static_cast<float>(baseline - top));
    std::vector<stbtt_vertex> vertices = Vertices(outline);

    const int box_width = width + 2 * margin_x;
    const int box_height = height + 2 * margin_y;
    std::vector<unsigned char> glyph(static_cast<std::size_t>(box_width * box_height));
    stbtt__bitmap bitmap{box_width, box_height, box_width, glyph.data()};
    stbtt_Rasterize(&bitmap, 0.35f, vertices.data(), static_cast<int>(vertices.size()), 1.0f / kSubpixels,
                    1.0f / kSubpixels, 0.0f, 0.0f, 0, 0, 0, nullptr);
    for (int gy = 0; gy < height; ++gy) {
        for (int gx = 0; gx < width; ++gx) {
            unsigned char& target = coverage[static_cast<std::size_t>((clip_top + gy) * stride + clip_left + gx)];
            const unsigned char value = glyph[static_cast<std::size_t>((margin_y + gy) * box_width + margin_x + gx)];
            target = std::max(target, value);
        }
    }
}
