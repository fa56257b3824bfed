/*
 * Binds a sprite's texture and draws its vertices as one triangle strip, and maps a pixel
 * rectangle of the texture onto the four corners of a quad as texture coordinates. SetQuadUV gets
 * its divisors from TextureSize, which refuses a missing texture or one with a zero side, so no
 * division by zero happens.
 */
#include "engine/graphics/sprite.h"

#include "engine/graphics/graphics_device.h"
#include "engine/graphics/texture.h"

#include <cmath>

namespace Tov {

void Sprite::DrawStrip(GraphicsDevice& device, const Vertex* vertices, int count) const
{
    // A null texture still draws, from vertex colours alone; a texture that exists but holds no
    // picture skips the draw.
    if (texture_ && !texture_->HasPicture())
        return;
    device.SetTexture(texture_);
    device.Draw(platform::Primitive::TriangleStrip, vertices, count);
}

bool Sprite::TextureSize(float& width, float& height) const
{
    if (!texture_ || texture_->GetWidth() == 0 || texture_->GetHeight() == 0)
        return false;
    width = texture_->GetWidth();
    height = texture_->GetHeight();
    return true;
}

void Sprite::SetQuadUV(Vertex* quad, const Rect& rect) const
{
    float width = 0;
    float height = 0;
    // Without a size the quad's u and v stay as they were.
    if (!TextureSize(width, height))
        return;
    // For example, left 32 on a 128-pixel-wide texture gives u 0.25.
    const float left = rect.left / width;
    const float right = rect.right / width;
    const float top = rect.top / height;
    const float bottom = rect.bottom / height;
    quad[0].u = left;
    quad[0].v = top;
    quad[1].u = right;
    quad[1].v = top;
    quad[2].u = left;
    quad[2].v = bottom;
    quad[3].u = right;
    quad[3].v = bottom;
}

}  // namespace Tov
