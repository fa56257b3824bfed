#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// One vertex as the engine stores it: a pre-transformed screen position in pixels
// (z 0, rhw 1), an ARGB colour and one texture coordinate pair. The engine's own vertex
// type has exactly this layout; vertices cross this seam as bytes.
struct DrawVertex {
    float x;
    float y;
    float z;
    float rhw;
    std::uint32_t argb;
    float u;
    float v;
};

enum class BlendFactor { Zero, One, SrcAlpha, InvSrcAlpha, SrcColor, InvSrcColor, InvDestColor };
enum class Primitive { TriangleStrip, LineStrip };
enum class PresentResult { Presented, Lost, Failed };

// What the display runs at and which formats the device draws in. Formats are the
// device's own numbers, reported for the log only; a refresh of 0 means unknown.
struct ScreenFormat {
    int refresh_hz = 0;
    int back_format = 0;
    int depth_format = 0;
    int texture_format = 0;
};

// The picture as the screenshot file stores it: rows bottom-up, each pixel blue, green,
// red, each row padded to a multiple of 4 bytes.
struct ScreenImage {
    int width = 0;
    int height = 0;
    int row_bytes = 0;
    std::vector<std::uint8_t> bgr;
};

using TextureId = std::uint32_t;  // 0: no texture, which samples opaque white

// The drawing seam. Drawing goes to a fixed 640x480 picture with Direct3D 9's pixel
// centres (integer coordinates), blended with the factors last set; a fresh or reset
// device blends (One, Zero) with no texture bound. Present shows the picture scaled into
// the window. Batching, if any, never changes the order of what is drawn.
class DrawDevice {
public:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 480;

    virtual ~DrawDevice() = default;

    // The desktop's format (used in a window) and the full-screen one; false when the
    // display cannot tell.
    virtual bool QueryWindowedFormat(ScreenFormat& format) = 0;
    virtual bool QueryFullScreenFormat(ScreenFormat& format) = 0;
    // Whether presents wait for the display's retrace.
    virtual bool IsVsyncActive() = 0;
    // The name the driver gives its renderer, for the log; empty when it tells none.
    virtual std::string RendererName() { return ""; }

    virtual bool BeginFrame(std::uint32_t clear_argb) = 0;
    virtual PresentResult Present() = 0;
    // After a Lost present: whether the device can be reset now.
    virtual bool IsReadyForReset() = 0;
    virtual void Reset() = 0;

    virtual void SetBlend(BlendFactor source, BlendFactor destination) = 0;
    // The widest and tallest texture the device can make, in pixels.
    virtual int MaxTextureSize() = 0;
    // argb: width x height pixels, rows top-down. 0 when the texture cannot be made (the
    // device refused it or ran out of memory).
    virtual TextureId CreateTexture(int width, int height, const std::uint32_t* argb) = 0;
    virtual void DestroyTexture(TextureId texture) = 0;
    virtual void BindTexture(TextureId texture) = 0;
    // count vertices laid out as DrawVertex.
    virtual void Draw(Primitive primitive, const void* vertices, int count) = 0;

    // The picture as it stands: while a frame is drawn, what is drawn so far. After a present
    // a device that draws straight into the window may no longer hold it (see GlContext).
    virtual bool ReadScreen(ScreenImage& image) = 0;
};

}  // namespace platform
