// alloc_probe: a heap allocation counter to preload into the game (LD_PRELOAD). It replaces the C
// allocation functions (malloc, calloc, realloc and the aligned ones) and forwards them to the C
// library's own, so every allocation of the process is counted: operator new, the standard library,
// SDL, the GL driver. The engine finds the counts by their symbols and writes them per frame with
// --alloc-report FILE:
//   engine_heap_allocation_count              every allocation of the process;
//   engine_heap_allocation_count_this_thread  those of the calling thread;
//   engine_heap_game_allocation_count         those the game's own code asked for (any thread).
//
//   LD_PRELOAD=build/tools/liballoc_probe.so build/app/soccer --headless --frames 600
//     --alloc-report allocs.txt
//
// Who asked: the first caller up the chain from the allocation function that is not in the runtime
// (the C and C++ runtime libraries, the unwinder, the dynamic loader, this probe). When it is in the
// executable, the allocation is the game's; anywhere else (the GL driver, X11, xcb, SDL...) it is a
// library's. Shared libraries that do the game's own work can be counted with the executable:
// ALLOC_PROBE_GAME_LIBRARIES=libA.so:libB.so names them by the start of their file names. The
// immediate caller decides most allocations; only when it is in the runtime (operator new,
// std::string's out-of-line members, strdup...) does the probe unwind further. The code ranges are
// learnt once, when the probe is loaded; nothing calls into the loader from inside malloc.
//
// Where allocations come from: with ALLOC_PROBE_TRACE=FILE and ALLOC_PROBE_FRAMES=FIRST-LAST the
// probe writes a backtrace of every allocation made during those frames (numbered as in the
// report, which tells the probe where each frame ends) to FILE, each headed by
// "thread T size N game|library" (T 0 is the thread that ends the frames); with
// ALLOC_PROBE_TRACE_ONLY=game, only the game's. Symbolise the lines with addr2line or gdb.
#include <execinfo.h>
#include <fcntl.h>
#include <link.h>
#include <pthread.h>
#include <unistd.h>
#include <unwind.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
std::atomic<long long> g_allocations{0}, g_gameAllocations{0};
__attribute__((tls_model("initial-exec"))) thread_local long long t_allocations = 0;
// Set while the probe classifies or traces on this thread: what the unwinder or the tracer
// allocate then is counted but not classified again.
__attribute__((tls_model("initial-exec"))) thread_local bool t_inProbe = false;

// --- Who asked -------------------------------------------------------------------------------------

enum class Origin { kGame, kLibrary, kRuntime, kUnwinder };

struct CodeRange {
  std::uintptr_t begin, end;
  Origin origin;
};
constexpr int kMaxRanges = 128;
CodeRange g_ranges[kMaxRanges];
int g_rangeCount = 0;
std::atomic<bool> g_rangesKnown{false};  // until then, allocations count as a library's

Origin OriginOf(std::uintptr_t pc) {
  for (int i = 0; i < g_rangeCount; ++i)
    if (pc >= g_ranges[i].begin && pc < g_ranges[i].end) return g_ranges[i].origin;
  return Origin::kLibrary;
}

bool StartsWith(const char* text, const char* prefix, std::size_t prefixLength) {
  return std::strncmp(text, prefix, prefixLength) == 0;
}

const char* FileName(const char* path) {
  const char* slash = std::strrchr(path, '/');
  return slash ? slash + 1 : path;
}

// The libraries whose frames are skipped: they allocate on behalf of their caller.
bool IsRuntime(const char* file) {
  static const char* const kRuntime[] = {"libc.so",  "libstdc++.so", "libm.so",
                                         "ld-linux", "libdl.so",     "libpthread.so",
                                         "librt.so", "libc++.so",    "libc++abi.so"};
  for (const char* name : kRuntime)
    if (StartsWith(file, name, std::strlen(name))) return true;
  return false;
}

bool IsListed(const char* file, const char* list) {
  while (list && *list) {
    const char* end = std::strchr(list, ':');
    const std::size_t length = end ? std::size_t(end - list) : std::strlen(list);
    if (length > 0 && StartsWith(file, list, length)) return true;
    list = end ? end + 1 : nullptr;
  }
  return false;
}

struct LearnState {
  bool sawExecutable = false;
  const char* gameLibraries = nullptr;
};

int LearnObject(dl_phdr_info* info, std::size_t, void* data) {
  auto& state = *static_cast<LearnState*>(data);
  const char* file = FileName(info->dlpi_name ? info->dlpi_name : "");
  // The first object is the executable (its name is empty).
  const bool executable = !state.sawExecutable && *file == '\0';
  state.sawExecutable = true;
  const auto segmentAt = [info](int i, std::uintptr_t& begin, std::uintptr_t& end) {
    const ElfW(Phdr)& segment = info->dlpi_phdr[i];
    if (segment.p_type != PT_LOAD || !(segment.p_flags & PF_X)) return false;
    begin = info->dlpi_addr + segment.p_vaddr;
    end = begin + segment.p_memsz;
    return true;
  };
  const auto probe = reinterpret_cast<std::uintptr_t>(&OriginOf);
  bool holdsProbe = false;
  std::uintptr_t begin, end;
  for (int i = 0; i < info->dlpi_phnum; ++i)
    if (segmentAt(i, begin, end) && probe >= begin && probe < end) holdsProbe = true;

  Origin origin = Origin::kLibrary;
  if (executable || IsListed(file, state.gameLibraries)) origin = Origin::kGame;
  if (IsRuntime(file) || holdsProbe) origin = Origin::kRuntime;
  if (StartsWith(file, "libgcc_s.so", 11)) origin = Origin::kUnwinder;
  if (origin == Origin::kLibrary) return 0;  // what is not recorded is a library's
  for (int i = 0; i < info->dlpi_phnum; ++i)
    if (segmentAt(i, begin, end) && g_rangeCount < kMaxRanges)
      g_ranges[g_rangeCount++] = {begin, end, origin};
  return 0;
}

struct Walk {
  Origin origin = Origin::kLibrary;
  int frames = 0;
};

_Unwind_Reason_Code WalkFrame(_Unwind_Context* context, void* data) {
  auto& walk = *static_cast<Walk*>(data);
  const std::uintptr_t pc = _Unwind_GetIP(context);
  if (pc == 0 || ++walk.frames > 64) return _URC_END_OF_STACK;  // off the end: nobody's code
  const Origin origin = OriginOf(pc - 1);
  if (origin == Origin::kRuntime || origin == Origin::kUnwinder) return _URC_NO_REASON;
  walk.origin = origin;
  return _URC_END_OF_STACK;  // found: stop
}

// Learns the code ranges of the objects loaded with the executable, before main runs.
__attribute__((constructor)) void LearnCodeRanges() {
  t_inProbe = true;
  LearnState state;
  state.gameLibraries = std::getenv("ALLOC_PROBE_GAME_LIBRARIES");
  dl_iterate_phdr(LearnObject, &state);
  Walk warm;  // the unwinder sets itself up on first use: not inside an allocation
  _Unwind_Backtrace(WalkFrame, &warm);
  g_rangesKnown.store(true, std::memory_order_release);
  t_inProbe = false;
}

bool AskedByGame(std::uintptr_t caller) {
  if (!g_rangesKnown.load(std::memory_order_acquire)) return false;
  switch (OriginOf(caller - 1)) {
    case Origin::kGame:
      return true;
    case Origin::kLibrary:
      return false;
    case Origin::kUnwinder:
      // The unwinder allocates while it holds its own lock: unwinding here could wait on it.
      return false;
    case Origin::kRuntime:
      break;
  }
  Walk walk;
  _Unwind_Backtrace(WalkFrame, &walk);
  return walk.origin == Origin::kGame;
}

// --- Tracing ---------------------------------------------------------------------------------------

// Off unless asked for by the environment; only frames in [g_first, g_last].
std::atomic<bool> g_tracing{false};
bool g_traceGameOnly = false;
int g_traceFd = -1;
long g_first = -1, g_last = -1;
pthread_t g_frameThread{};

void WriteTrace(const char* text, int length) {
  [[maybe_unused]] const ssize_t written = write(g_traceFd, text, size_t(length));
}

__attribute__((noinline)) void Trace(std::size_t size, bool game) {
  void* frames[24];
  const int n = backtrace(frames, 24);
  char head[80];
  const int len = std::snprintf(head, sizeof head, "thread %d size %zu %s\n",
                                pthread_equal(pthread_self(), g_frameThread) ? 0 : int(gettid()), size,
                                game ? "game" : "library");
  WriteTrace(head, len);
  backtrace_symbols_fd(frames + 2, n - 2, g_traceFd);  // from the caller of malloc on
}

// --- Counting --------------------------------------------------------------------------------------

__attribute__((always_inline)) inline void Count(std::size_t size, void* caller) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  ++t_allocations;
  if (t_inProbe) return;
  t_inProbe = true;
  const bool game = AskedByGame(reinterpret_cast<std::uintptr_t>(caller));
  if (game) g_gameAllocations.fetch_add(1, std::memory_order_relaxed);
  if (g_tracing.load(std::memory_order_relaxed) && (game || !g_traceGameOnly)) Trace(size, game);
  t_inProbe = false;
}
}  // namespace

extern "C" {

__attribute__((visibility("default"))) long long engine_heap_allocation_count() {
  return g_allocations.load(std::memory_order_relaxed);
}

__attribute__((visibility("default"))) long long engine_heap_allocation_count_this_thread() {
  return t_allocations;
}

__attribute__((visibility("default"))) long long engine_heap_game_allocation_count() {
  return g_gameAllocations.load(std::memory_order_relaxed);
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
      const char* only = std::getenv("ALLOC_PROBE_TRACE_ONLY");
      g_traceGameOnly = only && std::strcmp(only, "game") == 0;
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
  Count(size, __builtin_return_address(0));
  return __libc_malloc(size);
}
__attribute__((visibility("default"))) void* calloc(std::size_t count, std::size_t size) {
  Count(count * size, __builtin_return_address(0));
  return __libc_calloc(count, size);
}
__attribute__((visibility("default"))) void* realloc(void* p, std::size_t size) {
  Count(size, __builtin_return_address(0));
  return __libc_realloc(p, size);
}
__attribute__((visibility("default"))) void free(void* p) {
  __libc_free(p);
}
__attribute__((visibility("default"))) void* memalign(std::size_t alignment, std::size_t size) {
  Count(size, __builtin_return_address(0));
  return __libc_memalign(alignment, size);
}
__attribute__((visibility("default"))) void* aligned_alloc(std::size_t alignment, std::size_t size) {
  Count(size, __builtin_return_address(0));
  return __libc_memalign(alignment, size);
}
__attribute__((visibility("default"))) int posix_memalign(void** out, std::size_t alignment,
                                                          std::size_t size) {
  if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0) return 22;  // EINVAL
  Count(size, __builtin_return_address(0));
  void* p = __libc_memalign(alignment, size);
  if (!p && size) return 12;  // ENOMEM
  *out = p;
  return 0;
}
}
