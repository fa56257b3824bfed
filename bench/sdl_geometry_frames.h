#pragma once

#include "bench/frame_workload.h"

#include <cstdint>
#include <memory>

// The reference renderer: the same frames drawn through SDL2's own GL renderer in a window
// of its own. Quads go into a 640x480 target texture with one SDL_RenderGeometry call per
// run of equal texture and blend mode; the target is then copied into the window and
// presented, as our device does with its picture.
class SdlGeometryFrames {
public:
    static std::unique_ptr<SdlGeometryFrames> Create(const FrameWorkload& workload);
    ~SdlGeometryFrames();

    SdlGeometryFrames(const SdlGeometryFrames&) = delete;
    SdlGeometryFrames& operator=(const SdlGeometryFrames&) = delete;

    void DrawFrame();
    // Calls that each become one GL draw in SDL's GL renderer: geometry and copies.
    std::uint64_t DrawCalls() const { return draw_calls_; }

private:
    struct Parts;
    explicit SdlGeometryFrames(const FrameWorkload& workload);
    bool Open();

    FrameWorkload workload_;
    std::unique_ptr<Parts> parts_;
    std::uint64_t draw_calls_ = 0;
};
