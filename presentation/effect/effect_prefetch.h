#pragma once

#include <cstddef>

// Asks the processor to start loading the first bytes of an object that is read soon. The
// effects walk thousands of instances and particles lying apart on the heap, and each
// walk waits on memory far more than it computes. A hint only: it changes no result.
inline void PrefetchBytes(const void* object, std::size_t bytes)
{
    constexpr std::size_t kCacheLine = 64;
    const char* start = static_cast<const char*>(object);
    for (std::size_t offset = 0; offset < bytes; offset += kCacheLine)
        __builtin_prefetch(start + offset);
}
