#pragma once

#include <cstddef>

namespace platform {

// Where the image decoder takes its memory. The decoder sizes some buffers from what a file
// claims and grows its inflate buffer for as long as the compressed data unpacks, whatever
// size the header gave, so a few kilobytes can ask for gigabytes. While a scope is open on a
// thread, the decoder's blocks on that thread are refused past the scope's ceiling, and the
// scope tells whether that happened or whether the system had no memory for a block within
// it. Without a scope a block is limited only by the system. Scopes do not nest.
class ImageDecoderScope {
public:
    explicit ImageDecoderScope(std::size_t ceiling);
    ~ImageDecoderScope();

    ImageDecoderScope(const ImageDecoderScope&) = delete;
    ImageDecoderScope& operator=(const ImageDecoderScope&) = delete;

    bool PastCeiling() const { return past_ceiling_; }
    bool OutOfMemory() const { return out_of_memory_; }

    // The decoder's malloc and realloc; its free is free.
    static void* Allocate(std::size_t size);
    static void* Reallocate(void* block, std::size_t size);

private:
    bool Admits(std::size_t size);
    void* Noted(void* block);

    std::size_t ceiling_;
    bool past_ceiling_ = false;
    bool out_of_memory_ = false;
};

}  // namespace platform
