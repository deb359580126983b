// check_scenes: reads every scene of the build list (or the scenes named on the command line) with
// every component of the engine and the game registered, without starting them, and reports what is
// wrong with each: errors (unknown components, mistyped fields, missing templates, broken JSON) and
// warnings (unknown field names; a level scene under the assets folder that the build list leaves
// out, which the game never plays). Every animation controller of the assets folder
// ("*.controller.json") is read too, with the game's clips: broken JSON, transitions to unknown
// states, conditions on unknown parameters and states naming unknown clips are errors. An empty
// build list is an error: the game would have nothing to open. --list-components prints every
// component type a scene may name, with the fields it reads. Exit code: 0 all scenes read, 1 a scene
// or controller has an error, 2 bad usage.
//
//   check_scenes [--assets DIR] [--warnings-fail] [scene ...]
//   check_scenes [--assets DIR] --list-components
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "game/boot/boot.h"
#include "game/flow/progress_controller.h"
#include "platform/animation/animator_controller.h"
#include "platform/app/platform_modules.h"
#include "platform/core/component_registry.h"
#include "platform/core/engine.h"
#include "platform/core/field_listing.h"
#include "platform/core/log.h"
#include "platform/core/scene_manager.h"
#include "platform/di/injection.h"

namespace {

int Usage() {
  std::fputs(
      "usage: check_scenes [--assets DIR] [--warnings-fail] [scene ...]\n"
      "       check_scenes [--assets DIR] --list-components\n",
      stderr);
  return 2;
}

void ListComponents(const engine::ComponentRegistry& registry) {
  for (const auto& [name, entry] : registry.entries()) {
    std::printf("%s\n", name.c_str());
    for (const engine::FieldInfo& field : engine::ListFields(entry))
      std::printf("    %-34s %s\n", field.name.c_str(), field.kind.c_str());
  }
  std::printf("%zu component type(s)\n", registry.entries().size());
}

// The level scenes (files under a stage folder "Levels/Level_<n>/") of the assets folder that the
// build list does not name, as build paths.
std::vector<std::string> LevelsOutsideTheBuild(const engine::Engine& engine,
                                               const std::vector<std::string>& build) {
  std::vector<std::string> outside;
  const std::filesystem::path root = engine.assetsRoot();
  std::error_code ec;
  for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    if (!it->is_regular_file() || it->path().extension() != ".scene") continue;
    const std::string path = it->path().lexically_relative(root).generic_string();
    if (game::ProgressController::DiscoverStages({path}).empty()) continue;
    if (std::find(build.begin(), build.end(), path) == build.end()) outside.push_back(path);
  }
  std::sort(outside.begin(), outside.end());
  return outside;
}

// The animation controller files under the assets folder, as paths under it, in order.
std::vector<std::string> ControllerFiles(const engine::Engine& engine) {
  std::vector<std::string> files;
  const std::filesystem::path root = engine.assetsRoot();
  std::error_code ec;
  for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    const std::string name = it->path().filename().string();
    const std::string suffix = ".controller.json";
    if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
      files.push_back(it->path().lexically_relative(root).generic_string());
  }
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace

int main(int argc, char** argv) {
  engine::Engine::Options options;
  bool warningsFail = false;
  bool listComponents = false;
  std::vector<std::string> scenes;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--assets") == 0 && i + 1 < argc) {
      options.assetsRoot = argv[++i];
    } else if (std::strcmp(argv[i], "--warnings-fail") == 0) {
      warningsFail = true;
    } else if (std::strcmp(argv[i], "--list-components") == 0) {
      listComponents = true;
    } else if (argv[i][0] == '-') {
      return Usage();
    } else {
      scenes.emplace_back(argv[i]);
    }
  }
  if (listComponents && !scenes.empty()) return Usage();

  try {
    engine::Engine engine(options);
    engine::di::InstallInjection(engine);
    engine::RegisterPlatformModules(engine);
    game::RegisterGameComponents(engine);
    if (listComponents) {
      ListComponents(engine.registry());
      return 0;
    }
    engine.scenes().LoadBuildList(engine.AssetPath("build.json"));
    const bool wholeBuild = scenes.empty();
    if (wholeBuild) scenes = engine.scenes().buildList();

    int errors = 0, warnings = 0;
    if (wholeBuild && scenes.empty()) {
      std::printf(
          "FAIL build.json\n     error: the build list names no scene: the game has nothing to open\n");
      ++errors;
    }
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
    size_t controllers = 0;
    if (wholeBuild) {
      for (const std::string& path : ControllerFiles(engine)) {
        ++controllers;
        try {
          engine::animation::AnimatorController::Load(engine.AssetPath(path));
          std::printf("ok   %s\n", path.c_str());
        } catch (const std::exception& e) {
          std::printf("FAIL %s\n     error: %s\n", path.c_str(), e.what());
          ++errors;
        }
      }
      for (const std::string& path : LevelsOutsideTheBuild(engine, engine.scenes().buildList())) {
        std::printf(
            "warn %s\n     warning: this level scene is not in the build list (build.json): the game never "
            "plays it\n",
            path.c_str());
        ++warnings;
      }
    }
    std::printf("%zu scene(s), %zu controller(s), %d error(s), %d warning(s)\n", scenes.size(), controllers,
                errors, warnings);
    return errors > 0 || (warningsFail && warnings > 0) ? 1 : 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "check_scenes: %s\n", e.what());
    return 1;
  }
}
