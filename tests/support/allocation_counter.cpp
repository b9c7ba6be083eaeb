/*
 * Replaces the global allocation operators so that allocations on a thread can be tallied while a
 * counter lives there. The plain and aligned forms of new go through one helper, which adds to a
 * thread-local total while a thread-local flag is set. A counter sets that flag and reports how
 * far the total has moved since it was built.
 */
#include "support/allocation_counter.h"

#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define SKARVELD_COUNT_ALLOCATIONS 0
#else
#define SKARVELD_COUNT_ALLOCATIONS 1
#endif

namespace {
thread_local bool counting = false;
thread_local std::size_t allocations = 0;

[[maybe_unused]] void* Allocate(std::size_t size, std::size_t alignment) {
    if (counting) ++allocations;
    // malloc(0) may return null, which the check below would take for a failure.
    if (size == 0) size = 1;
    // aligned_alloc wants a multiple of the alignment: 100 bytes at 64 become 163 / 64 * 64 = 128.
    void* memory = alignment > alignof(std::max_align_t)
                       ? std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment)
                       : std::malloc(size);
    if (memory == nullptr) throw std::bad_alloc();
    return memory;
}
}  // namespace

namespace skarveld::testing {

bool AllocationCountingAvailable() { return SKARVELD_COUNT_ALLOCATIONS != 0; }

// The total is never reset, so a nested counter leaves the outer one's count intact; restoring the
// old flag keeps the outer one counting.
AllocationCounter::AllocationCounter() : start_(allocations), wasCounting_(counting) { counting = true; }
AllocationCounter::~AllocationCounter() { counting = wasCounting_; }
std::size_t AllocationCounter::Count() const { return allocations - start_; }

}  // namespace skarveld::testing

#if SKARVELD_COUNT_ALLOCATIONS
void* operator new(std::size_t size) { return Allocate(size, 0); }
void* operator new[](std::size_t size) { return Allocate(size, 0); }
void* operator new(std::size_t size, std::align_val_t a) { return Allocate(size, static_cast<std::size_t>(a)); }
void* operator new[](std::size_t size, std::align_val_t a) { return Allocate(size, static_cast<std::size_t>(a)); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size, 0);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
// free() fits memory from both malloc and aligned_alloc, so size and alignment go unused below.
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
#endif
