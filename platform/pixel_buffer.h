#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>

namespace platform {

// ARGB pixels in one block of the C heap. The image decoder's own block is taken over and
// converted where it lies, so a decoded picture is never held twice. Moves, never copies.
class PixelBuffer {
public:
    PixelBuffer() = default;
    // Throws std::bad_alloc when the block cannot be had.
    PixelBuffer(std::initializer_list<std::uint32_t> pixels);

    // Takes over a block from malloc holding count pixels; it is freed with free.
    static PixelBuffer Adopt(std::uint32_t* block, std::size_t count);

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    std::uint32_t* data() { return block_.get(); }
    const std::uint32_t* data() const { return block_.get(); }
    std::uint32_t& operator[](std::size_t index) { return block_[index]; }
    const std::uint32_t& operator[](std::size_t index) const { return block_[index]; }
    std::uint32_t* begin() { return data(); }
    std::uint32_t* end() { return data() + size_; }
    const std::uint32_t* begin() const { return data(); }
    const std::uint32_t* end() const { return data() + size_; }

private:
    struct Free {
        void operator()(std::uint32_t* block) const;
    };

    std::unique_ptr<std::uint32_t[], Free> block_;
    std::size_t size_ = 0;
};

}  // namespace platform
