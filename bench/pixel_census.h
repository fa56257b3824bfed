#pragma once

#include "tests/support/recording_draw_device.h"

#include <cstdint>
#include <string>
#include <vector>

// Where a drawn frame's pixels go: the recorded draws of one frame, rasterised the way the GL
// device does (pixel centres at whole positions, textures sampled nearest and repeated), in
// groups of one texture and one blend mode, the order of their first draw. For each group:
// the pixels its triangles cover, how many of them come out opaque (texel and vertex alpha
// both 255, drawn with a blend that then writes the source alone), how many are discarded
// (alpha 0), and how many of its pixels an opaque pixel drawn later covers again. For the
// frame: the clear's pixels that some opaque pixel covers. A measuring aid for the frame's
// fill, not a renderer: edges are taken inclusively, so covered counts run slightly high.
class PixelCensus {
public:
    struct Group {
        platform::TextureId texture = 0;
        int texture_width = 0;
        int texture_height = 0;
        platform::BlendFactor source = platform::BlendFactor::One;
        platform::BlendFactor destination = platform::BlendFactor::Zero;
        std::int64_t draws = 0;
        std::int64_t covered = 0;
        std::int64_t opaque = 0;
        std::int64_t discarded = 0;
        std::int64_t covered_later = 0;  // by an opaque pixel of a later draw
    };

    explicit PixelCensus(const platform::RecordingDrawDevice& device);

    const std::vector<Group>& Groups() const { return groups_; }
    std::int64_t ClearedUnderOpaque() const { return cleared_under_opaque_; }
    // One line per group and the totals, for a person to read.
    std::string Report() const;

private:
    void Rasterise(const platform::RecordingDrawDevice::Record& draw, int group,
                   const platform::RecordingDrawDevice::TextureRecord* texture);
    void Triangle(const platform::DrawVertex& a, const platform::DrawVertex& b, const platform::DrawVertex& c,
                  int group, const platform::RecordingDrawDevice::TextureRecord* texture, bool opaque_blend);
    int GroupOf(const platform::RecordingDrawDevice::Record& draw,
                const platform::RecordingDrawDevice::TextureRecord* texture);

    std::vector<Group> groups_;
    // At each pixel the groups of the fragments drawn since its last opaque one, and whether
    // it has had an opaque one.
    std::vector<std::vector<int>> since_opaque_;
    std::vector<bool> any_opaque_;
    std::int64_t cleared_under_opaque_ = 0;
};
