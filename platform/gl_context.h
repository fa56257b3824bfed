#pragma once

#include "platform/draw_device.h"
#include "platform/quad_fill.h"
#include "platform/repeated_frame_check.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace platform {

class NativeWindow;
class GlProgram;

// The draw device on an OpenGL 3.3 core context of the game window.
//
// A window whose drawable is 640x480 and whose back buffer holds 8 bits of red, green and
// blue without multisampling is drawn into straight: the picture is the back buffer, and
// screenshots read it before the present. Any other drawable (full screen on a larger
// desktop) gets a 640x480 framebuffer object, which Present scales into the window with black
// bars and which screenshots read back at any time. The target is chosen again at every
// frame's begin, so a change of the drawable's size takes effect at the next frame; the
// framebuffer object exists only while it is the target. The window's alpha is kept at 1, so
// a compositor never shows through. Calls are gathered into one run
// while the texture, the blend factors and the kind of primitive stay the same. Runs reach
// the GL together when the frame begins or is presented, the picture is read, or a texture
// is made or destroyed: one upload of all their vertices, then one draw per run in the
// order of the calls, each with the state it was recorded with.
//
// A triangle strip is cut into quads of 4 vertices, drawn through one static index buffer
// (0 1 2, 1 2 3 per quad): the strip's triangles (i, i+1, i+2), each in its own vertex order;
// a strip with an odd number of triangles ends in a quad whose second triangle has no area.
// Vertices go to the GL in a packed form (position and texture coordinates, colour as 4
// bytes) into one streaming buffer. The buffer is written from its start every frame and
// grows only when a frame needs more than any frame before, so a steady frame allocates
// nothing.
//
// Pixels are spared where the picture cannot tell (see quad_fill.h): a quad whose fragments
// all have alpha 0 is not drawn; a quad known to be opaque, under a blend that then writes
// the source alone, is drawn without blending by a program that discards nothing; the clear
// waits for the frame's first drawing and is left out when opaque quads drawn before anything
// else cover the whole picture. A frame that asks for exactly what the last presented one
// drew (the same clear colour, runs and vertices, no texture made or destroyed, no read in
// between) is not drawn again where the target keeps its picture across a present: the
// framebuffer object always does, and the window's back buffer where a test at the start
// found it so (a driver that copies at a swap, as software GL on X does; not one that flips);
// repeated_frame_check.h has the whole rule. A texture of more than a million texels is not
// measured, so none of its quads is judged opaque or hidden by its texels.
class GlContext : public DrawDevice {
public:
    static std::unique_ptr<GlContext> Create(NativeWindow& window);
    ~GlContext() override;

    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;

    bool QueryWindowedFormat(ScreenFormat& format) override;
    bool QueryFullScreenFormat(ScreenFormat& format) override;
    bool IsVsyncActive() override { return vsync_; }
    std::string RendererName() override;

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

    // Whether this frame is drawn straight into the window's back buffer.
    bool DrawsIntoWindow() const { return into_window_; }

    // GL draw calls made since the device was made, for measuring the batching.
    std::uint64_t DrawCalls() const { return draw_calls_; }
    // Frames presented without being drawn again, as they repeated the last one.
    std::uint64_t RepeatedFrames() const { return repeated_frames_; }
    // Whether the window's back buffer was found to keep its picture across a present.
    bool WindowKeepsPicture() const { return window_keeps_picture_; }

    // The vertex as the GL reads it.
    using GlVertex = PackedVertex;

private:
    GlContext(NativeWindow& window, void* context);
    bool CreateObjects();
    void CreateStream();
    void CreatePictureQuad();
    bool CreatePicture();
    void DeletePicture();
    bool ChooseTarget();
    void BindTarget();
    void ScalePictureIntoWindow();
    void ApplyFixedStates();
    bool WindowSurvivesSwap();
    void AppendStrip(const unsigned char* bytes, int count);
    void AppendQuad(const unsigned char* bytes);
    void UseRunFill(bool opaque);
    void AppendLines(const unsigned char* bytes, int count);
    GlVertex* Extend(std::size_t vertices);
    [[gnu::noinline, gnu::cold]] void GrowBatch(std::size_t vertices);
    void Flush();
    void DrawPending();
    void ClearUnlessCovered();
    void DropPendingFrame();
    void UseOpaque(bool opaque);
    std::size_t UploadBatch();
    void DrawQuads(std::size_t first_vertex, std::size_t quads);
    void StartNextFrameStream();
    void EndRun();
    void ApplyBlend(unsigned source, unsigned destination);
    void ApplyTexture(unsigned texture);

    NativeWindow& window_;
    void* context_;
    bool vsync_ = false;
    int max_texture_size_ = 0;
    std::unique_ptr<GlProgram> program_;
    std::unique_ptr<GlProgram> opaque_program_;
    unsigned vertex_array_ = 0;
    unsigned vertex_buffer_ = 0;
    unsigned index_buffer_ = 0;
    unsigned picture_array_ = 0;
    unsigned picture_buffer_ = 0;
    std::size_t stream_capacity_ = 0;  // bytes
    std::size_t stream_used_ = 0;      // bytes written this frame
    std::size_t frame_bytes_ = 0;      // all the bytes this frame sent, wrapped or not
    bool window_holds_picture_ = false;  // the back buffer's format draws as the picture's
    bool into_window_ = false;
    unsigned framebuffer_ = 0;  // 0 while the window is the target
    unsigned picture_ = 0;
    unsigned white_texture_ = 0;
    // The state of the calls (the next run's) and the state the GL holds now.
    TextureId bound_ = 0;
    unsigned source_ = 0;
    unsigned destination_ = 0;
    unsigned gl_texture_ = 0;
    unsigned gl_source_ = 0;
    unsigned gl_destination_ = 0;
    bool gl_opaque_ = false;  // blending off and the program that keeps every fragment

    // Which texels of each texture are opaque or clear; the bound texture's (white's for none).
    std::unordered_map<TextureId, std::unique_ptr<TexelAlpha>> texel_alpha_;
    TexelAlpha white_alpha_;
    const TexelAlpha* bound_alpha_ = nullptr;

    using Run = DrawRun;  // its vertices are batch_'s
    std::vector<Run> runs_;
    std::size_t run_start_ = 0;  // where the open run begins in batch_
    bool run_opaque_ = false;    // the open run's

    // The frame's clear, until its first drawing; the pixels that opaque quads drawn before
    // anything else surely cover.
    bool clear_pending_ = false;
    std::uint32_t clear_argb_ = 0;
    bool leading_opaque_ = false;
    std::vector<PixelBox> leading_boxes_;

    bool window_keeps_picture_ = false;
    RepeatedFrameCheck last_frame_;
    std::uint64_t repeated_frames_ = 0;

    std::vector<GlVertex> batch_;  // the first batch_size_ vertices are the runs' vertices
    std::size_t batch_size_ = 0;
    unsigned batch_mode_ = 0;
    std::uint64_t draw_calls_ = 0;
};

}  // namespace platform
