#include "engine/graphics/sprite.h"

#include "engine/graphics/graphics_device.h"
#include "engine/graphics/texture.h"

#include <cmath>
#include <cstdint>

namespace Tov {

namespace {

// std::floor without the library call it compiles to on the baseline x86-64 (every sprite
// corner goes through here). Equal to std::floor for every float, NaN and infinities
// included; a zero's sign may differ, which the snap's + 0.1 erases.
float FloorOfSnap(float v)
{
    if (!(std::fabs(v) < 8388608.0f))  // 2^23: from here on every float is whole
        return v;
    const float truncated = static_cast<float>(static_cast<std::int32_t>(v));
    return truncated > v ? truncated - 1.0f : truncated;
}

}  // namespace

float SnapToPixel(float v)
{
    const float sum = v + 0.5f;
    return FloorOfSnap(sum) + 0.1f;
}

void Sprite::DrawStrip(GraphicsDevice& device, const Vertex* vertices, int count) const
{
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
    if (!TextureSize(width, height))
        return;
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
