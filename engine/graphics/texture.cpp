#include "engine/graphics/texture.h"

#include "engine/graphics/graphics.h"
#include "engine/graphics/graphics_device.h"
#include "engine/system/system.h"
#include "engine/core/text_format.h"
#include "platform/image_file.h"
#include "platform/regular_file.h"

#include <algorithm>

namespace {

// The most pixels any image format the decoder knows packs into one byte of file: deflate's
// limit of 1032 to 1 on PNG rows of 1-bit pixels. A header claiming more is a lie, and
// decoding it would cost seconds before failing.
constexpr std::uint64_t kMostPixelsPerFileByte = 1032 * 8;

void ApplyColorKey(std::vector<std::uint32_t>& pixels, std::uint32_t key)
{
    if (key != 0)
        std::replace(pixels.begin(), pixels.end(), key, std::uint32_t{0});
}

bool IsPlausibleSize(int width, int height, int max_side, std::size_t file_size)
{
    if (width <= 0 || height <= 0 || width > max_side || height > max_side)
        return false;
    const auto pixels = static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height);
    return pixels <= static_cast<std::uint64_t>(file_size) * kMostPixelsPerFileByte;
}

// The image of the file, when the device can make a texture of it.
bool ReadImage(const std::string& path, int max_side, platform::ImageArgb& image)
{
    std::string bytes;
    if (platform::ReadRegularFile(path, bytes) != platform::FileRead::kRead)
        return false;
    int width = 0;
    int height = 0;
    if (!platform::ReadImageSize(bytes, width, height) || !IsPlausibleSize(width, height, max_side, bytes.size()))
        return false;
    return platform::DecodeImage(bytes, image) && image.width == width && image.height == height;
}

}  // namespace

Texture::~Texture()
{
    Release();
}

bool Texture::Load(const std::string& path)
{
    Graphics* graphics = System::GetGraphics();
    if (!graphics || !graphics->GetDevice())
        return false;
    return Load(*graphics->GetDevice(), path);
}

bool Texture::Load(GraphicsDevice& device, const std::string& path)
{
    Release();
    device_ = &device;
    path_ = path.substr(0, Utf8CutLength(path.c_str(), std::min(path.size(), kPathLimit)));
    color_key_ = device.GetColorKey();
    return Reload();
}

bool Texture::Reload()
{
    Release();
    width_ = 0.0f;
    height_ = 0.0f;
    if (!device_)
        return false;
    platform::ImageArgb image;
    if (!ReadImage(path_, device_->MaxTextureSize(), image))
        return false;
    ApplyColorKey(image.pixels, color_key_);
    id_ = device_->CreateTexture(image.width, image.height, image.pixels.data());
    if (id_ == 0)
        return false;
    width_ = static_cast<float>(image.width);
    height_ = static_cast<float>(image.height);
    return true;
}

void Texture::Release()
{
    if (device_)
        device_->ForgetTexture(this);
    if (device_ && id_ != 0)
        device_->DestroyTexture(id_);
    id_ = 0;
}
