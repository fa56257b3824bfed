#pragma once

#include "engine/graphics/draw_item.h"
#include "engine/core/rect.h"
#include "engine/graphics/vertex.h"

class Texture;

namespace Tov {

// floor(v + 0.5) + 0.1, the sum rounded to float first: a corner on a texel-exact pixel.
float SnapToPixel(float v);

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
