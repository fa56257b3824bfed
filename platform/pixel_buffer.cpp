/*
 * Owns ARGB pixels in one malloc block released through the Free deleter with free, so blocks
 * adopted from C code and blocks made here are freed alike.
 */
#include "platform/pixel_buffer.h"

#include <algorithm>
#include <cstdlib>
#include <new>

namespace platform {

PixelBuffer::PixelBuffer(std::initializer_list<std::uint32_t> pixels)
{
    // An empty list allocates nothing, leaving a null block and size 0.
    if (pixels.size() == 0)
        return;
    auto* block = static_cast<std::uint32_t*>(std::malloc(pixels.size() * sizeof(std::uint32_t)));
    if (!block)
        throw std::bad_alloc();
    std::copy(pixels.begin(), pixels.end(), block);
    block_.reset(block);
    size_ = pixels.size();
}

PixelBuffer PixelBuffer::Adopt(std::uint32_t* block, std::size_t count)
{
    PixelBuffer buffer;
    buffer.block_.reset(block);
    // A null block gives size 0 whatever count says, so empty() agrees with data().
    buffer.size_ = block ? count : 0;
    return buffer;
}

void PixelBuffer::Free::operator()(std::uint32_t* block) const
{
    std::free(block);
}

}  // namespace platform
