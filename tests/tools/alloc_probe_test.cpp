// alloc_probe_test: run with the allocation probe preloaded (see tests/tools/CMakeLists.txt). Each
// case makes allocations of one kind and checks how the probe classified them: all asked for by
// the game's code (this executable, and the shared libraries named in ALLOC_PROBE_GAME_LIBRARIES),
// or all by a library's (alloc_probe_test_library standing for the GL driver). Prints one line
// per case; exits 1 when a case is classified wrongly or the probe is not loaded.
#include <dlfcn.h>

#include <LinearMath/btAlignedAllocator.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

extern "C" {
void* LibraryMalloc(std::size_t size);
int* LibraryNew();
char* LibraryStrdup(const char* text);
void LibraryCallBack(void (*callback)());
}

namespace {

// Stores what each case allocated, so that the compiler cannot leave the allocation out.
void* volatile g_sink = nullptr;

void OperatorNew() {
  int* p = new int(7);
  g_sink = p;
  delete p;
}

void VectorGrowth() {
  std::vector<int> values;
  for (int i = 0; i < 100; ++i) values.push_back(i);
  g_sink = values.data();
}

void StringGrowth() {
  std::string text;
  text.reserve(100);
  text.append(300, 'x');
  g_sink = text.data();
}

// A string stream's buffer is instantiated in libstdc++.so: its string grows out of line there,
// a few calls down from this code.
void StreamStringGrowth() {
  std::ostringstream stream;
  for (int i = 0; i < 40; ++i) stream << "a line of text " << i << '\n';
  const std::string text = stream.str();
  g_sink = const_cast<char*>(text.data());
}

void Function() {
  const double a = 1, b = 2, c = 3, d = 4;
  std::function<double()> f = [a, b, c, d] { return a + b + c + d; };
  g_sink = &f;
  if (f() != 10) std::abort();
}

void Strdup() {
  char* copy = strdup("a copy made by the C library");
  g_sink = copy;
  std::free(copy);
}

void Exception() {
  try {
    throw std::runtime_error("an error message long enough not to fit in the string itself");
  } catch (const std::exception& e) {
    g_sink = const_cast<char*>(e.what());
  }
}

// stb's image writer, compiled into this executable, calls malloc itself.
void Stb() {
  const unsigned char pixels[4 * 4 * 3] = {};
  int length = 0;
  unsigned char* png = stbi_write_png_to_mem(pixels, 4 * 3, 4, 4, 3, &length);
  g_sink = png;
  std::free(png);
}

// Bullet's allocator lives in its own shared library (libLinearMath), which calls malloc there.
void Bullet() {
  void* p = btAlignedAlloc(256, 16);
  g_sink = p;
  btAlignedFree(p);
}

void Callback() {
  LibraryCallBack([] { OperatorNew(); });
}

void LibrarysMalloc() {
  void* p = LibraryMalloc(64);
  g_sink = p;
  std::free(p);
}

void LibrarysNew() {
  int* p = LibraryNew();
  g_sink = p;
  delete[] p;
}

void LibrarysStrdup() {
  char* copy = LibraryStrdup("a copy made by the library through the C library");
  g_sink = copy;
  std::free(copy);
}

struct Case {
  const char* name;
  void (*run)();
  bool game;  // expected: every allocation the game's (true) or every one a library's
};

const Case kCases[] = {
    {"operator new", OperatorNew, true},
    {"std::vector growth", VectorGrowth, true},
    {"std::string growth", StringGrowth, true},
    {"std::string growth inside libstdc++.so", StreamStringGrowth, true},
    {"std::function", Function, true},
    {"strdup (in the C library)", Strdup, true},
    {"a thrown exception", Exception, true},
    {"stb, compiled into the executable", Stb, true},
    {"Bullet, a shared library listed as the game's", Bullet, true},
    {"game code called back by a library", Callback, true},
    {"a library's malloc", LibrarysMalloc, false},
    {"a library's operator new", LibrarysNew, false},
    {"a library's strdup", LibrarysStrdup, false},
};

using CountFunction = long long (*)();

}  // namespace

int main() {
  const auto all = reinterpret_cast<CountFunction>(dlsym(RTLD_DEFAULT, "engine_heap_allocation_count"));
  const auto game = reinterpret_cast<CountFunction>(dlsym(RTLD_DEFAULT, "engine_heap_game_allocation_count"));
  if (!all || !game) {
    std::fprintf(stderr, "alloc_probe_test: the allocation probe is not loaded (LD_PRELOAD it)\n");
    return 1;
  }
  int failures = 0;
  for (const Case& c : kCases) {
    // Run once unmeasured: what is set up on first use (the unwinder's tables, the exception
    // machinery) is not the case's.
    c.run();
    const long long allBefore = all(), gameBefore = game();
    c.run();
    const long long allocations = all() - allBefore, byGame = game() - gameBefore;
    const long long expected = c.game ? allocations : 0;
    const bool ok = allocations > 0 && byGame == expected;
    std::printf("%-48s %s: %lld allocation(s), %lld by the game\n", c.name, ok ? "ok" : "WRONG", allocations,
                byGame);
    if (!ok) ++failures;
  }
  return failures == 0 ? 0 : 1;
}
