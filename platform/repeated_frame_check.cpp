/*
 * Compares a finished frame with the last kept one, and after each present decides whether that
 * frame becomes the kept one.
 */
#include "platform/repeated_frame_check.h"

#include <cstring>
#include <utility>

namespace platform {

bool RepeatedFrameCheck::Repeats(std::uint32_t clear_argb, const std::vector<DrawRun>& runs,
                                 const std::vector<PackedVertex>& vertices, std::size_t count) const
{
    // The memcmp is skipped for an empty frame because data() may be null then, and memcmp with a
    // null pointer is undefined even for zero bytes.
    return kept_ && whole_ && clear_argb == clear_argb_ && runs == runs_ && count == count_ &&
           (count == 0 || std::memcmp(vertices.data(), vertices_.data(), count * sizeof(PackedVertex)) == 0);
}

void RepeatedFrameCheck::Presented(std::uint32_t clear_argb, const std::vector<DrawRun>& runs,
                                   std::vector<PackedVertex>& vertices, std::size_t count, bool target_keeps_picture)
{
    // kept_ is decided from whole_ before whole_ is cleared, so a broken frame or a target that
    // loses its picture leaves nothing kept.
    kept_ = whole_ && target_keeps_picture;
    whole_ = false;
    if (!kept_)
        return;
    clear_argb_ = clear_argb;
    runs_ = runs;
    count_ = count;
    std::swap(vertices, vertices_);
}

}  // namespace platform
