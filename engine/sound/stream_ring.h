#pragma once

#include <cstddef>
#include <optional>

namespace Tov {

// The refill rule of a streamed voice's ring, two halves of `half` bytes. After a rewind the
// whole ring is full and the first half is the next to refill: that happens once both the
// play and the write cursor are in the second half; then the second half is refilled once
// both are back in the first. Each refill hands over to the other half.
class StreamRing {
public:
    explicit StreamRing(std::size_t half = 0) : half_(half) {}

    void Reset() { first_half_next_ = true; }
    // The byte offset of the half to refill now, or none.
    std::optional<std::size_t> NextRefill(std::size_t play, std::size_t write);

    std::size_t Half() const { return half_; }

private:
    std::size_t half_;
    bool first_half_next_ = true;
};

}  // namespace Tov
