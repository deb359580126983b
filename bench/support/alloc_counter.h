#pragma once
// Counts heap allocations of the whole program: alloc_counter.cpp replaces the C allocation
// functions (malloc, calloc, realloc and the aligned ones), through which operator new and every
// library allocate. A benchmark links the bench_support library and reads AllocationCount() before
// and after the part it measures.
namespace bench {
long long AllocationCount();
}  // namespace bench
