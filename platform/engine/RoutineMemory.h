#pragma once
// Memory for routines: coroutine frames and routine records come and go with every routine the game
// starts (a turn's end starts a dozen). Their blocks are kept, by size, for the next ones, so that
// starting a routine costs no allocation once the game is warm. Blocks above the largest size class
// go to the heap as usual. One thread only, like the engine.

#include <cstddef>

namespace engine::detail {

void* TakeRoutineBlock(std::size_t size);
void GiveRoutineBlock(void* block, std::size_t size) noexcept;

// For std::allocate_shared of the records.
template <typename T>
struct RoutineAllocator {
    using value_type = T;
    RoutineAllocator() = default;
    template <typename U>
    RoutineAllocator(const RoutineAllocator<U>&) noexcept {}
    T* allocate(std::size_t count) { return static_cast<T*>(TakeRoutineBlock(count * sizeof(T))); }
    void deallocate(T* block, std::size_t count) noexcept { GiveRoutineBlock(block, count * sizeof(T)); }
    template <typename U>
    bool operator==(const RoutineAllocator<U>&) const noexcept {
        return true;
    }
};

}  // namespace engine::detail
