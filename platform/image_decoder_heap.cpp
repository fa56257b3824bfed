/*
 * Sends the image decoder's malloc and realloc through the scope open on the calling thread. A
 * request past the scope's ceiling is refused and marked, and a null from the system marks out of
 * memory. With no scope open, the calls go straight to malloc and realloc.
 */
#include "platform/image_decoder_heap.h"

#include <cstdlib>

namespace platform {

namespace {

// Any scope's destructor sets this to null, whichever scope it points at.
thread_local ImageDecoderScope* open_scope = nullptr;

}  // namespace

ImageDecoderScope::ImageDecoderScope(std::size_t ceiling) : ceiling_(ceiling)
{
    open_scope = this;
}

ImageDecoderScope::~ImageDecoderScope()
{
    open_scope = nullptr;
}

bool ImageDecoderScope::Admits(std::size_t size)
{
    if (size <= ceiling_)
        return true;
    past_ceiling_ = true;
    return false;
}

void* ImageDecoderScope::Noted(void* block)
{
    if (!block)
        out_of_memory_ = true;
    return block;
}

void* ImageDecoderScope::Allocate(std::size_t size)
{
    ImageDecoderScope* scope = open_scope;
    if (!scope)
        return std::malloc(size);
    // A refused size returns null without calling malloc, so the decoder sees it as a failed
    // allocation.
    return scope->Admits(size) ? scope->Noted(std::malloc(size)) : nullptr;
}

void* ImageDecoderScope::Reallocate(void* block, std::size_t size)
{
    ImageDecoderScope* scope = open_scope;
    if (!scope)
        return std::realloc(block, size);
    return scope->Admits(size) ? scope->Noted(std::realloc(block, size)) : nullptr;
}

}  // namespace platform
