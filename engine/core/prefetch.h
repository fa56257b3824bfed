#pragma once

#include <cstddef>

// Asks the processor to start loading bytes that are read soon. The play's walks over
// thousands of objects lying apart on the heap wait on memory far more than they compute;
// a walk that knows what its next steps read asks for it a few steps ahead. A hint only:
// it changes no result, and an address that is not readable is ignored.
inline void PrefetchBytes(const void* object, std::size_t bytes)
{
    constexpr std::size_t kCacheLine = 64;
    const char* start = static_cast<const char*>(object);
    for (std::size_t offset = 0; offset < bytes; offset += kCacheLine)
        __builtin_prefetch(start + offset);
}
