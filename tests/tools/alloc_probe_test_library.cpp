// A shared library that stands for the GL driver or the window system in alloc_probe_test: code
// outside the executable that allocates for itself, directly and through the runtime.
#include <cstdlib>
#include <cstring>

#define LIBRARY_API extern "C" __attribute__((visibility("default")))

// Each writes into what it got, so that the allocation is not the function's last call.
LIBRARY_API void* LibraryMalloc(std::size_t size) {
  auto* p = static_cast<char*>(std::malloc(size));
  if (p) p[0] = 1;
  return p;
}

LIBRARY_API int* LibraryNew() {
  int* p = new int[4];
  p[0] = 1;
  return p;
}

LIBRARY_API char* LibraryStrdup(const char* text) {
  char* copy = strdup(text);
  if (copy) copy[0] = 'x';
  return copy;
}

// Calls back into its caller's code, as SDL calls the game's audio callback.
LIBRARY_API void LibraryCallBack(void (*callback)()) {
  callback();
  callback();
}
