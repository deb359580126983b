// The headless backend: the same frame loop with a fixed frame time, no window and no GL. Scripted
// input (--input FILE) goes through the input system like a window's events.
#include <cstdio>
#include <memory>

#include "platform/app/alloc_report.h"
#include "platform/app/backend.h"
#include "platform/app/command_line.h"
#include "platform/app/run_header.h"
#include "platform/core/application.h"
#include "platform/core/engine.h"
#include "platform/input/input_script.h"
#include "platform/input/input_system.h"

namespace engine {

int RunHeadless(Engine& engine, const AppOptions& options, const AppIdentity& app) {
  WriteRunHeader(app, options.seed, "none (headless)");
  InputSystem& input = InputSystem::Get();
  if (!options.inputScript.empty()) {
    try {
      input.SetScript(InputScript::Load(options.inputScript));
    } catch (const std::exception& e) {
      std::fprintf(stderr, "%s: %s\n", app.name.c_str(), e.what());
      return 1;
    }
  }
  std::unique_ptr<AllocationReport> report;
  try {
    if (!options.allocReport.empty()) report = std::make_unique<AllocationReport>(options.allocReport);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", app.name.c_str(), e.what());
    return 1;
  }
  double elapsed = 0.0;
  for (int frame = 0;; ++frame) {
    if (options.frames >= 0 && frame >= options.frames) break;
    if (options.seconds >= 0.0f && elapsed + 1e-9 >= options.seconds) break;
    if (Application::quitRequested()) break;
    engine.Step(options.frameTime);
    elapsed += options.frameTime;
    if (report) report->FrameEnded(frame + 1);
  }
  return 0;
}

}  // namespace engine
