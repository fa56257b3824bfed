#pragma once

// For a test binary that watches or fails allocations: the global operators new and delete,
// on malloc and free. The binary defines the two hooks; each gives the memory, or null for an
// allocation that is to fail (the throwing operators then throw std::bad_alloc). Include this
// in one source file of the binary only.

#include <cstdlib>
#include <new>

void* TestAllocate(std::size_t size);
void* TestAllocateNothrow(std::size_t size);

// The operators allocate with malloc, so their deletes free with free; GCC sees only the names
// and warns of a mismatch.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size)
{
    if (void* memory = TestAllocate(size))
        return memory;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size)
{
    return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return TestAllocateNothrow(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return TestAllocateNothrow(size);
}
void operator delete(void* memory) noexcept
{
    std::free(memory);
}
void operator delete[](void* memory) noexcept
{
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept
{
    std::free(memory);
}
