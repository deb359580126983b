#pragma once
// Counts heap allocations of the whole program: alloc_counter.cpp replaces the global operator new
// and delete. Link that file into the benchmark program and read AllocationCount() before and after
// the timed loop.
namespace bench {
long long AllocationCount();
}  // namespace bench
