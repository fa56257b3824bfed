#pragma once

#include "engine/graphics/blend_mode.h"
#include "platform/draw_device.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Graphics;
class Texture;

namespace platform {
class FrameClock;
}

namespace Tov {
class DeviceWindow;
}

// The drawing device of the game window: its screen formats, the blend mode and texture
// last sent, the clear colour, the colour key for textures being loaded, and screenshots.
//
// Blend factors and texture bindings go to the device only when they change. A fresh or
// reset device holds no remembered blend mode or texture, so whatever is set first is sent
// (the device itself then blends One, Zero). Modes outside 0..5 send nothing but are
// remembered. A present that finds the device lost tests it up to 100 times, 100 ms apart,
// and resets it through the graphics manager once it can be reset.
//
// A snapshot of the presented picture (Print Screen) waits for the next present and is read
// just before it: a device that draws straight into the window holds no picture between
// frames. It shows what the game had queued when it asked; the file is named at that time.
class GraphicsDevice {
public:
    static constexpr int kLostTries = 100;
    static constexpr std::uint32_t kLostSleepMilliseconds = 100;
    static constexpr int kNoBlendMode = -1;

    GraphicsDevice(Graphics& owner, platform::FrameClock& clock);
    ~GraphicsDevice();

    GraphicsDevice(const GraphicsDevice&) = delete;
    GraphicsDevice& operator=(const GraphicsDevice&) = delete;

    // Takes the device the platform made for the window (null: it could not be made).
    bool Init(Tov::DeviceWindow& window, std::unique_ptr<platform::DrawDevice> device);
    bool BeginFrame();
    bool EndFrame();
    void Reset();

    // Called for every item drawn, so the unchanged case stays inline.
    void SetBlendMode(BLEND_MODE mode)
    {
        if (mode != blend_mode_ && device_)
            SendBlendMode(mode);
    }
    void SetTexture(const Texture* texture)
    {
        if (texture != bound_texture_ && device_)
            SendTexture(texture);
    }
    void Draw(platform::Primitive primitive, const void* vertices, int count)
    {
        if (device_)
            device_->Draw(primitive, vertices, count);
    }

    const platform::ScreenFormat& CurrentMode() const;
    bool HasFullScreenMode() const { return full_screen_available_; }
    bool HasDevice() const { return device_ != nullptr; }
    bool IsVsyncActive() const { return device_ && device_->IsVsyncActive(); }

    // Writes the picture as it stands as a 24-bit BMP file; with no path, to a new file under
    // "Snapshot/" named by the local time. A failed write leaves no file behind.
    bool Snapshot(const char* path);
    // The same of the next presented picture (see above); false without a device.
    bool SnapshotPresented(const char* path);
    // The picture as it stands: rows bottom-up, blue-green-red.
    bool ReadScreen(platform::ScreenImage& image);

    void SetClearColor(std::uint32_t argb) { clear_color_ = argb; }
    std::uint32_t GetClearColor() const { return clear_color_; }
    void SetColorKey(std::uint32_t argb) { color_key_ = argb; }
    std::uint32_t GetColorKey() const { return color_key_; }
    int GetBlendMode() const { return blend_mode_; }
    const Texture* GetBoundTexture() const { return bound_texture_; }

    // For Texture: the largest side it may have (0 without a device), device copies of
    // images, and forgetting a binding that goes away.
    int MaxTextureSize() const { return device_ ? device_->MaxTextureSize() : 0; }
    platform::TextureId CreateTexture(int width, int height, const std::uint32_t* argb);
    void DestroyTexture(platform::TextureId texture);
    void ForgetTexture(const Texture* texture);

private:
    bool ChooseFormats();
    bool CreateDevice();
    bool RecoverLostDevice();
    void WriteWaitingSnapshots();
    void ForgetStates();
    void SendBlendMode(BLEND_MODE mode);
    void SendTexture(const Texture* texture);

    Graphics& owner_;
    platform::FrameClock& clock_;
    Tov::DeviceWindow* window_ = nullptr;
    std::unique_ptr<platform::DrawDevice> device_;
    platform::ScreenFormat full_screen_mode_;
    platform::ScreenFormat windowed_mode_;
    bool full_screen_available_ = false;
    std::uint32_t clear_color_ = 0xFF000000;
    std::uint32_t color_key_ = 0;
    int blend_mode_ = kNoBlendMode;
    const Texture* bound_texture_ = nullptr;
    std::vector<std::string> waiting_snapshots_;
};
