#pragma once

#include "engine/graphics/draw_item.h"
#include "engine/core/rect.h"
#include "engine/graphics/vertex.h"

#include <cmath>
#include <cstdint>

class Texture;

namespace Tov {

// std::floor without the library call it compiles to on the baseline x86-64, inline
// because every corner of every sprite goes through it. Equal to std::floor for every
// float, NaN and infinities included; only a zero's sign may differ.
inline float FloorOfSnap(float v)
{
    if (!(std::fabs(v) < 8388608.0f))  // 2^23: from here on every float is whole
        return v;
    const float truncated = static_cast<float>(static_cast<std::int32_t>(v));
    return truncated > v ? truncated - 1.0f : truncated;
}

// floor(v + 0.5) + 0.1, the sum rounded to float first: a corner on a texel-exact pixel.
// (The + 0.1 erases the sign of a zero floor.)
inline float SnapToPixel(float v)
{
    const float sum = v + 0.5f;
    return FloorOfSnap(sum) + 0.1f;
}

// A drawable on one texture (none: its vertex colours alone). Texture coordinates are in
// texture pixels divided by the image's size; a texture without a size sets none. A sprite
// whose texture holds no picture (it never loaded, or its reload failed) draws nothing.
class Sprite : public DrawItem {
public:
    void SetTexture(const Texture* texture) { texture_ = texture; }
    const Texture* GetTexture() const { return texture_; }

protected:
    // Binds the texture (the device skips a rebind) and draws count - 2 triangles.
    void DrawStrip(GraphicsDevice& device, const Vertex* vertices, int count) const;
    // The corners of a quad in strip order: (left, top), (right, top), (left, bottom),
    // (right, bottom).
    void SetQuadUV(Vertex* quad, const Rect& rect) const;
    // The texture's size, or false when there is no texture or it has no size.
    bool TextureSize(float& width, float& height) const;

private:
    const Texture* texture_ = nullptr;
};

}  // namespace Tov
