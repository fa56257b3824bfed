/*
 * Rasterises one frame's recorded triangle-strip draws in software to count, for each group of one
 * texture and one blend, what happens to the pixels it touches. The constructor walks the device's
 * records in order. For each draw it finds or makes that draw's group, then splits the strip into
 * triangles and tests each pixel centre in the triangle's on-screen box by barycentric weights.
 * Each pixel keeps the groups drawn on it since its last opaque fragment; a new opaque fragment
 * charges each of those `covered_later` and empties the list. Report prints the groups and their
 * totals.
 */
#include "bench/pixel_census.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

using platform::BlendFactor;
using platform::DrawDevice;
using platform::DrawVertex;
using platform::RecordingDrawDevice;

constexpr int kWidth = DrawDevice::kWidth;
constexpr int kHeight = DrawDevice::kHeight;

// Blends that write the source alone where its alpha is 1.
bool WritesSourceWhenOpaque(BlendFactor source, BlendFactor destination)
{
    // Source factor One or SrcAlpha both pass the source whole at alpha 1, and destination Zero or
    // InvSrcAlpha both drop the destination there; so SrcAlpha,InvSrcAlpha at alpha 255 writes the
    // source alone.
    const bool source_whole = source == BlendFactor::One || source == BlendFactor::SrcAlpha;
    const bool destination_gone = destination == BlendFactor::Zero || destination == BlendFactor::InvSrcAlpha;
    return source_whole && destination_gone;
}

const char* FactorName(BlendFactor factor)
{
    switch (factor) {
    case BlendFactor::Zero:
        return "0";
    case BlendFactor::One:
        return "1";
    case BlendFactor::SrcAlpha:
        return "sa";
    case BlendFactor::InvSrcAlpha:
        return "1-sa";
    case BlendFactor::SrcColor:
        return "sc";
    case BlendFactor::InvSrcColor:
        return "1-sc";
    case BlendFactor::InvDestColor:
        return "1-dc";
    }
    return "?";
}

// Twice the signed area of triangle a, b, p, whose sign tells the side of a→b that p is on;
// a(0,0), b(1,0), p(0,1) gives 1.
float Edge(float ax, float ay, float bx, float by, float px, float py)
{
    return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
}

int TexelAlpha(const RecordingDrawDevice::TextureRecord* texture, float u, float v)
{
    // An untextured draw samples as fully opaque, so its vertex alpha alone decides.
    if (texture == nullptr)
        return 255;
    // Repeat wrapping that stays in [0, size) for negative coordinates too: u = -0.25 with size 8
    // floors to -2, and (-2 % 8 + 8) % 8 is 6; u = 1.0 gives 8 % 8 = 0.
    const auto wrap = [](float coordinate, int size) {
        const int texel = static_cast<int>(std::floor(coordinate * static_cast<float>(size)));
        return ((texel % size) + size) % size;
    };
    const int x = wrap(u, texture->width);
    const int y = wrap(v, texture->height);
    // Rows are stored one after another, and alpha is the top byte of the ARGB texel.
    return static_cast<int>(texture->argb[static_cast<std::size_t>(y) * texture->width + x] >> 24);
}

}  // namespace

// `any_opaque_` takes its size from `since_opaque_`, which the header declares first, so it is
// built first.
PixelCensus::PixelCensus(const RecordingDrawDevice& device)
    : since_opaque_(static_cast<std::size_t>(kWidth) * kHeight), any_opaque_(since_opaque_.size(), false)
{
    for (const RecordingDrawDevice::Record& record : device.records) {
        // Records other than triangle-strip draws are left out of every count.
        if (record.call != RecordingDrawDevice::Call::Draw || record.primitive != platform::Primitive::TriangleStrip)
            continue;
        // Texture ids are 1-based into the device's textures; 0 or an id past the end counts as
        // untextured.
        const RecordingDrawDevice::TextureRecord* texture =
            record.texture == 0 || record.texture > device.textures.size() ? nullptr : &device.textures[record.texture - 1];
        const int group = GroupOf(record, texture);
        ++groups_[static_cast<std::size_t>(group)].draws;
        Rasterise(record, group, texture);
    }
    // Pixels that got at least one opaque fragment, all of which would otherwise show the clear.
    cleared_under_opaque_ = std::count(any_opaque_.begin(), any_opaque_.end(), true);
}

int PixelCensus::GroupOf(const RecordingDrawDevice::Record& draw, const RecordingDrawDevice::TextureRecord* texture)
{
    // Linear search, so groups stay in the order of their first draw.
    for (std::size_t i = 0; i < groups_.size(); ++i) {
        const Group& group = groups_[i];
        if (group.texture == draw.texture && group.source == draw.source && group.destination == draw.destination)
            return static_cast<int>(i);
    }
    Group group;
    group.texture = draw.texture;
    group.texture_width = texture ? texture->width : 0;
    group.texture_height = texture ? texture->height : 0;
    group.source = draw.source;
    group.destination = draw.destination;
    groups_.push_back(group);
    return static_cast<int>(groups_.size() - 1);
}

void PixelCensus::Rasterise(const RecordingDrawDevice::Record& draw, int group,
                            const RecordingDrawDevice::TextureRecord* texture)
{
    const bool opaque_blend = WritesSourceWhenOpaque(draw.source, draw.destination);
    // A strip of n vertices makes n - 2 triangles of consecutive vertices; `i + 2 < size` yields
    // none below 3 without unsigned underflow.
    for (std::size_t i = 0; i + 2 < draw.vertices.size(); ++i)
        Triangle(draw.vertices[i], draw.vertices[i + 1], draw.vertices[i + 2], group, texture, opaque_blend);
}

void PixelCensus::Triangle(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c, int group,
                           const RecordingDrawDevice::TextureRecord* texture, bool opaque_blend)
{
    const float area = Edge(a.x, a.y, b.x, b.y, c.x, c.y);
    // A zero-area triangle covers nothing and would divide by zero below.
    if (area == 0)
        return;
    // Pixel centres sit at whole positions, so x from 2.3 to 5.7 tests columns 3 to 5, clipped to
    // the screen.
    const int left = std::max(0, static_cast<int>(std::ceil(std::min({a.x, b.x, c.x}))));
    const int right = std::min(kWidth - 1, static_cast<int>(std::floor(std::max({a.x, b.x, c.x}))));
    const int top = std::max(0, static_cast<int>(std::ceil(std::min({a.y, b.y, c.y}))));
    const int bottom = std::min(kHeight - 1, static_cast<int>(std::floor(std::max({a.y, b.y, c.y}))));
    const float alpha_a = static_cast<float>(a.argb >> 24);
    const float alpha_b = static_cast<float>(b.argb >> 24);
    const float alpha_c = static_cast<float>(c.argb >> 24);
    Group& counts = groups_[static_cast<std::size_t>(group)];
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            const float px = static_cast<float>(x);
            const float py = static_cast<float>(y);
            // Dividing by the signed area makes weights positive inside for either winding, which
            // alternates along a strip.
            const float wa = Edge(b.x, b.y, c.x, c.y, px, py) / area;
            const float wb = Edge(c.x, c.y, a.x, a.y, px, py) / area;
            const float wc = 1.0f - wa - wb;
            if (wa < 0 || wb < 0 || wc < 0)
                continue;
            ++counts.covered;
            const float u = wa * a.u + wb * b.u + wc * c.u;
            const float v = wa * a.v + wb * b.v + wc * c.v;
            const float vertex_alpha = wa * alpha_a + wb * alpha_b + wc * alpha_c;
            // Alpha on the 0–255 scale: vertex alpha 255 with texel alpha 128 gives 128.
            const float alpha = vertex_alpha * static_cast<float>(TexelAlpha(texture, u, v)) / 255.0f;
            // Below 0.5 the alpha rounds to 0.
            if (alpha < 0.5f) {
                ++counts.discarded;
                continue;
            }
            std::vector<int>& under = since_opaque_[static_cast<std::size_t>(y) * kWidth + x];
            // At 254.5 or more the alpha rounds to 255.
            const bool opaque = opaque_blend && alpha >= 254.5f;
            if (opaque) {
                ++counts.opaque;
                // Each fragment drawn since the last opaque one is hidden by this one, counted
                // once per fragment.
                for (int covered : under)
                    ++groups_[static_cast<std::size_t>(covered)].covered_later;
                under.clear();
                any_opaque_[static_cast<std::size_t>(y) * kWidth + x] = true;
            }
            // The opaque fragment itself is kept too, so a later opaque one counts it as covered.
            under.push_back(group);
        }
    }
}

std::string PixelCensus::Report() const
{
    std::string report = "  texture   size       blend      draws    covered     opaque  discarded  covered_later\n";
    Group total;
    char line[160];
    for (const Group& group : groups_) {
        const std::string size = std::to_string(group.texture_width) + "x" + std::to_string(group.texture_height);
        const std::string blend = std::string(FactorName(group.source)) + "," + FactorName(group.destination);
        std::snprintf(line, sizeof line, "  %7u   %-9s  %-9s %6lld %10lld %10lld %10lld %14lld\n", group.texture,
                      size.c_str(), blend.c_str(), static_cast<long long>(group.draws),
                      static_cast<long long>(group.covered), static_cast<long long>(group.opaque),
                      static_cast<long long>(group.discarded), static_cast<long long>(group.covered_later));
        report += line;
        total.draws += group.draws;
        total.covered += group.covered;
        total.opaque += group.opaque;
        total.discarded += group.discarded;
        total.covered_later += group.covered_later;
    }
    // The totals line also gives the picture's pixel count, so the covered and opaque totals can
    // be compared with it.
    std::snprintf(line, sizeof line,
                  "  all                             %6lld %10lld %10lld %10lld %14lld  (the picture %d; cleared "
                  "pixels an opaque one covers %lld)\n",
                  static_cast<long long>(total.draws), static_cast<long long>(total.covered),
                  static_cast<long long>(total.opaque), static_cast<long long>(total.discarded),
                  static_cast<long long>(total.covered_later), kWidth * kHeight,
                  static_cast<long long>(cleared_under_opaque_));
    report += line;
    return report;
}
