/*
 * Builds the game's own drawing path for the frame benchmark: a window, a Graphics on a GL
 * context, textures written as temporary BMP files and loaded back, 64 pieces cutting a texture
 * into 8x8 cells, and one RectSprite per quad bound to a cell, a texture and a blend mode. Each
 * frame first queues every sprite's rectangle into the draw list. DrawFrame then flushes the list
 * through the device by hand, while PacedFrame hands the frame to Graphics::EndFrame with its
 * timer wait. The GL context pointer is caught in the device factory so that draw calls can be
 * counted.
 */
#include "bench/engine_frames.h"

#include "engine/graphics/bmp_file.h"
#include "engine/graphics/draw_list.h"
#include "engine/graphics/graphics_device.h"
#include "platform/frame_clock.h"
#include "platform/gl_context.h"
#include "platform/native_window.h"

#include <SDL.h>

#include <unistd.h>

#include <filesystem>
#include <string>

namespace {

// The texels as a 24-bit BMP file, which the texture loader reads back opaque.
bool WriteTextureFile(const std::string& path, const std::vector<std::uint32_t>& texels)
{
    constexpr int size = FrameWorkload::kTextureSize;
    platform::ScreenImage image;
    image.width = size;
    image.height = size;
    image.row_bytes = size * 3;
    // Rows are 3 bytes per texel with no padding, since 64 * 3 = 192 is already a multiple of
    // four.
    image.bgr.resize(static_cast<std::size_t>(size) * image.row_bytes);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            std::uint32_t argb = texels[static_cast<std::size_t>(y) * size + x];
            // BMP rows run bottom-up, so texture row y goes to file row size - 1 - y (row 0 lands
            // at 63). The bytes are blue, green and red, and the alpha byte is dropped.
            std::uint8_t* bgr = &image.bgr[static_cast<std::size_t>(size - 1 - y) * image.row_bytes + x * 3];
            bgr[0] = static_cast<std::uint8_t>(argb);
            bgr[1] = static_cast<std::uint8_t>(argb >> 8);
            bgr[2] = static_cast<std::uint8_t>(argb >> 16);
        }
    }
    return WriteBmpFile(path, image);
}

}  // namespace

std::unique_ptr<EngineFrames> EngineFrames::Create(const FrameWorkload& workload, int window_width,
                                                  int window_height)
{
    // The constructor is private, so every instance comes from here fully opened or not at all; a
    // null result is what MeasureFrames and IdleFrames report as a start failure.
    std::unique_ptr<EngineFrames> frames(new EngineFrames(workload));
    if (!frames->Open(window_width, window_height))
        return nullptr;
    return frames;
}

EngineFrames::~EngineFrames()
{
    // Sprites and textures are let go while graphics_, whose device loaded the textures, still
    // exists.
    quads_.clear();
    textures_.clear();
    graphics_.reset();
}

bool EngineFrames::Open(int window_width, int window_height)
{
    SystemConfig config;
    config.title = "Quillomant frame bench";
    if (!window_.Create(config))
        return false;
    window_.Show();
    // The window is resized to the requested size; any size but 640x480 gets the picture scaled.
    SDL_SetWindowSize(static_cast<SDL_Window*>(window_.GetNativeWindow()->SystemHandle()), window_width, window_height);
    graphics_ = std::make_unique<Graphics>(
        [this](platform::NativeWindow* window) -> std::unique_ptr<platform::DrawDevice> {
            if (!window)
                return nullptr;
            auto gl = platform::GlContext::Create(*window);
            // Not owned: the device belongs to graphics_, so gl_ is valid only while graphics_
            // lives.
            gl_ = gl.get();
            return gl;
        },
        platform::FrameClock::CreateSystem());
    if (!graphics_->Init(window_) || !LoadTextures())
        return false;

    constexpr float size = FrameWorkload::kQuadSize;
    // 64 cells tile the 64x64 texture as 8x8 squares; cell 9 starts at left 8, top 8.
    for (int cell = 0; cell < 64; ++cell) {
        float left = FrameWorkload::CellLeft(cell);
        float top = FrameWorkload::CellTop(cell);
        cells_.emplace_back("cell", Rect(left, top, left + size, top + size));
    }
    quads_.resize(static_cast<std::size_t>(workload_.quads));
    for (int i = 0; i < workload_.quads; ++i) {
        Tov::RectSprite& quad = quads_[static_cast<std::size_t>(i)];
        // In "mixed" (runs of 50, 2 textures, 2 modes), quad 120 is run 2: texture 0 and, since 2
        // / 2 % 2 is 1, alpha blending.
        quad.SetPiece(&cells_[static_cast<std::size_t>(i % 64)], textures_[workload_.TextureOf(i)].get());
        quad.SetBlendMode(workload_.IsAdditive(i) ? BLEND_ADD : BLEND_ALPHA);
    }
    return true;
}

bool EngineFrames::LoadTextures()
{
    const auto folder = std::filesystem::temp_directory_path();
    for (int i = 0; i < workload_.textures; ++i) {
        const std::string path =
            (folder / ("quill_frame_bench_" + std::to_string(getpid()) + "_" + std::to_string(i) + ".bmp")).string();
        auto texture = std::make_unique<Texture>();
        bool loaded = WriteTextureFile(path, WorkloadTexels(i)) && texture->Load(*graphics_->GetDevice(), path);
        std::error_code ignored;
        // The file is removed whether or not the load worked.
        std::filesystem::remove(path, ignored);
        if (!loaded)
            return false;
        textures_.push_back(std::move(texture));
    }
    return true;
}

void EngineFrames::QueueQuads()
{
    // Pixel centres lie on whole coordinates, so the rectangle from one pixel up and left
    // covers the pixels left .. left + 7, those of SDL's quad at left: both renderers fill
    // the same pixels of the same tiles.
    constexpr float size = FrameWorkload::kQuadSize;
    for (int i = 0; i < workload_.quads; ++i) {
        // Quad 0 has Left 8, so its rectangle spans 7 to 15.
        float left = FrameWorkload::Left(i) - 1;
        float top = FrameWorkload::Top(i) - 1;
        quads_[static_cast<std::size_t>(i)].QueueRect(Rect(left, top, left + size, top + size));
    }
}

void EngineFrames::DrawFrame()
{
    QueueQuads();
    GraphicsDevice& device = *graphics_->GetDevice();
    if (device.BeginFrame())
        graphics_->GetDrawList()->Flush(device);
    device.EndFrame();
}

void EngineFrames::PacedFrame()
{
    QueueQuads();
    graphics_->EndFrame();
}

std::uint64_t EngineFrames::DrawCalls() const
{
    // Zero when the GL context was never made.
    return gl_ ? gl_->DrawCalls() : 0;
}
