#include "platform/heap_settings.h"

#include <malloc.h>

namespace platform {

namespace {

// Blocks below this come from the heap, not from a mapping of their own; glibc takes
// nothing above 32 MiB here.
constexpr int kMappedBlockBytes = 32 << 20;
// The free top of the heap that is kept instead of being handed back.
constexpr int kKeptTopBytes = 256 << 20;

}  // namespace

void KeepFreedMemoryForReuse()
{
    mallopt(M_MMAP_THRESHOLD, kMappedBlockBytes);
    mallopt(M_TRIM_THRESHOLD, kKeptTopBytes);
}

}  // namespace platform
