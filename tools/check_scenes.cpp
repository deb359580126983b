// check_scenes: reads every scene of the build list (or the scenes named on the command line) with
// every component of the engine and the game registered, without starting them, and reports what is
// wrong with each: errors (unknown components, mistyped fields, missing templates, broken JSON) and
// warnings (unknown field names). Exit code: 0 all scenes read, 1 a scene has an error, 2 bad usage.
//
//   check_scenes [--assets-dir DIR] [--warnings-fail] [scene ...]
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "game/boot/boot.h"
#include "platform/app/platform_modules.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace {

int Usage() {
  std::fputs("usage: check_scenes [--assets-dir DIR] [--warnings-fail] [scene ...]\n", stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  engine::Engine::Options options;
  bool warningsFail = false;
  std::vector<std::string> scenes;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--assets-dir") == 0 && i + 1 < argc) {
      options.assetsRoot = argv[++i];
    } else if (std::strcmp(argv[i], "--warnings-fail") == 0) {
      warningsFail = true;
    } else if (argv[i][0] == '-') {
      return Usage();
    } else {
      scenes.emplace_back(argv[i]);
    }
  }

  try {
    engine::Engine engine(options);
    engine::RegisterPlatformModules(engine);
    game::RegisterGameComponents(engine);
    engine.scenes().LoadBuildList(engine.AssetPath("build.json"));
    if (scenes.empty()) scenes = engine.scenes().buildList();

    int errors = 0, warnings = 0;
    for (const std::string& scene : scenes) {
      std::vector<std::string> problems;
      engine::LogCapture capture;
      try {
        engine.scenes().CheckScene(scene);
      } catch (const std::exception& e) {
        problems.push_back(std::string("error: ") + e.what());
        ++errors;
      }
      for (const engine::LogEntry& entry : capture.entries()) {
        if (entry.kind == engine::LogKind::Error) {
          problems.push_back("error: " + entry.text);
          ++errors;
        } else if (entry.text.rfind("Warning: ", 0) == 0) {
          problems.push_back("warning: " + entry.text.substr(9));
          ++warnings;
        }
      }
      const bool failed = !problems.empty() && problems.front().rfind("error", 0) == 0;
      std::printf("%s %s\n", failed ? "FAIL" : problems.empty() ? "ok  " : "warn", scene.c_str());
      for (const std::string& p : problems) std::printf("     %s\n", p.c_str());
    }
    std::printf("%zu scene(s), %d error(s), %d warning(s)\n", scenes.size(), errors, warnings);
    return errors > 0 || (warningsFail && warnings > 0) ? 1 : 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "check_scenes: %s\n", e.what());
    return 1;
  }
}
