#include "platform/image_file.h"

#include <stb_image.h>

namespace platform {

bool DecodeImageFile(const std::string& path, ImageArgb& image)
{
    image = ImageArgb();
    int width = 0;
    int height = 0;
    int channels = 0;
    unsigned char* rgba = stbi_load(path.c_str(), &width, &height, &channels, 4);
    if (!rgba)
        return false;
    image.width = width;
    image.height = height;
    image.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    const unsigned char* texel = rgba;
    for (std::uint32_t& pixel : image.pixels) {
        pixel = static_cast<std::uint32_t>(texel[3]) << 24 | static_cast<std::uint32_t>(texel[0]) << 16 |
                static_cast<std::uint32_t>(texel[1]) << 8 | texel[2];
        texel += 4;
    }
    stbi_image_free(rgba);
    return true;
}

}  // namespace platform
