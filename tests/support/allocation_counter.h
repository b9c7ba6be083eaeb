#pragma once
/// Counts the heap allocations that the calling thread makes between two points, through the test
/// binary's own global allocation operators. Under the address or thread sanitizer the sanitizer owns those
/// operators, so counting is not available there.

#include <cstddef>

namespace skarveld::testing {

/// True where this binary's allocation operators are ours and can count.
bool AllocationCountingAvailable();

/// Counts this thread's allocations for as long as it lives.
class AllocationCounter {
public:
    AllocationCounter();
    ~AllocationCounter();
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

    std::size_t Count() const;

private:
    std::size_t start_;
    bool wasCounting_;
};

}  // namespace skarveld::testing
