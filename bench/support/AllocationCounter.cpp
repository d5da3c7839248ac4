// Replaces the global operator new in its own source so that no call site inlines it.
#include "bench/support/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <malloc.h>
#include <new>

namespace {

std::atomic<long long> allocations{0};
std::atomic<long long> liveBytes{0};

// The usable size is read before the free, while the block is still valid, and matches what
// operator new added, so liveBytes returns to its earlier value.
void Release(void* memory) {
    if (memory) liveBytes.fetch_sub(static_cast<long long>(malloc_usable_size(memory)), std::memory_order_relaxed);
    std::free(memory);
}

}  // namespace

namespace bench {

long long AllocationCount() { return allocations.load(std::memory_order_relaxed); }
long long LiveBytes() { return liveBytes.load(std::memory_order_relaxed); }

}  // namespace bench

void* operator new(std::size_t size) {
    // Counted before malloc runs, so a request that fails and throws is counted too.
    allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would be taken for a failure and throw, so an empty request
    // asks for one byte.
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        liveBytes.fetch_add(static_cast<long long>(malloc_usable_size(memory)), std::memory_order_relaxed);
        return memory;
    }
    throw std::bad_alloc();
}
// Forwards to the single-object form, so an array counts as one allocation.
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* memory) noexcept { Release(memory); }
void operator delete(void* memory, std::size_t) noexcept { Release(memory); }
void operator delete[](void* memory) noexcept { Release(memory); }
void operator delete[](void* memory, std::size_t) noexcept { Release(memory); }
