#pragma once

#include "platform/draw_device.h"

#include <memory>
#include <vector>

namespace platform {

class NativeWindow;
class GlProgram;

// The draw device on an OpenGL 3.3 core context of the game window.
//
// Everything is drawn into a 640x480 framebuffer object, which Present scales into the
// window with black bars and which screenshots read back. Strips are turned into plain
// triangles or lines and gathered into one batch while the texture, the blend factors and
// the kind of primitive stay the same, so the order of drawing is the order of the calls.
class GlContext : public DrawDevice {
public:
    static std::unique_ptr<GlContext> Create(NativeWindow& window);
    ~GlContext() override;

    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;

    bool QueryWindowedFormat(ScreenFormat& format) override;
    bool QueryFullScreenFormat(ScreenFormat& format) override;
    bool IsVsyncActive() override { return vsync_; }

    bool BeginFrame(std::uint32_t clear_argb) override;
    PresentResult Present() override;
    bool IsReadyForReset() override { return true; }
    void Reset() override;

    void SetBlend(BlendFactor source, BlendFactor destination) override;
    int MaxTextureSize() override { return max_texture_size_; }
    TextureId CreateTexture(int width, int height, const std::uint32_t* argb) override;
    void DestroyTexture(TextureId texture) override;
    void BindTexture(TextureId texture) override;
    void Draw(Primitive primitive, const void* vertices, int count) override;

    bool ReadScreen(ScreenImage& image) override;

private:
    GlContext(NativeWindow& window, void* context);
    bool CreateObjects();
    void ApplyFixedStates();
    void Flush();
    void BindSampled(TextureId texture);

    NativeWindow& window_;
    void* context_;
    bool vsync_ = false;
    int max_texture_size_ = 0;
    std::unique_ptr<GlProgram> program_;
    unsigned vertex_array_ = 0;
    unsigned vertex_buffer_ = 0;
    unsigned framebuffer_ = 0;
    unsigned picture_ = 0;
    unsigned white_texture_ = 0;
    TextureId bound_ = 0;
    unsigned source_ = 0;
    unsigned destination_ = 0;

    std::vector<DrawVertex> batch_;
    unsigned batch_mode_ = 0;
};

}  // namespace platform
