// alloc_probe: a heap allocation counter to preload into the game (LD_PRELOAD). It replaces the C
// allocation functions (malloc, calloc, realloc and the aligned ones) and forwards them to the C
// library's own, so every allocation of the process is counted: operator new, the standard library,
// SDL, the GL driver. The engine finds the count through engine_heap_allocation_count() and writes
// it per frame with --alloc-report FILE.
//
//   LD_PRELOAD=build/tools/liballoc_probe.so build/app/soccer --headless --frames 600
//     --alloc-report allocs.txt
#include <atomic>
#include <cstddef>

namespace {
std::atomic<long long> g_allocations{0};
inline void Count() {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace

extern "C" {

__attribute__((visibility("default"))) long long engine_heap_allocation_count() {
  return g_allocations.load(std::memory_order_relaxed);
}

// The C library's allocator under its own names.
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* p);

__attribute__((visibility("default"))) void* malloc(std::size_t size) {
  Count();
  return __libc_malloc(size);
}
__attribute__((visibility("default"))) void* calloc(std::size_t count, std::size_t size) {
  Count();
  return __libc_calloc(count, size);
}
__attribute__((visibility("default"))) void* realloc(void* p, std::size_t size) {
  Count();
  return __libc_realloc(p, size);
}
__attribute__((visibility("default"))) void free(void* p) {
  __libc_free(p);
}
__attribute__((visibility("default"))) void* memalign(std::size_t alignment, std::size_t size) {
  Count();
  return __libc_memalign(alignment, size);
}
__attribute__((visibility("default"))) void* aligned_alloc(std::size_t alignment, std::size_t size) {
  Count();
  return __libc_memalign(alignment, size);
}
__attribute__((visibility("default"))) int posix_memalign(void** out, std::size_t alignment, std::size_t size) {
  if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0) return 22;  // EINVAL
  Count();
  void* p = __libc_memalign(alignment, size);
  if (!p && size) return 12;  // ENOMEM
  *out = p;
  return 0;
}
}
