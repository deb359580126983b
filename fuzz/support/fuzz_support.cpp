/*
 * Gives the fuzz targets one engine and one scratch folder per process. Both are built on the
 * first call and reused for later inputs, so engine state carries over between inputs. WriteInput
 * turns raw bytes into a file for loaders that read from a path.
 */
#include "support/fuzz_support.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <memory>

#include "game/boot/boot.h"
#include "platform/app/platform_modules.h"
#include "platform/core/application.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/di/injection.h"

namespace fuzz {

engine::Engine& GameEngine() {
  static std::unique_ptr<engine::Engine> instance = [] {
    engine::Engine::Options options;
    options.assetsRoot = PROJECT_ASSETS_DIR;
    options.seed = 1;
    auto e = std::make_unique<engine::Engine>(options);
    engine::di::InstallInjection(*e);
    engine::Application::SetDataPath(e->assetsRoot().string());
    engine::RegisterPlatformModules(*e);
    game::RegisterGameComponents(*e);
    return e;
  }();
  return *instance;
}

const std::filesystem::path& Scratch() {
  static const std::filesystem::path folder = [] {
    auto p = std::filesystem::temp_directory_path() / ("soccer-fuzz-" + std::to_string(getpid()));
    // Clears what an earlier process with the same id may have left.
    std::filesystem::remove_all(p);
    std::filesystem::create_directories(p);
    std::atexit([] { std::filesystem::remove_all(Scratch()); });
    return p;
  }();
  return folder;
}

std::filesystem::path WriteInput(const std::string& name, const uint8_t* data, size_t size) {
  const std::filesystem::path path = Scratch() / name;
  std::filesystem::create_directories(path.parent_path());
  // The unnamed stream closes at the end of this statement, so the file is written out before its
  // path is returned.
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), std::streamsize(size));
  return path;
}

}  // namespace fuzz
