/*
 * Collects quads with their textures into one draw item and replays them one strip at a time.
 */
#include "engine/graphics/quad_batch.h"

#include "engine/graphics/graphics_device.h"
#include "engine/graphics/texture.h"

namespace Tov {

void QuadBatch::Add(const Texture* texture, const std::array<Vertex, 4>& corners)
{
    vertices_.insert(vertices_.end(), corners.begin(), corners.end());
    textures_.push_back(texture);
}

void QuadBatch::Clear()
{
    vertices_.clear();
    textures_.clear();
}

// As a sprite draws its strip: a texture without a picture draws nothing.
void QuadBatch::Draw(GraphicsDevice& device)
{
    for (std::size_t quad = 0; quad < textures_.size(); ++quad) {
        const Texture* texture = textures_[quad];
        // A null texture is still sent; only a texture without a picture is skipped, and quad × 4
        // stays aligned with that quad's vertices.
        if (texture && !texture->HasPicture())
            continue;
        device.SetTexture(texture);
        device.Draw(platform::Primitive::TriangleStrip, &vertices_[quad * 4], 4);
    }
}

}  // namespace Tov
