// alloc_probe: a heap allocation counter to preload into the game (LD_PRELOAD). It replaces the C
// allocation functions (malloc, calloc, realloc and the aligned ones) and forwards them to the C
// library's own, so every allocation of the process is counted: operator new, the standard library,
// SDL, the GL driver. The engine finds the count through engine_heap_allocation_count() and writes
// it per frame with --alloc-report FILE; it also counts the allocations of the calling thread
// alone (engine_heap_allocation_count_this_thread), which tells the game's own thread from the
// threads of the GL driver and the window system.
//
//   LD_PRELOAD=build/tools/liballoc_probe.so build/app/soccer --headless --frames 600
//     --alloc-report allocs.txt
//
// Where allocations come from: with ALLOC_PROBE_TRACE=FILE and ALLOC_PROBE_FRAMES=FIRST-LAST the
// probe writes a backtrace of every allocation made during those frames (numbered as in the
// report, which tells the probe where each frame ends) to FILE, each headed by "thread T size N"
// (T 0 is the thread that ends the frames). Symbolise the lines with addr2line or gdb.
#include <execinfo.h>
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <cstddef>
#include <cstdio>
#include <cstdlib>

namespace {
std::atomic<long long> g_allocations{0};
__attribute__((tls_model("initial-exec"))) thread_local long long t_allocations = 0;

// Tracing: off unless asked for by the environment; only frames in [g_first, g_last].
std::atomic<bool> g_tracing{false};
int g_traceFd = -1;
long g_first = -1, g_last = -1;
pthread_t g_frameThread{};
__attribute__((tls_model("initial-exec"))) thread_local bool t_inTrace = false;

void WriteTrace(const char* text, int length) {
  [[maybe_unused]] const ssize_t written = write(g_traceFd, text, size_t(length));
}

void Trace(std::size_t size) {
  if (t_inTrace) return;  // backtrace() may allocate the first time it runs
  t_inTrace = true;
  void* frames[24];
  const int n = backtrace(frames, 24);
  char head[64];
  const int len = std::snprintf(head, sizeof head, "thread %d size %zu\n",
                                pthread_equal(pthread_self(), g_frameThread) ? 0 : int(gettid()), size);
  WriteTrace(head, len);
  backtrace_symbols_fd(frames + 2, n - 2, g_traceFd);  // from the caller of malloc on
  t_inTrace = false;
}

inline void Count(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  ++t_allocations;
  if (g_tracing.load(std::memory_order_relaxed)) Trace(size);
}
}  // namespace

extern "C" {

__attribute__((visibility("default"))) long long engine_heap_allocation_count() {
  return g_allocations.load(std::memory_order_relaxed);
}

__attribute__((visibility("default"))) long long engine_heap_allocation_count_this_thread() {
  return t_allocations;
}

// Called by the report when frame `frame` has ended: switches tracing on for the frames asked for.
__attribute__((visibility("default"))) void engine_heap_frame_ended(long frame) {
  static bool configured = false;
  if (!configured) {
    configured = true;
    const char* path = std::getenv("ALLOC_PROBE_TRACE");
    const char* range = std::getenv("ALLOC_PROBE_FRAMES");
    if (path && range && std::sscanf(range, "%ld-%ld", &g_first, &g_last) == 2) {
      g_traceFd = open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
      g_frameThread = pthread_self();
      void* warm[1];
      backtrace(warm, 1);  // loads the unwinder now, not inside a traced allocation
    }
  }
  if (g_traceFd < 0) return;
  // The next frame is frame + 1.
  const bool on = frame + 1 >= g_first && frame + 1 <= g_last;
  if (on) {
    char mark[48];
    WriteTrace(mark, std::snprintf(mark, sizeof mark, "frame %ld begins\n", frame + 1));
  }
  g_tracing.store(on, std::memory_order_relaxed);
}

// The C library's allocator under its own names.
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* p);

__attribute__((visibility("default"))) void* malloc(std::size_t size) {
  Count(size);
  return __libc_malloc(size);
}
__attribute__((visibility("default"))) void* calloc(std::size_t count, std::size_t size) {
  Count(count * size);
  return __libc_calloc(count, size);
}
__attribute__((visibility("default"))) void* realloc(void* p, std::size_t size) {
  Count(size);
  return __libc_realloc(p, size);
}
__attribute__((visibility("default"))) void free(void* p) {
  __libc_free(p);
}
__attribute__((visibility("default"))) void* memalign(std::size_t alignment, std::size_t size) {
  Count(size);
  return __libc_memalign(alignment, size);
}
__attribute__((visibility("default"))) void* aligned_alloc(std::size_t alignment, std::size_t size) {
  Count(size);
  return __libc_memalign(alignment, size);
}
__attribute__((visibility("default"))) int posix_memalign(void** out, std::size_t alignment,
                                                          std::size_t size) {
  if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0) return 22;  // EINVAL
  Count(size);
  void* p = __libc_memalign(alignment, size);
  if (!p && size) return 12;  // ENOMEM
  *out = p;
  return 0;
}
}
