#pragma once

#include "bench/frame_workload.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/piece.h"
#include "engine/graphics/rect_sprite.h"
#include "engine/graphics/texture.h"
#include "engine/system/window.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {
class GlContext;
}

// The frames drawn the game's way: every quad a RectSprite queued into the draw list, the
// list sorted and flushed through the graphics device onto the GL device, then presented.
// A window of 640x480 is drawn into straight; one of another size gets the picture scaled.
class EngineFrames {
public:
    static std::unique_ptr<EngineFrames> Create(const FrameWorkload& workload, int window_width = 640,
                                                int window_height = 480);
    ~EngineFrames();

    // Queue, sort, flush and present, without waiting for the frame timer.
    void DrawFrame();
    // The game's whole frame end, the frame timer's wait included.
    void PacedFrame();
    std::uint64_t DrawCalls() const;

private:
    explicit EngineFrames(const FrameWorkload& workload) : workload_(workload) {}
    bool Open(int window_width, int window_height);
    bool LoadTextures();
    void QueueQuads();

    FrameWorkload workload_;
    Window window_;
    std::unique_ptr<Graphics> graphics_;
    platform::GlContext* gl_ = nullptr;
    std::vector<std::unique_ptr<Texture>> textures_;
    std::vector<Tov::RectPiece> cells_;
    std::vector<Tov::RectSprite> quads_;
};
