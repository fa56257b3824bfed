/*
 * Decides when one half of a streamed ring may be refilled, alternating between the halves so that
 * each is refilled once per pass of the cursors.
 */
#include "engine/sound/stream_ring.h"

namespace Tov {

std::optional<std::size_t> StreamRing::NextRefill(std::size_t play, std::size_t write)
{
    // With half 1000, a play and write position of 1200 hands out offset 0; 1500 then gives
    // nothing until both are back below 1000.
    if (first_half_next_ && play >= half_ && write >= half_) {
        first_half_next_ = false;
        return 0;
    }
    if (!first_half_next_ && play < half_ && write < half_) {
        first_half_next_ = true;
        return half_;
    }
    return std::nullopt;
}

}  // namespace Tov
