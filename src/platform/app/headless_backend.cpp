#include "platform/app/backend.h"
#include "platform/app/command_line.h"
#include "platform/core/application.h"
#include "platform/core/engine.h"

namespace engine {

int RunHeadless(Engine& engine, const AppOptions& options) {
  double elapsed = 0.0;
  for (int frame = 0;; ++frame) {
    if (options.frames >= 0 && frame >= options.frames) break;
    if (options.seconds >= 0.0f && elapsed + 1e-9 >= options.seconds) break;
    if (Application::quitRequested()) break;
    engine.Step(options.frameTime);
    elapsed += options.frameTime;
  }
  return 0;
}

}  // namespace engine
