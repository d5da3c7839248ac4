#include "platform/engine/RoutineMemory.h"

#include <array>
#include <new>

namespace engine::detail {
namespace {

constexpr std::size_t kGranule = 64;
constexpr std::size_t kClasses = 16;  // blocks of 64 .. 1,024 bytes

struct FreeBlock {
    FreeBlock* next;
};

// The kept blocks by size class. The engine runs on one thread (like its current engine); plain
// pointers keep them reachable to the end and need no teardown order.
constinit std::array<FreeBlock*, kClasses> kept{};

std::size_t ClassOf(std::size_t size) { return size == 0 ? 0 : (size - 1) / kGranule; }

}  // namespace

void* TakeRoutineBlock(std::size_t size) {
    const std::size_t sizeClass = ClassOf(size);
    if (sizeClass >= kClasses) return ::operator new(size);
    FreeBlock*& head = kept[sizeClass];
    if (head == nullptr) return ::operator new((sizeClass + 1) * kGranule);
    FreeBlock* block = head;
    head = block->next;
    return block;
}

void GiveRoutineBlock(void* block, std::size_t size) noexcept {
    if (block == nullptr) return;
    const std::size_t sizeClass = ClassOf(size);
    if (sizeClass >= kClasses) {
        ::operator delete(block);
        return;
    }
    FreeBlock*& head = kept[sizeClass];
    head = new (block) FreeBlock{head};
}

}  // namespace engine::detail
