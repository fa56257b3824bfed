#pragma once

#include "platform/draw_device.h"

#include <cstdint>
#include <string>

class GraphicsDevice;

// An image file on the graphics device. Load takes the device's colour key at that moment
// and keeps it for every Reload: a texel whose ARGB equals the key becomes 0, fully
// transparent (a key of 0 keys nothing; images without alpha read as alpha 255). Width and
// height are the image's own size in pixels; they stay 0 until an image was loaded, and a
// load or reload that fails leaves them 0. An image is refused before it is decoded when
// its header claims no pixel, a side over the device's limit, more pixels than the image
// budget (platform::kMaxImagePixels) or more than its file can hold; a texture the device
// cannot make fails the load. A load or reload on a device that fails writes one log line
// naming the file and the cause (missing, too large, cut short or broken, not enough memory,
// not made by the device).
class Texture {
public:
    static constexpr std::size_t kPathLimit = 255;

    Texture() = default;
    ~Texture();

    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // On the device of the running graphics manager, reached up through System::GetGraphics;
    // false without one.
    bool Load(const std::string& path);
    bool Load(GraphicsDevice& device, const std::string& path);
    // False, leaving the texture empty and logged, when the file cannot be read.
    bool Reload();
    // Frees the device's copy; the path and key stay for the next Reload.
    void Release();

    // Whether the device holds a picture of it to sample: not before a load, after a
    // failed one, or between Release and Reload.
    bool HasPicture() const { return id_ != 0; }
    platform::TextureId GetId() const { return id_; }
    float GetWidth() const { return width_; }
    float GetHeight() const { return height_; }
    const std::string& GetPath() const { return path_; }
    std::uint32_t GetColorKey() const { return color_key_; }

private:
    GraphicsDevice* device_ = nullptr;
    platform::TextureId id_ = 0;
    float width_ = 0.0f;
    float height_ = 0.0f;
    std::string path_;
    std::uint32_t color_key_ = 0;
};
