#pragma once
// Counts heap allocations of the whole program: alloc_counter.cpp replaces the global operator new
// and delete (plain, array and aligned). A benchmark links the bench_support library and reads
// AllocationCount() before and after the part it measures.
namespace bench {
long long AllocationCount();
}  // namespace bench
