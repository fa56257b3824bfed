#pragma once

#include "platform/quad_fill.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

// Vertices first..first + count - 1 of a frame's batch, drawn in one GL call with one kind
// of primitive, one texture and one pair of blend factors, blended or not.
struct DrawRun {
    unsigned mode;
    std::size_t first;
    std::size_t count;
    std::uint32_t texture;
    unsigned source;
    unsigned destination;
    bool opaque;  // drawn without blending
    bool operator==(const DrawRun&) const = default;
};

// The last presented frame, kept to tell whether the next one asks for the picture its
// target still shows, so that it need not be drawn again. A frame repeats the last one when
//   - the last one was kept: it was whole (nothing of it reached the GL before its present:
//     no texture made or destroyed, no read) and its target keeps its picture across a
//     present;
//   - nothing was forgotten since: the target is the same one (not the window for the
//     picture or back, not a picture made again), no texture was destroyed (its name may come
//     back with other texels), the device was not reset;
//   - it is whole too, and asks for the same clear colour, the same runs (texture, blend,
//     primitive) and the same vertices byte for byte (positions, texture coordinates,
//     colours).
// Forgetting also breaks the frame under way: what it drew before may not be on the target.
class RepeatedFrameCheck {
public:
    // A frame begins; none of it has reached the GL.
    void Begin() { whole_ = true; }
    // Some of the frame reached the GL before its present.
    void Break() { whole_ = false; }
    // The target no longer shows the kept frame, or a texture it sampled may have changed.
    void Forget()
    {
        kept_ = false;
        whole_ = false;
    }

    // Whether the frame (runs and the first count vertices) repeats the kept one.
    bool Repeats(std::uint32_t clear_argb, const std::vector<DrawRun>& runs,
                 const std::vector<PackedVertex>& vertices, std::size_t count) const;
    // The frame was presented: it is kept when it can be, and the next frame has to begin.
    // A kept frame's vertices trade storage with the kept ones instead of being copied, so
    // vertices then holds an older frame's.
    void Presented(std::uint32_t clear_argb, const std::vector<DrawRun>& runs, std::vector<PackedVertex>& vertices,
                   std::size_t count, bool target_keeps_picture);

    bool HoldsFrame() const { return kept_; }

private:
    bool whole_ = false;
    bool kept_ = false;
    std::uint32_t clear_argb_ = 0;
    std::vector<DrawRun> runs_;
    std::vector<PackedVertex> vertices_;  // its first count_ are the kept frame's
    std::size_t count_ = 0;
};

}  // namespace platform
