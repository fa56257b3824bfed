#pragma once

#include "engine/graphics/draw_item.h"
#include "engine/graphics/vertex.h"

#include <array>
#include <cstddef>
#include <vector>

class Texture;

namespace Tov {

// Quads of one priority and blend mode that draw as one entry of the draw list, each on its
// own texture, in the order they were added: what the device is sent is exactly what
// queueing each quad as a sprite of its own, one right after another, would send. So a
// batch may stand for a run of consecutive entries of one priority and blend mode, which
// the stable sort by priority keeps together. Add copies the quad: the sprite it came from
// may change or go before the flush.
class QuadBatch : public DrawItem {
public:
    // Corners in strip order: top-left, top-right, bottom-left, bottom-right.
    void Add(const Texture* texture, const std::array<Vertex, 4>& corners);
    void Clear();
    std::size_t GetQuadCount() const { return textures_.size(); }

    void Draw(GraphicsDevice& device) override;

private:
    std::vector<Vertex> vertices_;  // four a quad
    std::vector<const Texture*> textures_;
};

}  // namespace Tov
