#include "AllocationCounter.h"

#include <cstddef>

// The program's own malloc, calloc and realloc take precedence over the C
// library's for every library it loads (Qt's buffers and libstdc++'s
// operator new included); they count and hand over to the C library's
// allocator, so free() and the rest stay the library's own.
extern "C" {
void* __libc_malloc(std::size_t size) noexcept;
void* __libc_calloc(std::size_t count, std::size_t size) noexcept;
void* __libc_realloc(void* block, std::size_t size) noexcept;
}

namespace {
// Per thread, so the work of Qt's helper threads is not counted.
thread_local bool t_counting = false;
thread_local long t_allocations = 0;
thread_local int t_openScopes = 0;

void Note()
{
    if (t_counting)
        ++t_allocations;
}
}  // namespace

extern "C" {
void* malloc(std::size_t size) noexcept
{
    Note();
    return __libc_malloc(size);
}

void* calloc(std::size_t count, std::size_t size) noexcept
{
    Note();
    return __libc_calloc(count, size);
}

void* realloc(void* block, std::size_t size) noexcept
{
    Note();
    return __libc_realloc(block, size);
}
}

CountAllocations::CountAllocations() : m_start(t_allocations)
{
    ++t_openScopes;
    t_counting = true;
}

CountAllocations::~CountAllocations()
{
    t_counting = --t_openScopes > 0;
}

long CountAllocations::Count() const { return t_allocations - m_start; }
