/*
 * Turns an image file into a texture on a graphics device. Load records the device, the path and
 * the device's colour key at that moment, then calls Reload, which decodes the file, clears keyed
 * texels and creates the device texture. Reload and Load both call Release first, so a Texture
 * holds at most one device texture at a time. Failures are logged through LogTextureFailure, which
 * returns false so that callers can return its result directly.
 */
#include "engine/graphics/texture.h"

#include "engine/core/log.h"
#include "engine/core/text_format.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/graphics_device.h"
#include "engine/system/system.h"
#include "platform/image_file.h"

#include <algorithm>

namespace {

void ApplyColorKey(platform::PixelBuffer& pixels, std::uint32_t key)
{
    if (key != 0)
        std::replace(pixels.begin(), pixels.end(), key, std::uint32_t{0});
}

bool LogTextureFailure(const std::string& path, const char* cause)
{
    Log::Write("×テクスチャ読み込み失敗 [%s]: %s", path.c_str(), cause);
    return false;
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
    // The path is cut to the length Utf8CutLength gives for at most kPathLimit bytes.
    path_ = path.substr(0, Utf8CutLength(path.c_str(), std::min(path.size(), kPathLimit)));
    color_key_ = device.GetColorKey();
    return Reload();
}

bool Texture::Reload()
{
    Release();
    // The size is zeroed before any early return, so every failure leaves width and height at 0.
    width_ = 0.0f;
    height_ = 0.0f;
    if (!device_)
        return false;
    platform::ImageArgb image;
    // The device's size limit goes to the loader, which refuses an oversized image before decoding
    // it.
    const platform::ImageLoad loaded = platform::LoadImageFile(path_, device_->MaxTextureSize(), image);
    if (loaded != platform::ImageLoad::kDecoded)
        return LogTextureFailure(path_, platform::DescribeImageLoad(loaded));
    ApplyColorKey(image.pixels, color_key_);
    id_ = device_->CreateTexture(image.width, image.height, image.pixels.data());
    if (id_ == 0)
        return LogTextureFailure(path_, "the graphics device cannot make it");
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
    // With id_ 0, HasPicture is false, and a second Release does not destroy the texture again.
    id_ = 0;
}
