#include <cstdio>

#include "platform/app/backend.h"
#include "platform/app/command_line.h"

namespace engine {

// Replaced by the SDL2/OpenGL window backend.
int RunWindowed(Engine&, const AppOptions&) {
  std::fprintf(stderr, "The windowed backend is not built yet; run with --headless.\n");
  return 2;
}

}  // namespace engine
