#pragma once

// Replaces the global operators new and delete of the test binary whose one source file
// includes this header, so that every allocation goes through TestAllocation, which that
// binary defines: a test can watch the sizes asked for, or refuse one. The memory comes from
// malloc and goes back to free. Such a binary runs alone, since the operators are its own.
#include <cstdlib>
#include <new>

// The memory for an allocation of size, or null to refuse it; nothrow tells whether the
// caller asked with std::nothrow (a refusal there gives null, elsewhere std::bad_alloc).
void* TestAllocation(std::size_t size, bool nothrow);

// The replaced operators allocate with malloc, so their deletes free with free; GCC sees
// only the names and warns of a mismatch.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size)
{
    if (void* memory = TestAllocation(size, false))
        return memory;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size)
{
    return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return TestAllocation(size, true);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return TestAllocation(size, true);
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
