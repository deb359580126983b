/*
 * Lists the places where the assets folder may lie, relative to the executable and then the
 * built-in path, and picks the first that is a directory. The one-argument FindAssetsRoot supplies
 * this process's own paths to the general one.
 */
#include "platform/app/assets_root.h"

#include <system_error>

#include "platform/core/engine.h"

namespace engine {

std::vector<std::filesystem::path> AssetsRootCandidates(const AppIdentity& app,
                                                        const std::filesystem::path& executable,
                                                        const std::filesystem::path& builtIn) {
  std::vector<std::filesystem::path> candidates;
  if (!executable.empty()) {
    const std::filesystem::path folder = executable.parent_path();
    candidates.push_back(folder / "assets");
    // The ".." is resolved in the text alone, without the disk: /opt/bin/mygame gives
    // /opt/share/mygame/assets.
    candidates.push_back((folder / ".." / "share" / app.name / "assets").lexically_normal());
  }
  candidates.push_back(builtIn);
  return candidates;
}

std::filesystem::path FindAssetsRoot(const AppIdentity& app, const std::filesystem::path& executable,
                                     const std::filesystem::path& builtIn) {
  for (const std::filesystem::path& candidate : AssetsRootCandidates(app, executable, builtIn)) {
    std::error_code ec;
    // With an error_code, a missing or unreadable candidate yields false instead of throwing, so
    // the search goes on.
    if (std::filesystem::is_directory(candidate, ec)) return candidate;
  }
  return builtIn;
}

std::filesystem::path FindAssetsRoot(const AppIdentity& app) {
  return FindAssetsRoot(app, ExecutablePath(), Engine::DefaultAssetsRoot());
}

std::filesystem::path ExecutablePath() {
  std::error_code ec;
  std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : path;
}

}  // namespace engine
